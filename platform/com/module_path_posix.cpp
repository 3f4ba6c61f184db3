#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "platform/com/registration.h"

namespace platform::com {

std::optional<std::string> ModulePathOf(const void* address) {
  Dl_info info{};
  if (dladdr(address, &info) == 0 || info.dli_fname == nullptr || *info.dli_fname == '\0') {
    return std::nullopt;
  }
  // The loader reports the name the file was opened by, which may be relative (the program
  // itself, started by a relative path); what is registered must not depend on a directory.
  char resolved[PATH_MAX];
  if (realpath(info.dli_fname, resolved) == nullptr) return std::nullopt;
  return std::string(resolved);
}

}  // namespace platform::com
