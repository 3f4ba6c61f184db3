// The toolbar module: serves the band class under the CLSID of string 4101, marks itself in use
// while loaded, and registers and unregisters the toolbar.
#include <string>

#include "band/ie_toolbar.h"
#include "band/log_ping.h"
#include "band/shared_state.h"
#include "config/brand_configuration.h"
#include "install/module_lifetime.h"
#include "install/server_registration.h"
#include "ostrin/band_hooks.h"
#include "platform/com/module_exports.h"
#include "platform/com/module_server.h"
#include "platform/shell/module.h"
#include "resources/ostrin/strings.h"

namespace {

// Load and unload of the module file. Defined before the server so that it is constructed
// first (the class table needs the band CLSID) and destroyed last: the in-use mark goes only
// after the server is shut down.
struct ModuleLifetime {
  ModuleLifetime() { (void)ToolbarModuleProcessAttach(); }
  ~ModuleLifetime() { ToolbarModuleProcessDetach(); }
  ModuleLifetime(const ModuleLifetime&) = delete;
  ModuleLifetime& operator=(const ModuleLifetime&) = delete;
};

ModuleLifetime g_lifetime;

platform::com::ModuleServer g_server({platform::com::ServeClass<COstrinBand>(
    BandClsid(), resources::ostrin::ResourceString(resources::ostrin::kIdsToolbarName))});

std::string ThisModulePath() {
  return platform::shell::ModuleFileName(&g_server).value_or("");
}

}  // namespace

extern "C" platform::com::HRESULT DllGetClassObject(const platform::com::Guid& clsid,
                                                    const platform::com::Guid& iid, void** out) {
  return g_server.GetClassObject(clsid, iid, out);
}

extern "C" platform::com::HRESULT DllCanUnloadNow() {
  return g_server.CanUnloadNow();
}

extern "C" platform::com::HRESULT DllRegisterServer() {
  const std::string path = ThisModulePath();
  if (path.empty()) return platform::com::E_FAIL;
  return RegisterToolbarServer(path);
}

extern "C" platform::com::HRESULT DllUnregisterServer() {
  UnregistrationHooks hooks;
  hooks.load_shared_state = [] {
    LoadSharedState();
    return ProcessBrandConfiguration().settings().loguninstallurl;
  };
  hooks.send_log_ping = [](const std::string& url) { SendLogPing(url); };
  return UnregisterToolbarServer(ThisModulePath(), hooks);
}
