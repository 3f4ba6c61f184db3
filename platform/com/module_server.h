#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/com/class_factory.h"
#include "platform/com/guid.h"
#include "platform/com/hresult.h"
#include "platform/com/module_lock_count.h"

namespace platform::com {

// One class a module serves: its CLSID, how an instance is made, and what its registration says.
struct ClassEntry {
  Guid clsid;
  GenericClassFactory::CreateFunction create = nullptr;
  std::string description;                    // default value of HKCR\CLSID\{clsid}
  std::string threading_model = "Apartment";  // ThreadingModel of its InprocServer32 key
};

// An entry for class T, whose constructor takes the module's ModuleLockCount&.
template <class T>
ClassEntry ServeClass(const Guid& clsid, std::string description,
                      std::string threading_model = "Apartment") {
  return ClassEntry{clsid, &CreateObjectAs<T>, std::move(description), std::move(threading_model)};
}

// What a module needs for its four entry points. The module defines one ModuleServer at
// namespace scope and forwards its exports to it:
//
//   platform::com::ModuleServer g_server({platform::com::ServeClass<Search>(kSearchClsid, "...")});
//   extern "C" HRESULT DllGetClassObject(const Guid& c, const Guid& i, void** out) {
//     return g_server.GetClassObject(c, i, out);
//   }
//   extern "C" HRESULT DllCanUnloadNow() { return g_server.CanUnloadNow(); }
//   extern "C" HRESULT DllRegisterServer() { return g_server.RegisterServer(&g_server); }
//   extern "C" HRESULT DllUnregisterServer() { return g_server.UnregisterServer(); }
//
// The lock count lives in the ModuleServer, hence in the module. Member calls may come from any
// thread; the class table is fixed at construction.
class ModuleServer {
 public:
  explicit ModuleServer(std::initializer_list<ClassEntry> classes) : classes_(classes) {}
  ModuleServer(const ModuleServer&) = delete;
  ModuleServer& operator=(const ModuleServer&) = delete;

  // See DllGetClassObject in module_exports.h.
  HRESULT GetClassObject(const Guid& clsid, const Guid& iid, void** out);
  // S_OK when the lock count allows unloading, S_FALSE otherwise.
  HRESULT CanUnloadNow() const { return lock_count_.CanUnload() ? S_OK : S_FALSE; }
  // Registers every class with the path of the module file that holds `address_in_module` (any
  // function or object of the module). Each class's HKCR\CLSID\{clsid} key is replaced whole.
  // E_FAIL when the path cannot be found, otherwise the registry's failure as a result code.
  HRESULT RegisterServer(const void* address_in_module) const;
  // Removes each class's HKCR\CLSID\{clsid} key; S_OK also for keys that were never there.
  HRESULT UnregisterServer() const;

  ModuleLockCount& lock_count() { return lock_count_; }
  const std::vector<ClassEntry>& classes() const { return classes_; }

 private:
  std::vector<ClassEntry> classes_;
  ModuleLockCount lock_count_;
};

}  // namespace platform::com
