#pragma once

#include <chrono>
#include <cstddef>

#include "platform/com/com_ptr.h"
#include "platform/com/guid.h"
#include "platform/com/hresult.h"

namespace platform::com {

// Creating objects of registered classes. The module of a class is found through the registry
// (HKCR\CLSID\{clsid}\InprocServer32, default value), loaded once per process and kept in a
// process-wide cache until FreeUnusedModules finds it unused. All functions may be called from
// any thread; they serialise on the cache.
//
// Errors: REGDB_E_CLASSNOTREG when the class is not registered, kModuleNotFound when the
// registered file is missing or does not load, kEntryPointNotFound when it lacks an entry point,
// CLASS_E_CLASSNOTAVAILABLE when the module does not serve the class, otherwise what the module
// answers. *out is null on every failure. Nothing is logged.

// The class object of `clsid` as interface `iid`, with one reference for the caller. A client
// that holds it keeps the module loaded.
HRESULT GetClassObject(const Guid& clsid, const Guid& iid, void** out);

// A new instance of `clsid` as interface `iid`, with one reference for the caller.
HRESULT CreateInstance(const Guid& clsid, const Guid& iid, void** out);

template <class T>
HRESULT CreateInstance(const Guid& clsid, ComPtr<T>* out) {
  if (!out) return E_POINTER;
  return CreateInstance(clsid, T::kIid, out->put_void());
}

// How long a module must have stayed unused before FreeUnusedModules closes it. The last
// Release of a module's last object still runs a few instructions of the module after the count
// has reached zero; a thread that closed the module at that moment would pull the code from
// under the releasing thread. Waiting makes that window practically unreachable.
inline constexpr std::chrono::milliseconds kDefaultUnloadDelay = std::chrono::seconds(10);

// Closes every cached module that DllCanUnloadNow has reported unused (S_OK) for at least
// `unload_delay`: the first call that finds a module unused notes the time, a later one closes
// it; any use in between starts over. A zero delay closes unused modules at once, which is safe
// only when no other thread may be releasing objects of those modules. Answers how many went.
std::size_t FreeUnusedModules(std::chrono::milliseconds unload_delay = kDefaultUnloadDelay);

}  // namespace platform::com
