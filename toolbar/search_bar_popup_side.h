#pragma once

#include "popup/ui/popup_blocker_toolbar.h"
#include "toolbar/search_bar.h"

// What the popup blocker's window side sees of one toolbar window: its button bar and menus, the
// band's popup state, and the notice that tells every window of a change.
class CSearchBar::PopupSide : public PopupBlockerToolbar {
 public:
  explicit PopupSide(CSearchBar& bar) : bar_(bar) {}

  platform::ui::Toolbar* ButtonBar() override { return bar_.toolbar(); }
  platform::ui::Menu* MenuHolding(int command) override;
  void RecomputeLayout() override { bar_.LayoutChildWindows(); }
  BandPopupState* PopupState() override { return bar_.host_.PopupState(); }
  platform::ui::Window* DialogOwner() override { return bar_.toolbar(); }
  void SendPopupBlockerNotice() override;
  void PostPopupBlockerNotice() override;
  void OpenSettingsSheet(int page) override { bar_.SettingsCommand(page); }

 private:
  CSearchBar& bar_;
};
