#pragma once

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

// Unloads every cached module whose DllCanUnloadNow answers S_OK; answers how many went.
std::size_t FreeUnusedModules();

}  // namespace platform::com
