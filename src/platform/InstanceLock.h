// One running copy per data folder: an exclusive lock on a file in that folder.
#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>

namespace platform {

class AlreadyRunningError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class InstanceLock {
 public:
  // Takes the lock of `dataDir`, or throws AlreadyRunningError when another holder has it.
  static std::unique_ptr<InstanceLock> Acquire(const std::filesystem::path& dataDir);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

 private:
  explicit InstanceLock(int fd) : m_fd(fd) {}
  int m_fd;
};

}  // namespace platform
