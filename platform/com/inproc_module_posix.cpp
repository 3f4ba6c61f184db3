#include <dlfcn.h>

#include "platform/com/inproc_module.h"
#include "platform/com/module_image.h"

namespace platform::com {

namespace {

template <class Function>
bool Resolve(void* handle, const char* name, Function* function) {
  dlerror();
  void* symbol = dlsym(handle, name);
  if (dlerror() != nullptr || symbol == nullptr) return false;
  *function = reinterpret_cast<Function>(symbol);
  return true;
}

}  // namespace

HRESULT InprocModule::Load(const std::string& path, std::unique_ptr<InprocModule>* out) {
  if (!out) return E_POINTER;
  out->reset();
  // Only absolute paths: a bare name would make the dynamic linker search its library path and
  // a relative one would depend on the current directory, so the registered file might not be
  // the one loaded.
  if (path.empty() || path.front() != '/') return kModuleNotFound;
  // A truncated or damaged file would not fail to load but kill the process while loading.
  if (!ModuleFileFits(path)) return kModuleNotFound;
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return kModuleNotFound;
  std::unique_ptr<InprocModule> module(new InprocModule(path, handle));
  const HRESULT hr = module->Resolve();
  if (Failed(hr)) return hr;  // the destructor closes the module again
  *out = std::move(module);
  return S_OK;
}

HRESULT InprocModule::Resolve() {
  const bool all = platform::com::Resolve(handle_, kDllGetClassObjectName, &get_class_object_) &&
                   platform::com::Resolve(handle_, kDllCanUnloadNowName, &can_unload_now_) &&
                   platform::com::Resolve(handle_, kDllRegisterServerName, &register_server_) &&
                   platform::com::Resolve(handle_, kDllUnregisterServerName, &unregister_server_);
  return all ? S_OK : kEntryPointNotFound;
}

InprocModule::~InprocModule() {
  if (handle_) dlclose(handle_);
}

}  // namespace platform::com
