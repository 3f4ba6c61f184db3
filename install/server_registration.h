#pragma once

#include <functional>
#include <string>

#include "platform/com/hresult.h"

// What the toolbar module's DllRegisterServer and DllUnregisterServer do. The exports call these
// with the path of the module file; its folder holds the shipped data files and the install logs.
// Both run on the calling thread (the registration program's) and may show a message box.

// Moves the data files, adds the band to the browser's toolbar list, enables the right-click
// search entry and runs the registration script, logging into tbinstall.log. Answers S_OK; E_FAIL
// when the data files cannot be moved (after an error box, and before any registry change); the
// registry error as a result code when the toolbar list cannot be written (the script is then
// not run); or the script's failure.
platform::com::HRESULT RegisterToolbarServer(const std::string& module_path);

// The band's process-wide start-up that unregistration needs for the brand's uninstall ping.
// The module's export passes host's LoadSharedState (answering the brand configuration's
// loguninstallurl) and SendLogPing; they live above this library, so they come in as functions.
struct UnregistrationHooks {
  // Loads the shared state the band loads at construction; answers the brand setting
  // loguninstallurl ("" for none). Unset: no ping.
  std::function<std::string()> load_shared_state;
  // Sends a log ping to an address. Unset: no ping.
  std::function<void(const std::string& url)> send_log_ping;
};

// Undoes everything registration did and removes the data folders and the current user's
// options key, logging into tbuninstall.log. Every step runs whatever failed before it; the
// answer is always S_OK.
platform::com::HRESULT UnregisterToolbarServer(const std::string& module_path,
                                               const UnregistrationHooks& hooks = {});
