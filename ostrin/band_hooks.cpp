#include "ostrin/band_hooks.h"

#include "feeds/list/brand_feed_merge.h"

CIEToolbar::Hooks OstrinBandHooks() {
  // Before the band's start-up reads the brand configuration, which hands its feeds over.
  InstallFeedListBrandMerge();
  CIEToolbar::Hooks hooks;
  return hooks;
}
