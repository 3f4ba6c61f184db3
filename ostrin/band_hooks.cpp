#include "ostrin/band_hooks.h"

#include "feeds/download/toolbar_download_worker.h"
#include "feeds/list/brand_feed_merge.h"
#include "install/first_run/first_time_setup.h"
#include "update/toolbar_update_check.h"

CIEToolbar::Hooks OstrinBandHooks() {
  // Before the band's start-up reads the brand configuration, which hands its feeds over.
  InstallFeedListBrandMerge();
  CIEToolbar::Hooks hooks;
  hooks.first_run = RunBandFirstTimeSetup;
  hooks.start_update_check = [](platform::ui::WindowHandle toolbar) {
    (void)StartAutomaticUpdateCheck(toolbar);
  };
  hooks.start_download_worker = [](platform::ui::WindowHandle toolbar) {
    StartToolbarDownloadWorker(toolbar);
  };
  return hooks;
}
