/*
 * Finds the file behind the running program and the file behind an address in memory, by asking
 * /proc and the dynamic loader. The folder functions build on the file functions and pass their
 * errors on.
 */
#include <dlfcn.h>
#include <limits.h>
#include <link.h>
#include <stdlib.h>
#include <unistd.h>

#include "platform/shell/module.h"

namespace platform::shell {
namespace {

// A file in the root, such as "/x", gives "/" and not an empty string; a bare name gives ".".
std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

Result<std::string> ExecutableFileName() {
  char path[PATH_MAX];
  // readlink adds no terminating zero, so the string is built from the returned length.
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return Status(kErrorGenericFailure);
  return std::string(path, static_cast<std::size_t>(length));
}

Result<std::string> ExecutableFolder() {
  auto file = ExecutableFileName();
  if (!file) return file.status();
  return FolderOf(*file);
}

Result<std::string> ModuleFileName(const void* address_in_module) {
  Dl_info info{};
  link_map* map = nullptr;
  if (address_in_module == nullptr ||
      ::dladdr1(address_in_module, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0 ||
      map == nullptr) {
    return Status(kErrorInvalidParameter);
  }
  // The main program's entry has no name of its own (the loader knows it only by the name it
  // was started with); /proc knows its real path.
  if (map->l_name == nullptr || map->l_name[0] == '\0') return ExecutableFileName();
  char resolved[PATH_MAX];
  // When the path cannot be resolved, for instance because the file was removed after loading, the
  // loader's own name for it is the answer.
  if (::realpath(map->l_name, resolved) == nullptr) return std::string(map->l_name);
  return std::string(resolved);
}

Result<std::string> ModuleFolder(const void* address_in_module) {
  auto file = ModuleFileName(address_in_module);
  if (!file) return file.status();
  return FolderOf(*file);
}

std::string CurrentProgramName() {
  auto file = ExecutableFileName();
  // There is no status to return here, so a failed lookup shows as an empty name.
  if (!file) return "";
  const auto slash = file->rfind('/');
  return slash == std::string::npos ? *file : file->substr(slash + 1);
}

}  // namespace platform::shell
