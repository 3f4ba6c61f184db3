#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/net/session.h"

namespace platform::net {

namespace {

ErrorCode ErrorFromErrno(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return kErrorPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
      return kErrorAccessDenied;
    default:
      return kErrorWriteFault;
  }
}

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t written = write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// A temporary file beside the target, removed again unless Commit renamed it into place.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& target) : target_(target), path_(target + ".XXXXXX") {
    fd_ = mkostemp(path_.data(), O_CLOEXEC);
    if (fd_ < 0) error_ = ErrorFromErrno(errno);
    created_ = fd_ >= 0;
    // mkostemp makes the file private; the downloaded file should be like any other user file.
    if (fd_ >= 0) fchmod(fd_, 0644);
  }
  ~TemporaryFile() {
    if (fd_ >= 0) close(fd_);
    if (created_ && !committed_) unlink(path_.c_str());
  }

  int fd() const { return fd_; }
  ErrorCode error() const { return error_; }

  platform::Status Commit() {
    bool synced = fsync(fd_) == 0;
    bool closed = close(fd_) == 0;
    fd_ = -1;
    if (!synced || !closed) return kErrorWriteFault;
    if (rename(path_.c_str(), target_.c_str()) != 0) return ErrorFromErrno(errno);
    committed_ = true;
    return Status::Ok();
  }

 private:
  std::string target_;
  std::string path_;
  int fd_ = -1;
  ErrorCode error_ = kSuccess;
  bool created_ = false;
  bool committed_ = false;
};

ErrorCode ErrorForStatus(long status) {
  return status == 404 || status == 410 ? kErrorInternetItemNotFound : kErrorGenericFailure;
}

}  // namespace

platform::Status Session::DownloadToFile(const std::string& url, const std::string& path) const {
  auto request = Open(url);
  if (!request) return request.status();
  if ((*request)->status() >= 400) return ErrorForStatus((*request)->status());
  TemporaryFile file(path);
  if (file.fd() < 0) return file.error();
  std::vector<char> chunk(64 * 1024);
  while (true) {
    auto got = (*request)->Read(chunk.data(), chunk.size());
    if (!got) return got.status();
    if (*got == 0) break;
    if (!WriteAll(file.fd(), chunk.data(), *got)) return kErrorWriteFault;
  }
  return file.Commit();
}

}  // namespace platform::net
