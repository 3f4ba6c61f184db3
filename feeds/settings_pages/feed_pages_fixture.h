#pragma once

// Runs one settings page in a sheet of its own offscreen, with the modal handler playing the
// person, on options and files in a sandbox.

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "config/options.h"
#include "platform/ui/button.h"
#include "platform/ui/modal_handler.h"
#include "platform/ui/property_sheet.h"
#include "platform/ui/testing/qt_application_environment.h"
#include "testing/sandbox.h"

namespace feed_pages_testing {

class FeedPageFixture : public ::testing::Test {
 protected:
  using Act = std::function<void(platform::ui::PropertySheet&, platform::ui::Dialog&)>;

  // Runs `page` alone in a sheet; `act` plays the person and presses a sheet button. Answers the
  // sheet's result (1 applied, 0 cancelled).
  int RunPage(platform::ui::PropertySheet::Page page, const Act& act) {
    handler_->sheet = [&](platform::ui::PropertySheet& sheet) {
      platform::ui::Dialog* dialog = sheet.PageWindow(0);
      ASSERT_NE(dialog, nullptr);
      act(sheet, *dialog);
    };
    platform::ui::PropertySheet sheet("Settings", platform::ui::PropertySheet::ApplyButton::kNone);
    sheet.AddPage(std::move(page));
    return sheet.Run(nullptr, 0);
  }
  static bool Press(platform::ui::PropertySheet& sheet,
                    platform::ui::PropertySheet::SheetButton button) {
    return sheet.PressButton(button);
  }
  static void Screenshot(platform::ui::PropertySheet& sheet, const std::string& name) {
    EXPECT_TRUE(platform::ui::RenderWindow(*sheet.window())
                    .SavePng(platform::ui::testing::ArtifactsDir() + "/" + name + ".png"));
  }
  static bool Checked(platform::ui::Dialog& dialog, int id) {
    auto* control = dialog.Control<platform::ui::Button>(id);
    if (auto* radio = dynamic_cast<platform::ui::RadioButton*>(control)) return radio->IsChecked();
    if (auto* check = dynamic_cast<platform::ui::CheckBox*>(control)) return check->IsChecked();
    ADD_FAILURE() << "no check box or radio button " << id;
    return false;
  }
  static bool Enabled(platform::ui::Dialog& dialog, int id) {
    auto* control = dialog.Control<platform::ui::Window>(id);
    if (control == nullptr) ADD_FAILURE() << "no control " << id;
    return control != nullptr && control->IsEnabled();
  }
  template <typename T>
  void Set(T Options::*option, T value) {
    options_.Update([&](Options& values) { values.*option = value; });
  }

  testing_support::Sandbox sandbox_;
  UserOptions options_;
  std::shared_ptr<platform::ui::ScriptedModalHandler> handler_ =
      std::make_shared<platform::ui::ScriptedModalHandler>();
  platform::ui::ScopedModalHandler scoped_handler_{handler_};
};

}  // namespace feed_pages_testing
