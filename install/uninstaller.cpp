#include "install/uninstaller.h"

#include <string>

#include "platform/registry/registry.h"
#include "platform/shell/process.h"
#include "resources/ostrin/strings.h"

namespace {

// A key path of the uninstall list needs the toolbar identifier; it is fixed for every build.
const std::string& KeyPath() {
  static const std::string path =
      std::string("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\") +
      resources::ostrin::ResourceString(resources::ostrin::kIdsProductWord);
  return path;
}

}  // namespace

const char* UninstallKeyPath() {
  return KeyPath().c_str();
}

bool RunUninstaller(CDebugLog& log) {
  using platform::registry::Key;
  auto key = Key::Open(platform::registry::Hive::kLocalMachine, KeyPath(),
                       platform::registry::Access::kQueryValue);
  if (!key) {
    log.Log("Couldn't open uninstall key, error: %ld", static_cast<long>(key.code()));
    return false;
  }
  auto command_line = key->ReadString("UninstallString");
  if (!command_line) {
    log.Log("Couldn't read UninstallString value, error: %ld",
            static_cast<long>(command_line.code()));
    return false;
  }
  log.Log("Running <%s>", command_line->c_str());
  auto process = platform::shell::Process::StartCommandLine(*command_line);
  if (!process) {
    log.Log("Failed, error: %lu", static_cast<unsigned long>(process.code()));
    return false;
  }
  auto exit_code = process->Wait();
  if (!exit_code) {
    log.Log("Failed, error: %lu", static_cast<unsigned long>(exit_code.code()));
    return false;
  }
  if (*exit_code == 0) {
    log.Log("Succeeded.");
    return true;
  }
  log.Log("regsvr failed with exit code: %lu", static_cast<unsigned long>(*exit_code));
  return false;
}
