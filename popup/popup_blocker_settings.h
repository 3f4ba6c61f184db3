#pragma once

#include <functional>

// The option and brand values the new-window decision reads. The decision asks for them afresh
// each time, so a change made in another window (and loaded here on the blocker notice) counts
// at the next popup.
struct PopupBlockerSettings {
  bool featureexcludepopupblocker = false;  // the brand ships without the blocker
  bool ShowPopupBlockerButton = true;       // with its button hidden the blocker is not in force
  bool PopupBlockingEnabled = true;
  bool AllowPopupsOnSecurePages = true;
};

// Answers the current values; called on the browser window's thread inside the browser's
// new-window request, so it must touch memory only.
using PopupSettingsSource = std::function<PopupBlockerSettings()>;

// The values of this process: the user options (ProcessOptions) and the brand configuration
// (ProcessBrandConfiguration, read by the band before any page is shown). Any thread.
PopupBlockerSettings ProcessPopupBlockerSettings();
