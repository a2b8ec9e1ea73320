// The data folder's lock file, held with flock for as long as the app runs.
#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

namespace platform {

std::unique_ptr<InstanceLock> InstanceLock::Acquire(const std::filesystem::path& dataDir) {
  const auto path = dataDir / "numbrook.lock";
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    throw AlreadyRunningError(fmt::format("cannot open the lock file {}: {}", path.string(), std::strerror(errno)));
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    throw AlreadyRunningError(
        fmt::format("Numbrook is already running with the data folder {}", dataDir.string()));
  }
  return std::unique_ptr<InstanceLock>(new InstanceLock(fd));
}

InstanceLock::~InstanceLock() {
  ::flock(m_fd, LOCK_UN);
  ::close(m_fd);
}

}  // namespace platform
