// Files and folders the game makes for itself: files 0600 and folders 0700 whatever the
// umask, and never a change of mode on a path that is not our own.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

// Opens or creates `file` for appending as a private regular file: made 0600, and an
// existing file of ours tightened to 0600. A symbolic link, a folder or another
// non-regular file is refused and left as it is. Returns the descriptor, or -1 with
// `error` saying why.
int OpenPrivateFile(const std::filesystem::path& file, int extraFlags, std::string& error);

// The same, closing the file at once: true when it is there as our private regular file.
bool EnsurePrivateFile(const std::filesystem::path& file, std::string& error);

// Makes every missing folder of `dir` with mode 0700; when `dir` itself already exists as
// our own folder with a wider mode it is tightened to 0700 with a log line. Returns false
// with `error` when a folder cannot be made or `dir` is not a folder.
bool MakePrivateFolder(const std::filesystem::path& dir, std::string& error);

}  // namespace platform
