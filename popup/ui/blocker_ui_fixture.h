#pragma once

// A toolbar window's side of the blocker for tests: a real toolbar control holding button 514, a
// real menu holding the two blocker items, and a record of the notices, layouts and sheets the
// code asked the window for. Options and lists live in the band fixture's sandbox.

#include <memory>
#include <string>
#include <vector>

#include "config/options.h"
#include "platform/ui/menu.h"
#include "platform/ui/test_support.h"
#include "platform/ui/toolbar.h"
#include "popup/band_fixture.h"
#include "popup/ui/popup_blocker_button.h"
#include "popup/ui/popup_blocker_toolbar.h"

namespace popup_ui_testing {

class TestToolbar : public PopupBlockerToolbar {
 public:
  TestToolbar() : frame_(platform::ui::test::MakeFrame()) {
    namespace ui = platform::ui;
    ui::WindowSpec spec;
    spec.parent = ui::FindWindow(frame_.handle());
    spec.rect = {0, 0, 400, 30};
    bar_ = ui::Toolbar::Create(spec);
    ui::ToolbarButton button;
    button.command = kPopupBlockerButton;
    button.image = {3, kBlockerImageEnabled};
    button.style = ui::button_style::kCheck | ui::button_style::kShowText;
    bar_->AddButtons({&button, 1});
    menu_ = ui::Menu::CreatePopup();
    menu_->AppendItem(blocker_command::kToggleSite, "site");
    menu_->AppendItem(blocker_command::kToggleEnabled, "blocker");
  }

  platform::ui::Toolbar* ButtonBar() override { return bar_; }
  platform::ui::Menu* MenuHolding(int command) override {
    return menu_->Contains(command) ? menu_.get() : nullptr;
  }
  void RecomputeLayout() override { ++layouts; }
  BandPopupState* PopupState() override { return band; }
  platform::ui::Window* DialogOwner() override { return platform::ui::FindWindow(frame_.handle()); }
  void SendPopupBlockerNotice() override { ++notices_sent; }
  void PostPopupBlockerNotice() override { ++notices_posted; }
  void OpenSettingsSheet(int page) override { sheets_opened.push_back(page); }

  platform::ui::ToolbarButton Button() const { return *bar_->ButtonByCommand(kPopupBlockerButton); }
  const platform::ui::MenuItem& Item(int command) const { return *menu_->FindItem(command); }

  BandPopupState* band = nullptr;
  int layouts = 0;
  int notices_sent = 0;
  int notices_posted = 0;
  std::vector<int> sheets_opened;

 private:
  platform::ui::test::ScopedWindow frame_;
  platform::ui::Toolbar* bar_ = nullptr;
  std::unique_ptr<platform::ui::Menu> menu_;
};

// The band on the fake browser (BandFixture) with the window side above and options of its own.
class BlockerUiFixture : public popup_testing::BandFixture {
 protected:
  void SetUp() override {
    BandFixture::SetUp();
    toolbar_.band = &band_;
  }

  PopupBlockerContext Context() {
    return {toolbar_, options_, lists_,
            [this](const std::string& path) { sounds_played_.push_back(path); }};
  }
  void SetOption(bool Options::*option, bool value) {
    options_.Update([&](Options& values) { values.*option = value; });
  }
  // The options as another instance would read them from the registry.
  Options StoredOptions() {
    UserOptions stored;
    stored.Load();
    return stored.Snapshot();
  }

  TestToolbar toolbar_;
  UserOptions options_;
  std::vector<std::string> sounds_played_;
};

}  // namespace popup_ui_testing
