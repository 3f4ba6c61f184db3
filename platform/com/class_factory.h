#pragma once

#include "platform/com/object.h"
#include "platform/com/unknown.h"

namespace platform::com {

// The class object of a class: what a module hands out for a CLSID, and what makes instances.
class ClassFactory : public Unknown {
 public:
  static constexpr Guid kIid = MakeGuid("00000001-0000-0000-C000-000000000046");

  // A new instance asked for as interface `iid`; *out is null on failure. `outer` must be null
  // (no class of ours is aggregated): otherwise CLASS_E_NOAGGREGATION. E_NOINTERFACE when the
  // class lacks `iid`, E_POINTER for a null `out`, E_OUTOFMEMORY when it cannot be built.
  virtual HRESULT CreateInstance(Unknown* outer, const Guid& iid, void** out) = 0;
  // Keeps the module loaded (lock) or lets it go again (unlock) while no object is alive, for a
  // client that wants instances created quickly later.
  virtual HRESULT LockServer(bool lock) = 0;
};

// Asks a new T (constructed from the module's lock count) for `iid`. The new object is deleted
// again when it lacks `iid`.
template <class T>
HRESULT CreateObjectAs(ModuleLockCount& module, const Guid& iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  ComPtr<T> object = MakeObject<T>(module);
  return object->QueryInterface(iid, out);
}

// The class object of the classes a module serves through the ModuleServer of module_server.h:
// it makes instances with `create` and counts as an object of the module itself, so that a client
// holding it keeps the module loaded.
class GenericClassFactory : public Object<ClassFactory> {
 public:
  using CreateFunction = HRESULT (*)(ModuleLockCount& module, const Guid& iid, void** out);

  GenericClassFactory(ModuleLockCount& module, CreateFunction create)
      : Object(module), module_(module), create_(create) {}

  HRESULT CreateInstance(Unknown* outer, const Guid& iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    return create_(module_, iid, out);
  }
  HRESULT LockServer(bool lock) override {
    lock ? module_.Lock() : module_.Unlock();
    return S_OK;
  }

 private:
  ModuleLockCount& module_;
  CreateFunction create_ = nullptr;
};

}  // namespace platform::com
