#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "platform/base/result.h"

namespace platform::fs {

// A hidden temporary file in the folder of a target, for building a file's new content where a
// rename can put it in place atomically. Deleted at destruction unless renamed into place.
class TempBeside {
 public:
  static Result<TempBeside> Create(const std::string& target);
  TempBeside(TempBeside&& other) noexcept;
  TempBeside& operator=(TempBeside&&) = delete;
  TempBeside(const TempBeside&) = delete;
  ~TempBeside();

  int fd() const { return fd_; }
  const std::string& path() const { return path_; }

  Status Write(std::string_view bytes);
  // Flushes the content to disk, closes the file and renames it over the target; with
  // `replace` false an existing target answers kErrorFileExists instead.
  Status CommitTo(const std::string& target, bool replace);

 private:
  TempBeside(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  int fd_ = -1;
  std::string path_;
};

// Flushes the folder's entry list so that a rename in it survives a crash; errors are ignored
// (some file systems cannot sync a folder).
void SyncFolder(const std::string& folder);

}  // namespace platform::fs
