// Mapped files: a file's bytes as they are on disk, and nothing for what is no readable file.
#include "platform/MappedFile.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Each test gets a fresh folder under the system's temp path, made before it and removed after it.
// The process ID in its name keeps test processes running side by side out of each other's files.
class MappedFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = fs::temp_directory_path() / ("numbrook-mapped-" + std::to_string(::getpid()));
    fs::create_directories(m_dir);
  }
  void TearDown() override { fs::remove_all(m_dir); }

  fs::path Write(const std::string& name, const std::string& bytes) {
    const fs::path file = m_dir / name;
    // The temporary stream closes at the end of this statement, so the bytes are flushed before
    // the path is returned.
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }

  fs::path m_dir;
};

TEST_F(MappedFileTest, GivesTheFileBytesAndSurvivesAMove) {
  std::string bytes(200000, '\0');
  // The low byte of i * 7 runs through all 256 values before repeating, zero included, and the
  // text spans many memory pages.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  auto mapped = platform::MappedFile::Open(Write("font.ttf", bytes));
  ASSERT_TRUE(mapped);
  platform::MappedFile moved = std::move(*mapped);
  ASSERT_EQ(moved.Size(), bytes.size());
  EXPECT_EQ(std::memcmp(moved.Data(), bytes.data(), bytes.size()), 0);
  moved.DropReadPages();
  EXPECT_EQ(std::memcmp(moved.Data(), bytes.data(), bytes.size()), 0) << "read again after its pages were let go";
}

TEST_F(MappedFileTest, EmptyFilesAreEmptyAndWhatIsNoReadableFileIsNothing) {
  auto empty = platform::MappedFile::Open(Write("empty.ttf", ""));
  // An empty file still gives a result, of size 0, unlike the failures below; mmap itself refuses
  // a length of zero.
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->Size(), 0u);
  EXPECT_FALSE(platform::MappedFile::Open(m_dir / "missing.ttf"));
  EXPECT_FALSE(platform::MappedFile::Open(m_dir)) << "a folder";
  const fs::path locked = Write("locked.ttf", "bytes");
  fs::permissions(locked, fs::perms::none);
  // Root reads files whatever their permission bits say, so the check holds only for other users.
  if (::geteuid() != 0) {
    EXPECT_FALSE(platform::MappedFile::Open(locked)) << "no permission";
  }
}

TEST_F(MappedFileTest, WhatCannotBeMappedIsRead) {
  const fs::path fifo = m_dir / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The writer opens the other end and writes, then the reader reads up to the end.
  const pid_t writer = ::fork();
  // Opening a FIFO to write blocks until a reader opens it, so the writer is a child process. It
  // leaves by _exit, which skips the exit handlers and stream buffers inherited from the test run.
  if (writer == 0) {
    std::ofstream(fifo, std::ios::binary) << "piped bytes";
    ::_exit(0);
  }
  // This comes before waitpid: waiting first would hang, as the child can't finish until the FIFO
  // has a reader.
  auto read = platform::MappedFile::Open(fifo);
  ::waitpid(writer, nullptr, 0);
  ASSERT_TRUE(read);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(read->Data()), read->Size()), "piped bytes");
  // A pipe's bytes can be read only once, so they must outlive this call in memory.
  read->DropReadPages();
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(read->Data()), read->Size()), "piped bytes") << "a copy is kept";
}

}  // namespace
