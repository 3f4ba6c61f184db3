#include "platform/com/activation.h"

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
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
      found->second.idle_since.reset();
      *out = found->second.module;
      return S_OK;
    }
    std::unique_ptr<InprocModule> loaded;
    const HRESULT hr = InprocModule::Load(path, &loaded);
    if (Failed(hr)) return hr;
    *out = modules_.emplace(path, Entry{std::move(loaded), std::nullopt}).first->second.module;
    return S_OK;
  }

  std::size_t FreeUnused(std::chrono::milliseconds unload_delay) {
    std::lock_guard lock(mutex_);
    const Clock::time_point now = Clock::now();
    std::size_t freed = 0;
    for (auto it = modules_.begin(); it != modules_.end();) {
      if (ReadyToClose(it->second, now, unload_delay)) {
        it = modules_.erase(it);
        ++freed;
      } else {
        ++it;
      }
    }
    return freed;
  }

 private:
  using Clock = std::chrono::steady_clock;
  struct Entry {
    std::shared_ptr<InprocModule> module;
    std::optional<Clock::time_point> idle_since;  // first seen unused, since its last use
  };

  static bool ReadyToClose(Entry& entry, Clock::time_point now, std::chrono::milliseconds delay) {
    if (entry.module.use_count() != 1 || entry.module->CanUnloadNow() != S_OK) {
      entry.idle_since.reset();
      return false;
    }
    if (!entry.idle_since) entry.idle_since = now;
    return now - *entry.idle_since >= delay;
  }

  std::mutex mutex_;
  std::map<std::string, Entry> modules_;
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

std::size_t FreeUnusedModules(std::chrono::milliseconds unload_delay) {
  return ModuleCache::Instance().FreeUnused(unload_delay);
}

}  // namespace platform::com
