// The data folder's lock file, held with flock for as long as the app runs.
#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include <fmt/format.h>

#include "platform/PrivateFiles.h"

namespace platform {

std::unique_ptr<InstanceLock> InstanceLock::Acquire(const std::filesystem::path& dataDir) {
  const auto path = dataDir / "numbrook.lock";
  // Only a lock held by another copy is "already running"; a lock file that cannot be
  // opened is a start that cannot happen, like any other.
  std::string error;
  const int fd = OpenPrivateFile(path, 0, error);
  if (fd < 0) throw std::runtime_error("cannot use the lock file: " + error);
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int why = errno;
    ::close(fd);
    if (why != EWOULDBLOCK) throw std::runtime_error(fmt::format("cannot lock {}: {}", path.string(), std::strerror(why)));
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
