// The toolbar window's side of the popup blocker: its commands, its button and its notice run
// through the blocker's window code with this window's menus, options and lists.

#include "config/options.h"
#include "platform/ui/sound.h"
#include "popup/popup_lists.h"
#include "popup/ui/popup_blocker_button.h"
#include "popup/ui/popup_blocker_commands.h"
#include "toolbar/search_bar_popup_side.h"

namespace ui = platform::ui;

ui::Menu* CSearchBar::PopupSide::MenuHolding(int command) {
  for (ui::Menu* menu : {bar_.popup_menu_.get(), bar_.logo_menu_.get()}) {
    if (menu != nullptr && menu->Contains(command)) return menu;
  }
  return nullptr;
}

void CSearchBar::PopupSide::SendPopupBlockerNotice() {
  bar_.BroadcastNotice(WM_POPUP_BLOCKER_NOTICE);
}

void CSearchBar::PopupSide::PostPopupBlockerNotice() {
  ui::PostMessage(bar_.handle_, {WM_BROADCAST_NOTICE, WM_POPUP_BLOCKER_NOTICE, 0});
}

PopupBlockerContext CSearchBar::PopupContext() {
  if (!popup_side_) popup_side_ = std::make_unique<PopupSide>(*this);
  // A sound that cannot play stays silent: the alert shows no error for it.
  return {*popup_side_, *options_, *popup_lists_,
          [](const std::string& path) { (void)ui::PlaySoundFile(path); }};
}

void CSearchBar::UpdatePopupBlockerButton() {
  const PopupBlockerContext context = PopupContext();
  ::UpdatePopupBlockerButton(context, IsCurrentSiteBlocked(context));
}

void CSearchBar::ReloadPopupLists() {
  popup_lists_->LoadBlockedCount();
  popup_lists_->ReloadSiteLists();
}
