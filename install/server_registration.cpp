#include "install/server_registration.h"

#include <string>

#include "config/options.h"
#include "install/band_registration.h"
#include "install/data_files.h"
#include "install/debug_log.h"
#include "install/install_layout.h"
#include "install/registrar.h"
#include "install/uninstaller.h"
#include "platform/registry/registry.h"
#include "platform/ui/message_box.h"
#include "resources/ostrin/strings.h"
#include "search/word_search_entry.h"

namespace {

using platform::com::HRESULT;
using resources::ostrin::ResourceString;

constexpr unsigned kIdsDataFilesError = 117;
constexpr const char* kToolbarListKey = "Software\\Microsoft\\Internet Explorer\\Toolbar";

std::string FolderOf(const std::string& module_path) {
  const auto slash = module_path.rfind('/');
  return slash == std::string::npos ? std::string(".") : module_path.substr(0, slash);
}

std::string BandValueName() {
  return std::string("{") + ResourceString(resources::ostrin::kIdsBandClsid) + "}";
}

void ShowDataFilesError() {
  const std::string name = ResourceString(resources::ostrin::kIdsToolbarName);
  std::string text = ResourceString(kIdsDataFilesError);
  for (auto at = text.find("%s"); at != std::string::npos; at = text.find("%s", at + name.size()))
    text.replace(at, 2, name);
  platform::ui::MessageBoxRequest request;
  request.text = text;
  request.caption = name;
  request.icon = platform::ui::MessageBoxIcon::kError;
  (void)platform::ui::ShowMessageBox(request);
}

// Adds the band to the browser's toolbar list; the error number when it cannot.
platform::ErrorCode AddToToolbarList(CDebugLog& log) {
  using platform::registry::Access;
  auto key = platform::registry::Key::Create(platform::registry::Hive::kLocalMachine,
                                             kToolbarListKey, Access::kRead | Access::kWrite);
  if (!key) {
    log.Log("Creating the key HKLM\\%s failed, error %u", kToolbarListKey, key.code());
    return key.code();
  }
  const platform::Status set =
      key->WriteString(BandValueName(), ResourceString(resources::ostrin::kIdsProductWord));
  if (!set) log.Log("Setting the value in HKLM\\%s failed, error %u", kToolbarListKey, set.code());
  return set.code();
}

HRESULT RunBandScript(const std::string& module_path, bool registering) {
  auto script = ParseRegistrationScript(BandRegistrationScriptText());
  if (!script) return platform::com::E_FAIL;
  const auto parameters = BandScriptParameters(module_path);
  return registering ? RegisterScript(*script, parameters) : UnregisterScript(*script, parameters);
}

void RemoveFromToolbarList() {
  auto key = platform::registry::Key::Open(platform::registry::Hive::kLocalMachine, kToolbarListKey,
                                           platform::registry::Access::kSetValue);
  if (key) (void)key->DeleteValue(BandValueName());
}

void DeleteUserOptionsKey() {
  // OptionsKeyPath("") ends with the separator, which the registry ignores.
  (void)platform::registry::DeleteTree(platform::registry::Hive::kCurrentUser, OptionsKeyPath(""));
}

}  // namespace

HRESULT RegisterToolbarServer(const std::string& module_path) {
  CDebugLog log("tbinstall.log", InstallLogFolder(FolderOf(module_path)));
  if (!MoveDataFiles(log, FolderOf(module_path))) {
    ShowDataFilesError();
    return platform::com::E_FAIL;
  }
  if (const platform::ErrorCode error = AddToToolbarList(log); error != platform::kSuccess)
    return platform::com::HResultFromError(error);
  EnableWordSearchEntry();
  const HRESULT result = RunBandScript(module_path, true);
  log.Log("_Module.RegisterServer() returned %d.  Registration complete.", result);
  return result;
}

HRESULT UnregisterToolbarServer(const std::string& module_path, const UnregistrationHooks& hooks) {
  const std::string ping_url = hooks.load_shared_state ? hooks.load_shared_state() : "";
  if (!ping_url.empty() && hooks.send_log_ping) hooks.send_log_ping(ping_url);
  CDebugLog log("tbuninstall.log", InstallLogFolder(FolderOf(module_path)));
  const HRESULT result = RunBandScript(module_path, false);
  log.Log("_Module.UnregisterServer() returned %lu",
          static_cast<unsigned long>(static_cast<std::uint32_t>(result)));
  DeleteDataFiles(log);
  RemoveFromToolbarList();
  DeleteUserOptionsKey();
  DisableWordSearchEntry();
  (void)platform::registry::DeleteTree(platform::registry::Hive::kLocalMachine, UninstallKeyPath());
  return platform::com::S_OK;
}
