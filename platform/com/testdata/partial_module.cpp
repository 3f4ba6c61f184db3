// A module for the com tests that lacks DllUnregisterServer: the loader must refuse it whole,
// even though the other three entry points are there.
#include "platform/com/module_exports.h"
#include "platform/com/module_server.h"

namespace {
platform::com::ModuleServer g_server({});
}  // namespace

extern "C" platform::com::HRESULT DllGetClassObject(const platform::com::Guid& clsid,
                                                    const platform::com::Guid& iid, void** out) {
  return g_server.GetClassObject(clsid, iid, out);
}
extern "C" platform::com::HRESULT DllCanUnloadNow() {
  return g_server.CanUnloadNow();
}
extern "C" platform::com::HRESULT DllRegisterServer() {
  return platform::com::S_OK;
}
