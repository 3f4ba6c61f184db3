/*
 * Builds the settings afresh from one options snapshot and the brand.
 */
#include "popup/popup_blocker_settings.h"

#include "config/brand_configuration.h"
#include "config/options.h"

PopupBlockerSettings ProcessPopupBlockerSettings() {
  const Options options = ProcessOptions().Snapshot();
  // Positional: keep the member order, since swapped bools would still compile.
  return {ProcessBrandConfiguration().settings().featureexcludepopupblocker,
          options.ShowPopupBlockerButton, options.PopupBlockingEnabled,
          options.AllowPopupsOnSecurePages};
}
