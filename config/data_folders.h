#pragma once

#include <string>

#include "platform/base/result.h"

// The two data folders of the toolbar, each ending with "/":
//   common: <machine app data>/<company word>/<product word>/  (the installer's copy)
//   user:   <user app data>/<company word>/<product word>/     (what the running toolbar uses)
// The words are strings 4099 and 4100. The app data roots are created when missing; the
// company and product folders are not (the band makes the user one at construction).
// Errors: those of platform::fs::KnownFolderPath. Any thread; resolved from the environment at
// every call.
platform::Result<std::string> CommonDataFolder();
platform::Result<std::string> UserDataFolder();
