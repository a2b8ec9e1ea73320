// Private files and folders: created with the mode set explicitly after the umask.
#include "platform/PrivateFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

namespace platform {

int OpenPrivateFile(const std::filesystem::path& file, int extraFlags, std::string& error) {
  // O_NONBLOCK: a FIFO at the path does not hang the open; it is refused below.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | extraFlags, 0600);
  if (fd < 0) {
    error = fmt::format("cannot open {}: {}", file.string(), errno == ELOOP ? "it is a symbolic link" : std::strerror(errno));
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    error = fmt::format("cannot open {}: not a regular file", file.string());
    return -1;
  }
  if (st.st_uid == ::geteuid() && (st.st_mode & 07777) != 0600) ::fchmod(fd, 0600);
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

bool EnsurePrivateFile(const std::filesystem::path& file, std::string& error) {
  const int fd = OpenPrivateFile(file, 0, error);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool MakePrivateFolder(const std::filesystem::path& dir, std::string& error) {
  std::filesystem::path partial;
  for (const auto& part : dir) {
    partial /= part;
    if (::mkdir(partial.c_str(), 0700) == 0) {
      ::chmod(partial.c_str(), 0700);
    } else if (errno != EEXIST) {
      error = fmt::format("cannot create the folder {}: {}", partial.string(), std::strerror(errno));
      return false;
    }
  }
  // A link to a folder is the player's choice: used, but its mode is not ours to change.
  struct stat link {}, st {};
  if (::lstat(dir.c_str(), &link) != 0 || ::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    error = fmt::format("{} is not a folder", dir.string());
    return false;
  }
  if (S_ISDIR(link.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 07777) != 0700) {
    if (::chmod(dir.c_str(), 0700) == 0) {
      spdlog::warn("tightened the folder {} from {:04o} to 0700", dir.string(), st.st_mode & 07777);
    }
  }
  return true;
}

}  // namespace platform
