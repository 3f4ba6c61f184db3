#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/result.h"
#include "platform/fs/file_time.h"

// Files and folders with the system's error numbers. Every call is safe from any thread and
// holds no state between calls; two threads working on the same path race as the file system
// lets them. Errors come back as:
//   2   the file itself does not exist          3   a folder on the way does not exist
//   5   not permitted (mode bits, read-only fs)  80  the target file exists (no-replace copy)
//   29  disk full or input/output error          145 the folder to remove is not empty
//   183 the folder or entry to create exists     other: kErrorGenericFailure with no closer number
namespace platform::fs {

// The system's number for "the folder is not empty" (removing a folder that still has entries).
inline constexpr ErrorCode kErrorDirNotEmpty = 145;

struct FileAttributes {
  bool is_folder = false;
  bool read_only = false;  // the owner has no write permission
  std::uint64_t size = 0;
  FileTime last_write;
  // Together they name the file itself, not its path: a file replaced atomically gets new ones.
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
};

bool Exists(const std::string& path);    // any kind of entry (a dangling link does not count)
bool IsFolder(const std::string& path);  // a folder, or a link to one
bool IsFile(const std::string& path);    // anything that exists and is not a folder

Result<FileAttributes> GetAttributes(const std::string& path);

// Clearing read-only gives the owner write permission; setting it takes write permission away
// from everybody.
Status SetReadOnly(const std::string& path, bool read_only);

Result<FileTime> LastWriteTime(const std::string& path);
// Sets the last-write (and access) time to the current time.
Status TouchToNow(const std::string& path);

// Creates one folder: 183 when it exists, 3 when its parent is missing.
Status CreateFolder(const std::string& path);
// Creates the folder and any missing parents; an existing folder is success.
Status CreateFolders(const std::string& path);
// Removes an empty folder. A folder that still has entries answers kErrorDirNotEmpty.
Status RemoveFolder(const std::string& path);

// One entry of a folder listing.
struct FoundEntry {
  std::string name;  // the entry name, without the folder
  bool is_folder = false;
};

// True when `name` matches a wildcard pattern in the system's sense: "*" any run of characters,
// "?" one character, letters compared without regard to case; "*.*" and "*" match every name,
// including names without a dot.
bool MatchesPattern(std::string_view name, std::string_view pattern);

// The entries of `folder` whose names match `pattern`, in directory order; "." and ".." never
// appear. A missing folder answers 3; an empty result is success with no entries.
Result<std::vector<FoundEntry>> FindEntries(const std::string& folder, std::string_view pattern);

enum class Overwrite { kReplace, kFailIfExists };

// Copies a file's bytes, permission bits and last-write time. The new content is written to a
// temporary file beside `to` and renamed into place, so readers see the old file or the new one.
// With kReplace an existing read-only target answers 5 (clear read-only first, as the system
// wants); with kFailIfExists an existing target answers 80. A folder as source answers 5.
Status CopyFile(const std::string& from, const std::string& to,
                Overwrite overwrite = Overwrite::kReplace);

// Moves a file or folder to the new path (rename; across file systems a copy then a delete).
// An existing file at `to` is replaced; a folder moved onto an existing folder is merged into it
// entry by entry (files of the same name replaced). A file onto a folder or a folder onto a file
// answers 183.
Status Move(const std::string& from, const std::string& to);
// Moves each source into `folder` under its own name, replacing entries of the same name; stops
// at the first failure (entries moved before it stay moved).
Status MoveIntoFolder(const std::vector<std::string>& sources, const std::string& folder);

// Deletes one file (not a folder): 2 when missing.
Status DeleteFile(const std::string& path);
// Deletes a file or a folder with everything under it, without asking; read-only entries are
// deleted too. A missing path answers 2.
Status DeleteTree(const std::string& path);
// Deletes every entry of `folder` matching `pattern` (folders whole). Missing folder: 3.
Status DeleteMatching(const std::string& folder, std::string_view pattern);

// The process's umask, read without changing it: umask() would change it for a moment for every
// thread, and a file another thread creates meanwhile would get the wrong mode.
mode_t ProcessUmask();

// Creates a new empty file named <folder>/<prefix>XXXXXX (unique, mode 0600) and answers its
// path; an empty folder means the temporary folder. The caller deletes it.
Result<std::string> CreateTempFile(std::string_view prefix, const std::string& folder = "");

// Replaces the whole file with `bytes` so that a crash leaves the old content or the new one,
// never a mix: written to a temporary file beside it, flushed to disk, renamed over it. The
// folder must exist. Keeps the old file's permission bits; a new file gets 0644 less the umask.
// A read-only file answers 5 and stays as it is.
Status ReplaceFileAtomically(const std::string& path, std::string_view bytes);

// The whole content of a file.
Result<std::string> ReadWholeFile(const std::string& path);

}  // namespace platform::fs
