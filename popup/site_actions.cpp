#include "popup/site_actions.h"

#include "popup/band_popup_state.h"
#include "popup/popup_lists.h"

bool AllowCurrentSite(BandPopupState& band) {
  band.lists().ReloadSiteLists();
  if (band.IsCurrentSiteAllowed()) return true;
  if (band.CurrentHost().empty()) return false;
  band.lists().AllowHost(band.CurrentHost());
  band.lists().SaveSiteLists();
  return true;
}

bool BlockCurrentSite(BandPopupState& band) {
  band.lists().ReloadSiteLists();
  if (!band.ReadCurrentSite()) return false;
  if (band.CurrentHost().empty()) return false;
  band.lists().BlockHost(band.CurrentHost());
  band.lists().SaveSiteLists();
  return true;
}

void RecordBlockedPopup(BandPopupState& band) {
  band.lists().RecordBlockedHost(band.CurrentHost());
}
