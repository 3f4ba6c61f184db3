#include "platform/com/activation.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/com/class_factory.h"
#include "platform/com/inproc_module.h"
#include "platform/com/registration.h"

namespace platform::com {

namespace {

// The modules this process has loaded, by path. A module is handed out as a shared pointer so
// that FreeUnusedModules never closes one that another thread is calling into at that moment:
// only an entry the cache alone holds can go.
class ModuleCache {
 public:
  static ModuleCache& Instance() {
    static ModuleCache* cache = new ModuleCache();  // never destroyed: modules stay until exit
    return *cache;
  }

  HRESULT Get(const std::string& path, std::shared_ptr<InprocModule>* out) {
    std::lock_guard lock(mutex_);
    auto found = modules_.find(path);
    if (found != modules_.end()) {
      *out = found->second;
      return S_OK;
    }
    std::unique_ptr<InprocModule> loaded;
    const HRESULT hr = InprocModule::Load(path, &loaded);
    if (Failed(hr)) return hr;
    *out = modules_.emplace(path, std::move(loaded)).first->second;
    return S_OK;
  }

  std::size_t FreeUnused() {
    std::lock_guard lock(mutex_);
    std::size_t freed = 0;
    for (auto it = modules_.begin(); it != modules_.end();) {
      if (it->second.use_count() == 1 && it->second->CanUnloadNow() == S_OK) {
        it = modules_.erase(it);
        ++freed;
      } else {
        ++it;
      }
    }
    return freed;
  }

 private:
  std::mutex mutex_;
  std::map<std::string, std::shared_ptr<InprocModule>> modules_;
};

}  // namespace

HRESULT GetClassObject(const Guid& clsid, const Guid& iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  std::string path;
  HRESULT hr = FindInprocServer(clsid, &path);
  if (Failed(hr)) return hr;
  std::shared_ptr<InprocModule> module;
  hr = ModuleCache::Instance().Get(path, &module);
  if (Failed(hr)) return hr;
  // Called without the cache's lock, so that a module may create objects of other classes
  // while it makes its class object.
  hr = module->GetClassObject(clsid, iid, out);
  if (Failed(hr)) *out = nullptr;
  return hr;
}

HRESULT CreateInstance(const Guid& clsid, const Guid& iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  ComPtr<ClassFactory> factory;
  const HRESULT hr = GetClassObject(clsid, ClassFactory::kIid, factory.put_void());
  if (Failed(hr)) return hr;
  return factory->CreateInstance(nullptr, iid, out);
}

std::size_t FreeUnusedModules() {
  return ModuleCache::Instance().FreeUnused();
}

}  // namespace platform::com
