#pragma once

#include <string>

#include "platform/base/result.h"

namespace platform::shell {

// The full path of the loaded file (shared library or executable) that holds `address_in_module`
// — pass the address of a function or object of the module you mean. Answers
// kErrorInvalidParameter for an address outside every loaded file. Any thread.
Result<std::string> ModuleFileName(const void* address_in_module);

// The folder of that file, without a trailing "/".
Result<std::string> ModuleFolder(const void* address_in_module);

// The running executable's full path (/proc/self/exe) and its folder.
Result<std::string> ExecutableFileName();
Result<std::string> ExecutableFolder();

// The running program's name: the last component of the executable's path.
std::string CurrentProgramName();

}  // namespace platform::shell
