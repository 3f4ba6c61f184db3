#include "popup/site_actions.h"

#include "popup/band_popup_state.h"
#include "popup/popup_lists.h"

// Each list is read and written back in one pass: an allow list may hold many thousands of
// sites.
bool AllowCurrentSite(BandPopupState& band) {
  if (!band.ReadCurrentSite()) {
    // No page or no address: popups are never blocked there.
    band.lists().ReloadSiteLists();
    return true;
  }
  return band.lists().AllowHostAndSave(band.CurrentHost());
}

bool BlockCurrentSite(BandPopupState& band) {
  if (!band.ReadCurrentSite() || band.CurrentHost().empty()) {
    band.lists().ReloadSiteLists();
    return false;
  }
  band.lists().BlockHostAndSave(band.CurrentHost());
  return true;
}

void RecordBlockedPopup(BandPopupState& band) {
  band.lists().RecordBlockedHost(band.CurrentHost());
}
