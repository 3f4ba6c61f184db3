#pragma once

#include "platform/com/guid.h"
#include "platform/com/hresult.h"

// The four entry points an in-process server module exports by these names (C linkage). A
// module includes this header so that its definitions are checked against the signatures the
// loader calls them with, and so that they stay visible when the module is built with hidden
// visibility (ostrin_com_module in platform/com/CMakeLists.txt does that). Hidden visibility is
// what lets a module unload: the compiler marks inline constants such as an interface's kIid as
// process-wide unique symbols when they are visible, and the dynamic linker never unloads a file
// that defines one. ModuleServer (module_server.h) implements all four. The loader calls them on
// one thread at a time per module.
extern "C" {
// The class object of `clsid`, as interface `iid` (normally ClassFactory::kIid), with one
// reference for the caller. CLASS_E_CLASSNOTAVAILABLE for a class the module does not serve,
// E_NOINTERFACE for an interface the class object lacks, E_POINTER for a null `out`; *out is null
// on failure.
[[gnu::visibility("default")]] platform::com::HRESULT DllGetClassObject(
    const platform::com::Guid& clsid, const platform::com::Guid& iid, void** out);
// S_OK when no object of the module is alive and no server lock is held, S_FALSE otherwise.
[[gnu::visibility("default")]] platform::com::HRESULT DllCanUnloadNow();
// Writes the module's registration (replacing an earlier one); S_OK, or the failure.
[[gnu::visibility("default")]] platform::com::HRESULT DllRegisterServer();
// Removes the module's registration; S_OK also when it was never registered.
[[gnu::visibility("default")]] platform::com::HRESULT DllUnregisterServer();
}

namespace platform::com {

using DllGetClassObjectFunction = HRESULT (*)(const Guid& clsid, const Guid& iid, void** out);
using DllCanUnloadNowFunction = HRESULT (*)();
using DllRegisterServerFunction = HRESULT (*)();
using DllUnregisterServerFunction = HRESULT (*)();

inline constexpr char kDllGetClassObjectName[] = "DllGetClassObject";
inline constexpr char kDllCanUnloadNowName[] = "DllCanUnloadNow";
inline constexpr char kDllRegisterServerName[] = "DllRegisterServer";
inline constexpr char kDllUnregisterServerName[] = "DllUnregisterServer";

}  // namespace platform::com
