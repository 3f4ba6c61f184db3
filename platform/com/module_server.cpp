/*
 * Serves class objects from the module's class table and writes or removes registry entries for
 * that same table. Each successful request creates a new factory tied to lock_count_, so a factory
 * a client still holds makes CanUnloadNow answer S_FALSE.
 */
#include "platform/com/module_server.h"

#include <optional>
#include <string>

#include "platform/com/registration.h"

namespace platform::com {

HRESULT ModuleServer::GetClassObject(const Guid& clsid, const Guid& iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  for (const ClassEntry& entry : classes_) {
    if (entry.clsid != clsid) continue;
    ComPtr<GenericClassFactory> factory =
        MakeObject<GenericClassFactory>(lock_count_, entry.create);
    // The local pointer's reference ends on return. After a successful query the caller's
    // reference remains; after a refused one the factory is destroyed here.
    return factory->QueryInterface(iid, out);
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT ModuleServer::RegisterServer(const void* address_in_module) const {
  const std::optional<std::string> path = ModulePathOf(address_in_module);
  if (!path) return E_FAIL;
  for (const ClassEntry& entry : classes_) {
    const HRESULT hr = RegisterInprocServer(
        InprocServerRegistration{entry.clsid, entry.description, *path, entry.threading_model});
    if (Failed(hr)) return hr;
  }
  return S_OK;
}

HRESULT ModuleServer::UnregisterServer() const {
  HRESULT result = S_OK;
  // Every class is removed even when one of them fails, so that a partial failure leaves as
  // little registration behind as possible.
  for (const ClassEntry& entry : classes_) {
    const HRESULT hr = UnregisterInprocServer(entry.clsid);
    // Keeps the first failure; later ones do not replace it.
    if (Failed(hr) && Succeeded(result)) result = hr;
  }
  return result;
}

}  // namespace platform::com
