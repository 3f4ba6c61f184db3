// The word-processor add-in module: serves CConnect and registers it with the word processor.
#include <string>

#include "platform/com/module_exports.h"
#include "platform/com/module_server.h"
#include "platform/shell/module.h"
#include "word_addin/add_in_registration.h"
#include "word_addin/connect.h"

namespace {

// One server answers both DllGetClassObject and DllCanUnloadNow, so serving the class and deciding
// on unloading rest on the same object.
platform::com::ModuleServer g_server({platform::com::ServeClass<CConnect>(kConnectClsid,
                                                                          "CConnect Class")});

}  // namespace

extern "C" platform::com::HRESULT DllGetClassObject(const platform::com::Guid& clsid,
                                                    const platform::com::Guid& iid, void** out) {
  return g_server.GetClassObject(clsid, iid, out);
}

extern "C" platform::com::HRESULT DllCanUnloadNow() {
  return g_server.CanUnloadNow();
}

extern "C" platform::com::HRESULT DllRegisterServer() {
  // The address of g_server, which lies in this module, selects the module whose file name is
  // wanted. A failed lookup becomes an empty path and ends in E_FAIL before RegisterAddIn is
  // called.
  const std::string path = platform::shell::ModuleFileName(&g_server).value_or("");
  if (path.empty()) return platform::com::E_FAIL;
  return RegisterAddIn(path);
}

extern "C" platform::com::HRESULT DllUnregisterServer() {
  return UnregisterAddIn();
}
