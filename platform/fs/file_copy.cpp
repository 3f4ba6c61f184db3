/*
 * Copies, moves and rewrites files on top of POSIX calls, with errno turned into the system's
 * error numbers. Copying and atomic replacing share one path: check the target, fill a TempBeside,
 * set its mode, then commit it under the final name. Moving tries a rename first and falls back to
 * the copy path only between file systems. Folder work is recursive and stops at the first
 * failure, leaving what was already done in place.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/base/paths.h"
#include "platform/base/unique_fd.h"
#include "platform/fs/errno_status.h"
#include "platform/fs/file_system.h"
#include "platform/fs/temp_beside.h"

namespace platform::fs {
namespace {

using Fd = platform::UniqueFd;

// Appends to `out` without clearing it, and on an error leaves there what was read so far. Only a
// read of 0 bytes ends the loop, so short reads are fine, and a read interrupted by a signal is
// repeated.
Status ReadAll(int fd, const std::string& path, std::string& out) {
  char chunk[65536];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      return StatusFromErrno(errno, path);
    }
    if (got == 0) return Status::Ok();
    out.append(chunk, static_cast<std::size_t>(got));
  }
}

Status CopyBytes(int fd, const std::string& path, TempBeside& out) {
  char chunk[65536];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      return StatusFromErrno(errno, path);
    }
    if (got == 0) return Status::Ok();
    if (Status written = out.Write({chunk, static_cast<std::size_t>(got)}); !written) {
      return written;
    }
  }
}

// The system refuses to overwrite a read-only file; callers clear the attribute first.
Status RefuseReadOnlyTarget(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return Status::Ok();  // nothing there to protect
  // A folder at the target is refused with the same number as a file whose owner write bit is off.
  if (S_ISDIR(info.st_mode) || (info.st_mode & S_IWUSR) == 0) return kErrorAccessDenied;
  return Status::Ok();
}

// Declared ahead because CopyEntry and CopyTree call each other.
Status CopyTree(const std::string& from, const std::string& to);

Status CopyEntry(const std::string& from, const std::string& to) {
  return IsFolder(from) ? CopyTree(from, to) : CopyFile(from, to, Overwrite::kReplace);
}

Status CopyTree(const std::string& from, const std::string& to) {
  // An existing target folder is reused, so a tree copied onto it is merged and files of the same
  // name are replaced.
  if (!IsFolder(to)) {
    if (Status made = CreateFolder(to); !made) return made;
  }
  auto entries = FindEntries(from, "*");
  if (!entries) return entries.status();
  for (const FoundEntry& entry : *entries) {
    if (Status copied = CopyEntry(from + "/" + entry.name, to + "/" + entry.name); !copied) {
      return copied;
    }
  }
  return Status::Ok();
}

// Each entry goes back through Move, so equal subfolders merge in turn and a file meeting a folder
// stops the merge with kErrorAlreadyExists. `from` is removed last, since RemoveFolder takes only
// an empty folder.
Status MergeFolderInto(const std::string& from, const std::string& to) {
  auto entries = FindEntries(from, "*");
  if (!entries) return entries.status();
  for (const FoundEntry& entry : *entries) {
    if (Status moved = Move(from + "/" + entry.name, to + "/" + entry.name); !moved) return moved;
  }
  return RemoveFolder(from);
}

}  // namespace

mode_t ProcessUmask() {
  Fd status(::open("/proc/self/status", O_RDONLY | O_CLOEXEC));
  std::string text;
  // 022 is the fallback when the status file cannot be read or has no such field.
  if (status.get() < 0 || !ReadAll(status.get(), "/proc/self/status", text)) return 022;
  const auto at = text.find("Umask:");
  if (at == std::string::npos) return 022;
  // Skips the 6 characters of "Umask:"; strtoul passes over the white space after them and reads
  // the digits as octal, so "0022" becomes 022.
  return static_cast<mode_t>(std::strtoul(text.c_str() + at + 6, nullptr, 8));
}

Status CopyFile(const std::string& from, const std::string& to, Overwrite overwrite) {
  Fd source(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
  if (source.get() < 0) return StatusFromErrno(errno, from);
  struct stat info {};
  // Asks the open descriptor, not the path, so mode and times belong to the very file being read
  // even if the path is replaced meanwhile.
  if (::fstat(source.get(), &info) != 0) return StatusFromErrno(errno, from);
  if (S_ISDIR(info.st_mode)) return kErrorAccessDenied;
  // An early answer before any bytes are copied; the same choice goes to CommitTo again, as a
  // target can appear during the copy.
  if (overwrite == Overwrite::kFailIfExists && Exists(to)) return kErrorFileExists;
  if (overwrite == Overwrite::kReplace) {
    if (Status writable = RefuseReadOnlyTarget(to); !writable) return writable;
  }
  auto temp = TempBeside::Create(to);
  if (!temp) return temp.status();
  if (Status copied = CopyBytes(source.get(), from, *temp); !copied) return copied;
  // The copy keeps the source's permission bits and last-write time, so that comparing the two
  // times later tells whether the source changed since.
  ::fchmod(temp->fd(), info.st_mode & 07777);
  // These times were taken before the first read. They are set after the last write, because
  // writing would move the last-write time again.
  const timespec times[2] = {info.st_atim, info.st_mtim};
  ::futimens(temp->fd(), times);
  return temp->CommitTo(to, overwrite == Overwrite::kReplace);
}

Status Move(const std::string& from, const std::string& to) {
  // lstat looks at a link itself, so a link is moved as a link, and a link to a folder counts here
  // as a non-folder.
  struct stat source {};
  if (::lstat(from.c_str(), &source) != 0) return StatusFromErrno(errno, from);
  struct stat target {};
  const bool target_exists = ::lstat(to.c_str(), &target) == 0;
  if (target_exists && S_ISDIR(source.st_mode) != S_ISDIR(target.st_mode)) {
    return kErrorAlreadyExists;
  }
  // Has to come before the rename, which fails on a target folder that has entries.
  if (target_exists && S_ISDIR(source.st_mode)) return MergeFolderInto(from, to);
  if (::rename(from.c_str(), to.c_str()) == 0) return Status::Ok();
  // The source was just seen, so the error is judged by `to`: a missing target folder then answers
  // 3.
  if (errno != EXDEV) return StatusFromErrno(errno, to);
  // Another file system: copy everything, and delete the source only once the copy is whole.
  if (Status copied = CopyEntry(from, to); !copied) return copied;
  return DeleteTree(from);
}

Status MoveIntoFolder(const std::vector<std::string>& sources, const std::string& folder) {
  // Checked before the loop so that a wrong folder fails with nothing moved.
  if (!IsFolder(folder)) return kErrorPathNotFound;
  for (const std::string& source : sources) {
    if (Status moved = Move(source, folder + "/" + BaseName(source)); !moved) return moved;
  }
  return Status::Ok();
}

Result<std::string> CreateTempFile(std::string_view prefix, const std::string& folder) {
  std::string path = (folder.empty() ? platform::TempDir() : folder) + "/";
  path.append(prefix);
  path += "XXXXXX";
  // mkostemp overwrites the six X characters inside `path`, which therefore holds the real name
  // afterwards.
  const int fd = ::mkostemp(path.data(), O_CLOEXEC);
  if (fd < 0) {
    // The file is meant to be new, so ENOENT can only concern the folder; StatusFromErrno is not
    // asked.
    if (errno == ENOENT) return Status(kErrorPathNotFound);
    return StatusFromErrno(errno, path);
  }
  ::close(fd);
  return path;
}

Status ReplaceFileAtomically(const std::string& path, std::string_view bytes) {
  if (Status writable = RefuseReadOnlyTarget(path); !writable) return writable;
  struct stat old {};
  mode_t mode = 0;
  if (::stat(path.c_str(), &old) == 0) {
    mode = old.st_mode & 07777;
  } else {
    // fchmod ignores the umask, so it is applied by hand: with umask 027 a new file gets 0640.
    mode = 0644 & ~ProcessUmask();
  }
  auto temp = TempBeside::Create(path);
  if (!temp) return temp.status();
  if (Status written = temp->Write(bytes); !written) return written;
  // Done before the commit, so the file never shows up under its final name with the temporary
  // file's mode.
  if (::fchmod(temp->fd(), mode) != 0) return StatusFromErrno(errno, temp->path());
  return temp->CommitTo(path, true);
}

Result<std::string> ReadWholeFile(const std::string& path) {
  Fd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) return StatusFromErrno(errno, path);
  struct stat info {};
  // Opening a folder read-only succeeds, so its kind is checked on the descriptor before reading.
  if (::fstat(file.get(), &info) == 0 && S_ISDIR(info.st_mode)) return kErrorAccessDenied;
  std::string bytes;
  if (Status read = ReadAll(file.get(), path, bytes); !read) return read;
  return bytes;
}

}  // namespace platform::fs
