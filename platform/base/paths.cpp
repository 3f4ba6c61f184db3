#include "platform/base/paths.h"

#include <dlfcn.h>
#include <limits.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#ifndef OSTRIN_DEFAULT_MACHINE_DIR
#define OSTRIN_DEFAULT_MACHINE_DIR "/var/lib/ostrin"
#endif
#ifndef OSTRIN_INSTALL_MODULEDIR
#define OSTRIN_INSTALL_MODULEDIR "lib/ostrin"
#endif

namespace platform {
namespace {

std::string EnvOr(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return (value != nullptr && *value != '\0') ? std::string(value) : fallback;
}

std::string StripTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// Creates every missing folder of `path`; the last one gets `mode`. Failures surface later, when
// the caller opens something inside.
void MakeFolders(const std::string& path, mode_t mode) {
  for (std::size_t i = 1; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/') {
      const std::string part = path.substr(0, i);
      if (::mkdir(part.c_str(), i == path.size() ? mode : 0755) == 0 && i == path.size()) {
        ::chmod(part.c_str(), mode);  // not narrowed by the umask
      }
    }
  }
}

bool IsWritableFolder(const std::string& path) {
  return ::access(path.c_str(), W_OK | X_OK) == 0;
}

// An installed platform library lies in <prefix>/<libdir>/ostrin. Its machine folder is the
// system's for the prefix /usr (/var/lib/ostrin) and <prefix>/var/lib/ostrin for any other, so
// that a copy installed anywhere keeps its state with it. Elsewhere (the build tree) it is the
// folder the build was configured with.
std::string FindDefaultMachineDir() {
  Dl_info info{};
  char resolved[PATH_MAX];
  if (::dladdr(reinterpret_cast<const void*>(&FindDefaultMachineDir), &info) == 0 ||
      info.dli_fname == nullptr || ::realpath(info.dli_fname, resolved) == nullptr)
    return OSTRIN_DEFAULT_MACHINE_DIR;
  std::string folder = resolved;
  folder.erase(folder.rfind('/'));
  const std::string installed = std::string("/") + OSTRIN_INSTALL_MODULEDIR;
  if (folder.size() <= installed.size() ||
      folder.compare(folder.size() - installed.size(), installed.size(), installed) != 0)
    return OSTRIN_DEFAULT_MACHINE_DIR;
  const std::string prefix = folder.substr(0, folder.size() - installed.size());
  return prefix == "/usr" ? std::string("/var/lib/ostrin") : prefix + "/var/lib/ostrin";
}

// The library does not move while it is loaded: worked out once.
const std::string& DefaultMachineDir() {
  static const std::string dir = FindDefaultMachineDir();
  return dir;
}

}  // namespace

std::string HomeDir() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
    return entry->pw_dir;
  }
  return "/";
}

std::string MachineDir() {
  const char* value = std::getenv("OSTRIN_MACHINE_DIR");
  return StripTrailingSlash(value != nullptr && *value != '\0' ? std::string(value)
                                                               : DefaultMachineDir());
}

std::string UserConfigDir() {
  return StripTrailingSlash(EnvOr("XDG_CONFIG_HOME", HomeDir() + "/.config"));
}

std::string UserDataDir() {
  return StripTrailingSlash(EnvOr("XDG_DATA_HOME", HomeDir() + "/.local/share"));
}

std::string TempDir() {
  return StripTrailingSlash(EnvOr("TMPDIR", "/tmp"));
}

std::string UserRuntimeDir() {
  std::string dir;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime) {
    dir = StripTrailingSlash(runtime) + "/ostrin-platform";
  } else {
    dir = TempDir() + "/ostrin-platform-" + std::to_string(::getuid());
  }
  MakeFolders(dir, 0700);
  return dir;
}

std::string GlobalRuntimeDir() {
  std::string dir = MachineDir() + "/run";
  MakeFolders(dir, 01777);
  if (!IsWritableFolder(dir)) {
    dir = TempDir() + "/ostrin-platform-global";
    MakeFolders(dir, 01777);
  }
  return dir;
}

std::string PlatformSetting(const std::string& name, const std::string& fallback) {
  std::ifstream in(MachineDir() + "/platform.conf");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    auto trim = [](std::string s) {
      const auto b = s.find_first_not_of(" \t\r");
      const auto e = s.find_last_not_of(" \t\r");
      return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
    };
    if (trim(line.substr(0, eq)) == name) return trim(line.substr(eq + 1));
  }
  return fallback;
}

}  // namespace platform
