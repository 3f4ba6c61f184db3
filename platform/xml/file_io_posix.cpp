/*
 * Reads a file whole and replaces one whole through POSIX calls, turning errno into platform error
 * codes. A replacement is filled and given its permission bits under a temporary name, and only
 * then takes the name of the target.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/fs/file_system.h"
#include "platform/fs/temp_beside.h"
#include "platform/xml/file_io.h"

namespace platform::xml::internal {
namespace {

// An errno without a case of its own answers `fallback`, so each caller decides what an unexpected
// failure means.
platform::ErrorCode FromErrno(int error, platform::ErrorCode fallback) {
  switch (error) {
    case ENOENT:
      return platform::kErrorFileNotFound;
    case ENOTDIR:
      return platform::kErrorPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return platform::kErrorAccessDenied;
    case ENOMEM:
      return platform::kErrorNotEnoughMemory;
    default:
      return fallback;
  }
}

// write may take fewer bytes than asked, so the view shrinks by what was taken until nothing is
// left. Empty input succeeds without a call.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    // Zero counts as failure too, or the loop could spin without progress.
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The permission bits the saved file gets: the old file's, or what a new file would get. The
// umask is read, never set: setting it, even for a moment, changes it for every thread.
mode_t ModeFor(const std::string& path) {
  struct stat old_file {};
  // The mask keeps set-user-ID, set-group-ID and sticky bits as well. Without an old file, a umask
  // of 022 gives 0666 & ~022 = 0644.
  if (::stat(path.c_str(), &old_file) == 0) return old_file.st_mode & 07777;
  return 0666 & ~platform::fs::ProcessUmask();
}

}  // namespace

platform::Result<std::string> ReadFileBytes(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return FromErrno(errno, platform::kErrorFileNotFound);
  struct stat info {};
  // A directory opens for reading without an error, so the kind is checked here.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return platform::kErrorInvalidData;
  }
  std::string bytes;
  bytes.resize(static_cast<std::size_t>(info.st_size));
  std::size_t filled = 0;
  for (;;) {
    // The size from fstat is only a first guess. Growing a full buffer keeps read from being asked
    // for zero bytes, whose answer of 0 would look like the end. A 10-byte file fills 10, grows to
    // 4106, reads 0 and is cut back to 10.
    if (filled == bytes.size()) bytes.resize(bytes.size() + 4096);
    const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      // Saved first, because close may change errno.
      const int error = errno;
      ::close(fd);
      return FromErrno(error, platform::kErrorInvalidData);
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  ::close(fd);
  bytes.resize(filled);
  return bytes;
}

platform::Status ReplaceFile(const std::string& path, std::string_view bytes) {
  auto temp = platform::fs::TempBeside::Create(path);
  if (!temp) {
    const platform::ErrorCode code = temp.code();
    // `path` itself need not exist yet, so a missing file here means its folder.
    return code == platform::kErrorFileNotFound ? platform::kErrorPathNotFound : code;
  }
  // ModeFor has to run before CommitTo, while the old file still stands at `path`.
  if (::fchmod(temp->fd(), ModeFor(path)) != 0 || !WriteAll(temp->fd(), bytes)) {
    return platform::kErrorWriteFault;
  }
  if (const platform::Status committed = temp->CommitTo(path, true); !committed.ok()) {
    return committed.code() == platform::kErrorFileNotFound ? platform::kErrorWriteFault
                                                            : committed;
  }
  return platform::Status::Ok();
}

}  // namespace platform::xml::internal
