#include "platform/fs/temp_beside.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/fs/errno_status.h"
#include "platform/fs/file_system.h"

namespace platform::fs {

Result<TempBeside> TempBeside::Create(const std::string& target) {
  std::string path = ParentFolder(target) + "/." + BaseName(target) + ".XXXXXX";
  const int fd = ::mkostemp(path.data(), O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return Status(kErrorPathNotFound);
    return StatusFromErrno(errno, path);
  }
  return TempBeside(fd, std::move(path));
}

TempBeside::TempBeside(TempBeside&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {
  other.path_.clear();
}

TempBeside::~TempBeside() {
  if (fd_ >= 0) ::close(fd_);
  if (!path_.empty()) ::unlink(path_.c_str());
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

Status TempBeside::CommitTo(const std::string& target, bool replace) {
  if (::fsync(fd_) != 0) return StatusFromErrno(errno, path_);
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0) return kErrorWriteFault;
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
