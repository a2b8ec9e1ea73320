// Mapping a file with mmap, or reading it whole where it cannot be mapped.
#include "platform/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace platform {
namespace {

// Gives a file's bytes through one owner, either as a private read-only mapping or as a heap copy.
// Open tries the mapping first and falls back to reading the descriptor to its end; m_mapped then
// tells which form is held. The descriptor closes when Open returns, which leaves a mapping valid.
struct FileDescriptor {
  int fd;
  ~FileDescriptor() {
    if (fd >= 0) close(fd);
  }
};

std::optional<std::vector<std::byte>> ReadAll(int fd) {
  std::vector<std::byte> bytes;
  std::byte buffer[65536];
  while (true) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0) return std::nullopt;
    if (n == 0) return bytes;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
}

}  // namespace

std::optional<MappedFile> MappedFile::Open(const std::filesystem::path& file) {
  const FileDescriptor f{open(file.c_str(), O_RDONLY | O_CLOEXEC)};
  struct stat info {};
  if (f.fd < 0 || fstat(f.fd, &info) != 0 || S_ISDIR(info.st_mode)) return std::nullopt;
  MappedFile mapped;
  // mmap refuses a length of zero, so an empty file takes the read path and ends with no bytes.
  if (S_ISREG(info.st_mode) && info.st_size > 0) {
    void* at = mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, f.fd, 0);
    if (at != MAP_FAILED) {
      mapped.m_mapped = at;
      mapped.m_size = static_cast<size_t>(info.st_size);
      return mapped;
    }
  }
  auto bytes = ReadAll(f.fd);
  if (!bytes) return std::nullopt;
  mapped.m_size = bytes->size();
  mapped.m_copy = std::move(*bytes);
  return mapped;
}

// The source is left with a null mapping and size 0, so its destructor does not unmap what has
// moved here.
MappedFile::MappedFile(MappedFile&& other) noexcept
    : m_mapped(std::exchange(other.m_mapped, nullptr)), m_copy(std::move(other.m_copy)), m_size(std::exchange(other.m_size, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
  if (this != &other) {
    Release();
    m_mapped = std::exchange(other.m_mapped, nullptr);
    m_copy = std::move(other.m_copy);
    m_size = std::exchange(other.m_size, 0);
  }
  return *this;
}

MappedFile::~MappedFile() { Release(); }

// On a private read-only mapping of a file MADV_DONTNEED only unmaps: nothing was written
// to the pages, so what is read again comes from the file. (On the copy it would zero it.)
void MappedFile::DropReadPages() const {
  if (m_mapped) madvise(m_mapped, m_size, MADV_DONTNEED);
}

void MappedFile::Release() {
  // munmap needs the mapped length, so m_size is cleared only afterwards.
  if (m_mapped) munmap(m_mapped, m_size);
  m_mapped = nullptr;
  m_copy.clear();
  m_size = 0;
}

}  // namespace platform
