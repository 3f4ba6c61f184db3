#pragma once

#include <string>
#include <string_view>

#include "platform/base/result.h"

namespace platform::sync {

// Where a named object lives on disk: one file in the namespace folder of its name.
struct ObjectLocation {
  std::string path;
  bool machine_wide = false;
};

// The prefix that puts a name in the machine-wide namespace.
inline constexpr std::string_view kGlobalPrefix = "Global\\";

// The file name that stands for `name` (without its namespace prefix) inside a namespace folder.
// Different names give different file names (up to a 128-bit hash for very long names); the
// result is never ".", "..", empty or longer than a file name may be, and never contains "/",
// so no name can reach outside its folder.
std::string ObjectFileName(std::string_view name);

// Resolves a full object name ("Global\" prefix or not) to its file, making sure the namespace
// folder is usable. kErrorInvalidParameter for an empty name, kErrorAccessDenied for a user
// namespace folder that another user owns or could write to, kErrorPathNotFound when the folder
// is missing.
Result<ObjectLocation> LocateObject(std::string_view name);

}  // namespace platform::sync
