#include "platform/fs/temp_beside.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/fs/errno_status.h"
#include "platform/fs/file_system.h"

namespace platform::fs {
namespace {

constexpr std::size_t kUniqueLetters = 6;  // what mkostemp puts in place of "XXXXXX"

std::string TempPrefix(const std::string& target) {
  return "." + BaseName(target) + ".";
}

bool IsTempNameOf(std::string_view name, std::string_view prefix) {
  if (name.size() != prefix.size() + kUniqueLetters || !name.starts_with(prefix)) return false;
  for (char c : name.substr(prefix.size())) {
    const bool letter_or_digit =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letter_or_digit) return false;
  }
  return true;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether `path` still names the file open as `fd` (a cleaner may have taken the name away
// between mkostemp and the lock).
bool NameStillRefersTo(int fd, const std::string& path) {
  struct stat opened {
  }, named{};
  return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && SameFile(opened, named);
}

// Removes one candidate if nobody holds it: the lock is taken first, and the name is checked to
// still be that very file before it goes, so that a file made under a reused name is spared.
bool RemoveIfAbandoned(int folder_fd, const char* name) {
  struct stat named {};
  if (::fstatat(folder_fd, name, &named, AT_SYMLINK_NOFOLLOW) != 0) return false;
  if (!S_ISREG(named.st_mode) || named.st_uid != ::geteuid()) return false;
  const int fd = ::openat(folder_fd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  bool removed = false;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    struct stat opened {
    }, again{};
    if (::fstat(fd, &opened) == 0 && ::fstatat(folder_fd, name, &again, AT_SYMLINK_NOFOLLOW) == 0 &&
        SameFile(opened, again)) {
      removed = ::unlinkat(folder_fd, name, 0) == 0;
    }
  }
  ::close(fd);
  return removed;
}

}  // namespace

int RemoveStaleTempFiles(const std::string& target) {
  const std::string prefix = TempPrefix(target);
  DIR* folder = ::opendir(ParentFolder(target).c_str());
  if (folder == nullptr) return 0;
  int removed = 0;
  while (const dirent* entry = ::readdir(folder)) {
    if (IsTempNameOf(entry->d_name, prefix) && RemoveIfAbandoned(::dirfd(folder), entry->d_name)) {
      ++removed;
    }
  }
  ::closedir(folder);
  return removed;
}

Result<TempBeside> TempBeside::Create(const std::string& target) {
  RemoveStaleTempFiles(target);
  const std::string pattern = ParentFolder(target) + "/" + TempPrefix(target) + "XXXXXX";
  for (;;) {
    std::string path = pattern;
    const int fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0) {
      if (errno == ENOENT) return Status(kErrorPathNotFound);
      return StatusFromErrno(errno, path);
    }
    // Blocks only while a cleaner looks at the new file, which it may have removed meanwhile:
    // then another file is made. Where the file system has no locks, no cleaner can take a
    // file either, and this one is used unlocked.
    int locked = 0;
    do {
      locked = ::flock(fd, LOCK_EX);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0 || NameStillRefersTo(fd, path)) return TempBeside(fd, std::move(path));
    ::close(fd);
  }
}

TempBeside::TempBeside(TempBeside&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {
  other.path_.clear();
}

TempBeside::~TempBeside() {
  // The name goes before the lock, so that no cleaner can see it unheld.
  if (!path_.empty()) ::unlink(path_.c_str());
  if (fd_ >= 0) ::close(fd_);
}

Status TempBeside::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return StatusFromErrno(errno, path_);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return Status::Ok();
}

// The file stays open, and so locked, until it has its new name: a cleaner must never find it
// under its temporary name without a holder.
Status TempBeside::CommitTo(const std::string& target, bool replace) {
  if (::fsync(fd_) != 0) return StatusFromErrno(errno, path_);
  if (replace) {
    if (::rename(path_.c_str(), target.c_str()) != 0) return StatusFromErrno(errno, target);
  } else {
    // Refuses an existing target in the same step that puts the new file in place.
    if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
      if (errno == EEXIST) return kErrorFileExists;
      if (errno != EINVAL && errno != ENOSYS) return StatusFromErrno(errno, target);
      // File systems without no-replace renames: a hard link fails the same way on a target.
      if (::link(path_.c_str(), target.c_str()) != 0) {
        return errno == EEXIST ? Status(kErrorFileExists) : StatusFromErrno(errno, target);
      }
      ::unlink(path_.c_str());
    }
  }
  path_.clear();
  // The content was flushed above, so a failing close cannot lose any of it.
  ::close(std::exchange(fd_, -1));
  SyncFolder(ParentFolder(target));
  return Status::Ok();
}

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace platform::fs
