/*
 * Answers questions about a path from a single stat call and changes its write permission or
 * times. Since stat follows links, the answers describe what a link points to, and a dangling link
 * counts as missing. The yes-or-no functions turn every failure into false, while the others
 * report it through StatusFromErrno.
 */
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/fs/errno_status.h"
#include "platform/fs/file_system.h"

namespace platform::fs {
namespace {

FileTime FromTimespec(const timespec& t) {
  return FileTime{static_cast<std::int64_t>(t.tv_sec), static_cast<std::int32_t>(t.tv_nsec)};
}

}  // namespace

bool Exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

bool IsFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A missing path is false here and in IsFolder, so one being false does not make the other true.
bool IsFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

Result<FileAttributes> GetAttributes(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return StatusFromErrno(errno, path);
  FileAttributes attributes;
  attributes.is_folder = S_ISDIR(info.st_mode);
  // Looks at the mode bit alone, not at whether this process could write: mode 0444 is read-only
  // even for root.
  attributes.read_only = (info.st_mode & S_IWUSR) == 0;
  attributes.size = static_cast<std::uint64_t>(info.st_size);
  attributes.last_write = FromTimespec(info.st_mtim);
  attributes.device = static_cast<std::uint64_t>(info.st_dev);
  attributes.inode = static_cast<std::uint64_t>(info.st_ino);
  return attributes;
}

// Setting and clearing is no exact round trip: 0666 becomes 0444 and then 0644, because only the
// owner's bit is given back.
Status SetReadOnly(const std::string& path, bool read_only) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return StatusFromErrno(errno, path);
  // chmod takes permission bits, so the file type is masked off.
  mode_t mode = info.st_mode & 07777;
  mode = read_only ? (mode & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH)) : (mode | S_IWUSR);
  if (::chmod(path.c_str(), mode) != 0) return StatusFromErrno(errno, path);
  return Status::Ok();
}

Result<FileTime> LastWriteTime(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return StatusFromErrno(errno, path);
  return FromTimespec(info.st_mtim);
}

Status TouchToNow(const std::string& path) {
  // Null times mean "now", and need only write permission or ownership, as the system allows.
  if (::utimensat(AT_FDCWD, path.c_str(), nullptr, 0) != 0) return StatusFromErrno(errno, path);
  return Status::Ok();
}

}  // namespace platform::fs
