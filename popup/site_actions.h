#pragma once

class BandPopupState;

// The blocker's changes for the site shown in one band, on the process's lists (band.lists()).
// Each re-reads the lists first, so changes made by other toolbar instances survive. Browser
// window thread (the band's).

// Puts the current site on the allow list and saves both lists. True when the site is now
// allowed (also when it already was); false when the page has no host to allow.
bool AllowCurrentSite(BandPopupState& band);
// Takes the current site off the allow list (see PopupLists::BlockHost) and saves both lists.
// False when the address cannot be read or has no host.
bool BlockCurrentSite(BandPopupState& band);
// Records a popup just refused in `band`: its host enters the history (when there is one) and
// the count grows by one.
void RecordBlockedPopup(BandPopupState& band);
