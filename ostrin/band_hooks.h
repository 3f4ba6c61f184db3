#pragma once

#include "band/ie_toolbar.h"

// What the module's bands do at the moments that belong to the subsystems above the host: the
// first-run branch, the update check and download worker of each toolbar window, feed discovery.
// Each subsystem sets its own hook in band_hooks.cpp.
CIEToolbar::Hooks OstrinBandHooks();

// The band class the module serves: the band with the module's hooks.
class COstrinBand : public CIEToolbar {
 public:
  explicit COstrinBand(platform::com::ModuleLockCount& module)
      : CIEToolbar(module, OstrinBandHooks()) {}
};
