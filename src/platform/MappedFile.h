// A file's bytes mapped read-only into memory: pages are read when first touched, so a
// large file (a CJK font) costs only what is used of it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <vector>

namespace platform {

class MappedFile {
 public:
  // Nothing when the file cannot be opened or read; an empty file maps to no bytes.
  static std::optional<MappedFile> Open(const std::filesystem::path& file);

  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&& other) noexcept;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile();

  const std::byte* Data() const { return m_mapped ? static_cast<const std::byte*>(m_mapped) : m_copy.data(); }
  size_t Size() const { return m_size; }
  // Unmaps the pages read so far from this process: they stay in the system's file cache
  // and are mapped again when next read, so the bytes are unchanged. Every read maps some
  // 64 KiB around it, and a CJK font's glyphs lie all over its 5 MiB. Nothing for a copy.
  // Const: the bytes read are the same before and after.
  void DropReadPages() const;

 private:
  MappedFile() = default;
  void Release();

  void* m_mapped = nullptr;     // the mapping, or null when the bytes were copied
  std::vector<std::byte> m_copy;  // where mapping is not possible (a pipe, a special file)
  size_t m_size = 0;
};

}  // namespace platform
