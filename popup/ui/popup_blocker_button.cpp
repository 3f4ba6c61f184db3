/*
 * Brings the blocker's button, menu items and tooltip into line with the options and the site's
 * state. The button's look is first worked out as a plain value, then written to the toolbar; the
 * menus follow, and the layout is recomputed last, when the new texts are in place. The tooltip
 * reads the pressed state back from the button, so it reflects the latest update.
 */
#include "popup/ui/popup_blocker_button.h"

#include <string>

#include "config/options.h"
#include "platform/ui/menu.h"
#include "platform/ui/toolbar.h"
#include "popup/popup_lists.h"
#include "popup/ui/blocked_popup_alert.h"
#include "resources/ostrin/strings.h"

namespace {

namespace ui = platform::ui;
using resources::ostrin::ResourceString;

// Text 158 with its %d filled in; the text comes from the table, never a format of its own.
std::string BlockedCountText(std::uint32_t count) {
  std::string text = ResourceString(158);
  // Only the first "%d" is replaced, so a count of 12 puts "12" in its place. A text without one
  // is returned unchanged.
  if (const auto at = text.find("%d"); at != std::string::npos) {
    text.replace(at, 2, std::to_string(count));
  }
  return text;
}

struct ButtonLook {
  bool pressed = false;
  std::string text;
  int image = kBlockerImageEnabled;
};

ButtonLook LookFor(const PopupBlockerContext& context, bool site_blocked) {
  // The main switch is tested first: with blocking off, the site's state has no influence on the
  // button.
  if (!context.options.Snapshot().PopupBlockingEnabled) {
    return {false, ResourceString(160), kBlockerImageDisabled};
  }
  if (site_blocked) {
    // The count is shown in either case; whether a popup was blocked recently changes just the
    // picture.
    return {false, BlockedCountText(context.lists.BlockedCount()),
            RecentlyBlocked() ? kBlockerImageBlocked : kBlockerImageEnabled};
  }
  return {true, ResourceString(159), kBlockerImageAllowed};
}

void UpdateButton(ui::Toolbar& bar, const ButtonLook& look) {
  const auto button = bar.ButtonByCommand(kPopupBlockerButton);
  if (!button) return;
  // Starts from the button's current bits, so that flags other than the checked one survive the
  // update.
  std::uint8_t state = button->state;
  state =
      look.pressed ? (state | ui::button_state::kChecked) : (state & ~ui::button_state::kChecked);
  ui::ButtonUpdate update;
  update.state = state;
  update.text = look.text;
  // The list stays the toolbar's; only the picture within it follows the state.
  update.image = ui::ButtonImage{button->image.list, look.image};
  bar.SetButtonInfo(kPopupBlockerButton, update);
}

void UpdateMenus(const PopupBlockerContext& context, bool site_blocked) {
  const bool enabled = context.options.Snapshot().PopupBlockingEnabled;
  // Each item is looked up on its own, since the two may sit in different menus or in none, which
  // gives null.
  if (ui::Menu* menu = context.toolbar.MenuHolding(blocker_command::kToggleSite)) {
    menu->EnableItem(blocker_command::kToggleSite, enabled);
    menu->SetItemText(blocker_command::kToggleSite, ResourceString(site_blocked ? 165 : 164));
  }
  if (ui::Menu* menu = context.toolbar.MenuHolding(blocker_command::kToggleEnabled)) {
    menu->SetItemText(blocker_command::kToggleEnabled, ResourceString(enabled ? 166 : 167));
  }
}

}  // namespace

void UpdatePopupBlockerButton(const PopupBlockerContext& context, bool site_blocked) {
  if (ui::Toolbar* bar = context.toolbar.ButtonBar()) {
    UpdateButton(*bar, LookFor(context, site_blocked));
  }
  UpdateMenus(context, site_blocked);
  context.toolbar.RecomputeLayout();
}

std::string PopupBlockerTooltip(const PopupBlockerContext& context) {
  if (!context.options.Snapshot().PopupBlockingEnabled) return ResourceString(161);
  const ui::Toolbar* bar = context.toolbar.ButtonBar();
  // Without a button bar the button counts as not pressed.
  const bool pressed = bar != nullptr && bar->IsButtonChecked(kPopupBlockerButton);
  return ResourceString(pressed ? 163 : 162);
}
