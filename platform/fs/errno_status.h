#pragma once

#include <string>

#include "platform/base/result.h"

namespace platform::fs {

// The system's error number for a failed call on `path` that set `error_number` (errno). A
// missing entry is 2 when its folder exists and 3 when the folder on the way is missing.
Status StatusFromErrno(int error_number, const std::string& path);

// The folder part of a path ("." for a bare name, "/" for a top-level entry).
std::string ParentFolder(const std::string& path);
// The last component of a path.
std::string BaseName(const std::string& path);

}  // namespace platform::fs
