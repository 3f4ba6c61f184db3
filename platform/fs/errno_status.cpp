/*
 * Translates errno values into the system's error numbers and splits paths into folder and last
 * component. The two halves meet in the missing-entry case, where the parent folder decides which
 * number is answered. No state is kept between calls.
 */
#include "platform/fs/errno_status.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/fs/file_system.h"

namespace platform::fs {

Status StatusFromErrno(int error_number, const std::string& path) {
  switch (error_number) {
    case 0:
      return Status::Ok();
    case ENOENT: {
      // ENOENT alone does not say which part is missing, so the parent is looked up now, after the
      // failed call. For a missing /a/b/c the answer is 2 if /a/b is a folder and 3 if it is not.
      struct stat info {};
      const std::string parent = ParentFolder(path);
      const bool parent_is_folder = ::stat(parent.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
      return parent_is_folder ? kErrorFileNotFound : kErrorPathNotFound;
    }
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kErrorPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EBUSY:
      return kErrorAccessDenied;
    case EEXIST:
      return kErrorAlreadyExists;
    case ENOTEMPTY:
      return kErrorDirNotEmpty;
    case ENOMEM:
      return kErrorNotEnoughMemory;
    case EINVAL:
      return kErrorInvalidParameter;
    case ENOSPC:
    case EDQUOT:
    case EIO:
      return kErrorWriteFault;
    default:
      return kErrorGenericFailure;
  }
}

// "/a/b//" gives "/a", "/a" gives "/", "name" gives "."; trimming stops at one character so that
// "/" survives.
std::string ParentFolder(const std::string& path) {
  std::string trimmed = path;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  const auto slash = trimmed.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return trimmed.substr(0, slash);
}

// "/a/b/" gives "b", and "/" gives an empty name.
std::string BaseName(const std::string& path) {
  std::string trimmed = path;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  const auto slash = trimmed.rfind('/');
  return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

}  // namespace platform::fs
