#include "ostrin/band_hooks.h"

CIEToolbar::Hooks OstrinBandHooks() {
  CIEToolbar::Hooks hooks;
  return hooks;
}
