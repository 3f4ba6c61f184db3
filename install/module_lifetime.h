#pragma once

#include <string>

#include "platform/com/guid.h"

// The toolbar module's load and unload, as its entry point runs them (one thread: the loader's).
//
// Attach parses the band CLSID from "{" + string 4101 + "}" and creates, not owned, the named
// mutex "<string 4101>_DllInUse" (machine-wide on a terminal server, see CreateNamedMutex). The
// module never waits on that mutex: it exists as long as some process has the module loaded, so
// an installer can tell by opening the same name that the toolbar is in use. Detach closes it;
// the module's entry shuts its server down before calling it. Both always succeed: a mutex that
// cannot be created only leaves the module unmarked.
bool ToolbarModuleProcessAttach();
void ToolbarModuleProcessDetach();

// The band's class, parsed once from "{" + string 4101 + "}" (kNullGuid if the string table held
// no class). Any thread.
const platform::com::Guid& BandClsid();

// "<string 4101>_DllInUse", before the terminal-server prefix.
std::string InUseMutexName();
// Whether this process holds the in-use mutex open (attach worked and detach has not run).
bool HoldsInUseMutex();
