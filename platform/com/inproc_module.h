#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/com/hresult.h"
#include "platform/com/module_exports.h"

namespace platform::com {

// One in-process server module loaded from a file, with its four entry points resolved. The
// module is unloaded (dlclose) when the object is destroyed, so every object of the module must
// be released before; ask CanUnloadNow. Not thread-safe: the owner serialises calls.
class InprocModule {
 public:
  // Loads `path` (RTLD_NOW | RTLD_LOCAL) and resolves the four entry points. kModuleNotFound for
  // a file that is missing, is not a whole shared object of this machine (ModuleFileFits: a
  // truncated file is refused before the loader touches it) or does not load, kEntryPointNotFound
  // (module closed again) when an entry point is missing. Logs nothing.
  static HRESULT Load(const std::string& path, std::unique_ptr<InprocModule>* out);

  ~InprocModule();
  InprocModule(const InprocModule&) = delete;
  InprocModule& operator=(const InprocModule&) = delete;

  HRESULT GetClassObject(const Guid& clsid, const Guid& iid, void** out) const {
    return get_class_object_(clsid, iid, out);
  }
  HRESULT CanUnloadNow() const { return can_unload_now_(); }
  HRESULT RegisterServer() const { return register_server_(); }
  HRESULT UnregisterServer() const { return unregister_server_(); }

  const std::string& path() const { return path_; }

 private:
  InprocModule(std::string path, void* handle) : path_(std::move(path)), handle_(handle) {}
  HRESULT Resolve();

  std::string path_;
  void* handle_ = nullptr;
  DllGetClassObjectFunction get_class_object_ = nullptr;
  DllCanUnloadNowFunction can_unload_now_ = nullptr;
  DllRegisterServerFunction register_server_ = nullptr;
  DllUnregisterServerFunction unregister_server_ = nullptr;
};

}  // namespace platform::com
