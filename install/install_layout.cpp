#include "install/install_layout.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/base/paths.h"
#include "platform/shell/module.h"

#ifndef OSTRIN_MODULE_TO_BINDIR
#error "OSTRIN_MODULE_TO_BINDIR must name the program folder relative to the module folder"
#endif
#ifndef OSTRIN_MODULE_TO_BRAND_DATA
#error "OSTRIN_MODULE_TO_BRAND_DATA must name the brand folder relative to the module folder"
#endif

namespace {

std::string Beside(const std::string& module_folder, const char* relative) {
  return (std::filesystem::path(module_folder) / relative).lexically_normal().string();
}

bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

bool IsFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::optional<std::string> InstalledBrandDataFolder(const std::string& module_folder) {
  std::string folder = Beside(module_folder, OSTRIN_MODULE_TO_BRAND_DATA);
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (!IsFolder(folder)) return std::nullopt;
  return folder;
}

std::string RegistrationProgramPath(const std::string& module_folder) {
  const std::string installed =
      Beside(module_folder, OSTRIN_MODULE_TO_BINDIR) + "/" + kRegistrationProgram;
  if (IsExecutableFile(installed)) return installed;
  if (platform::shell::CurrentProgramName() == kRegistrationProgram) {
    if (auto running = platform::shell::ExecutableFileName()) return *running;
  }
  return installed;
}

std::string InstallLogFolder(const std::string& module_folder) {
  if (!InstalledBrandDataFolder(module_folder)) return module_folder;
  const std::string folder = platform::MachineDir() + "/log";
  std::error_code ignored;  // an unwritable machine folder only means no log
  std::filesystem::create_directories(folder, ignored);
  return folder;
}
