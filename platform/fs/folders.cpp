/*
 * Creates, lists and deletes folders and what is in them through POSIX calls, with errno values
 * turned into Status codes. A delete by pattern runs from DeleteMatching through FindEntries,
 * which filters what ListNames read, to DeleteTree, which calls itself for each entry of a folder.
 * Names are collected in full before they are acted on, so no folder is being read while its
 * entries are deleted, and deep recursion holds no open folder handles.
 */
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/fs/errno_status.h"
#include "platform/fs/file_system.h"

namespace platform::fs {
namespace {

// unique_ptr skips its deleter for null, so a failed opendir never reaches closedir.
struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

// Names such as ".git" and "..." don't match and are listed. Without this filter DeleteTree would
// recurse into the folder itself and its parent.
bool IsDotOrDotDot(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// The names in a folder, "." and ".." left out.
Result<std::vector<std::string>> ListNames(const std::string& folder) {
  DirHandle dir(::opendir(folder.c_str()));
  if (!dir) {
    // A missing folder is a missing path in the system's terms, whatever its parent is.
    if (errno == ENOENT) return Status(kErrorPathNotFound);
    return StatusFromErrno(errno, folder);
  }
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(dir.get())) {
    if (!IsDotOrDotDot(entry->d_name)) names.emplace_back(entry->d_name);
  }
  return names;
}

}  // namespace

Status CreateFolder(const std::string& path) {
  if (::mkdir(path.c_str(), 0777) != 0) {
    // mkdir reports ENOENT for a missing parent: that is always "path not found".
    if (errno == ENOENT) return kErrorPathNotFound;
    return StatusFromErrno(errno, path);
  }
  return Status::Ok();
}

// With only "/a" present, "/a/b/c" first recurses for "/a/b", which finds "/a" and is made, then
// "c" is made in it. An error on the way up stops the rest; folders already made stay.
Status CreateFolders(const std::string& path) {
  if (path.empty()) return kErrorInvalidParameter;
  if (IsFolder(path)) return Status::Ok();
  const std::string parent = ParentFolder(path);
  if (parent != path && parent != "." && parent != "/") {
    if (Status made = CreateFolders(parent); !made) return made;
  }
  Status made = CreateFolder(path);
  // Someone else may create the folder between the check above and mkdir, which counts as success.
  // A plain file of that name still answers the error.
  if (made.code() == kErrorAlreadyExists && IsFolder(path)) return Status::Ok();  // raced
  return made;
}

Status RemoveFolder(const std::string& path) {
  if (::rmdir(path.c_str()) != 0) {
    // POSIX allows EEXIST for a folder that still has entries, so it is told apart here from a
    // name already taken.
    if (errno == EEXIST) return kErrorDirNotEmpty;
    return StatusFromErrno(errno, path);
  }
  return Status::Ok();
}

Result<std::vector<FoundEntry>> FindEntries(const std::string& folder, std::string_view pattern) {
  auto names = ListNames(folder);
  if (!names) return names.status();
  std::vector<FoundEntry> found;
  for (std::string& name : *names) {
    if (!MatchesPattern(name, pattern)) continue;
    // Must come before the push, which moves the name away.
    const bool is_folder = IsFolder(folder + "/" + name);
    found.push_back(FoundEntry{std::move(name), is_folder});
  }
  return found;
}

Status DeleteFile(const std::string& path) {
  struct stat info {};
  // lstat looks at a link itself, so a link to a folder passes the check below and only the link
  // is removed.
  if (::lstat(path.c_str(), &info) != 0) return StatusFromErrno(errno, path);
  if (S_ISDIR(info.st_mode)) return kErrorAccessDenied;
  if (::unlink(path.c_str()) != 0) return StatusFromErrno(errno, path);
  return Status::Ok();
}

// Depth first, since rmdir takes only empty folders. Links are unlinked, not followed, so their
// targets survive. The first failure ends the walk, with earlier deletions not undone.
Status DeleteTree(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return StatusFromErrno(errno, path);
  if (!S_ISDIR(info.st_mode)) {
    if (::unlink(path.c_str()) != 0) return StatusFromErrno(errno, path);
    return Status::Ok();
  }
  // A folder without owner write or search permission could not give up its entries; it is
  // being deleted anyway, so grant them first.
  if ((info.st_mode & (S_IWUSR | S_IXUSR)) != (S_IWUSR | S_IXUSR)) {
    ::chmod(path.c_str(), (info.st_mode & 07777) | S_IRWXU);
  }
  auto names = ListNames(path);
  if (!names) return names.status();
  for (const std::string& name : *names) {
    if (Status deleted = DeleteTree(path + "/" + name); !deleted) return deleted;
  }
  if (::rmdir(path.c_str()) != 0) return StatusFromErrno(errno, path);
  return Status::Ok();
}

// Matching folders go with their whole content; no match at all is Ok.
Status DeleteMatching(const std::string& folder, std::string_view pattern) {
  auto entries = FindEntries(folder, pattern);
  if (!entries) return entries.status();
  for (const FoundEntry& entry : *entries) {
    if (Status deleted = DeleteTree(folder + "/" + entry.name); !deleted) return deleted;
  }
  return Status::Ok();
}

}  // namespace platform::fs
