#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "platform/base/result.h"

namespace platform::fs {

// A hidden temporary file in the folder of a target, for building a file's new content where a
// rename can put it in place atomically. Deleted at destruction unless renamed into place.
//
// The file is named "." + the target's name + "." + six letters or digits, and its writer holds
// an exclusive flock() on it for as long as it may still become the target; the system drops
// that lock when the writer ends in any way. A writer killed before its rename leaves the file
// behind unlocked, and the next Create for the same target removes every such file of the
// target's that nobody holds (RemoveStaleTempFiles), never one whose writer is still at work.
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
  // Flushes the content to disk, renames the file over the target and closes it; with
  // `replace` false an existing target answers kErrorFileExists instead.
  Status CommitTo(const std::string& target, bool replace);

 private:
  TempBeside(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  int fd_ = -1;
  std::string path_;
};

// Deletes the temporary files of `target` (TempBeside's naming) that no living writer holds and
// that belong to the calling user; answers how many went. Files of other names, links, folders
// and files of other users are left alone.
int RemoveStaleTempFiles(const std::string& target);

// Flushes the folder's entry list so that a rename in it survives a crash; errors are ignored
// (some file systems cannot sync a folder).
void SyncFolder(const std::string& folder);

}  // namespace platform::fs
