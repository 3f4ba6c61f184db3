#pragma once

#include <optional>

#include "platform/ui/dialog.h"

// Control ids of the About box.
namespace about_box {
inline constexpr int kName = 217;
inline constexpr int kVersion = 218;
inline constexpr int kBuild = 219;
}  // namespace about_box

// The About box: the toolbar's name, its version and its build stamp (strings 4097, 4096, 4102).
// GUI thread.
class CAboutDlg : public platform::ui::WindowHandler {
 public:
  // Template 512, with the brand's names and the version filled in.
  static platform::ui::DialogTemplate Template();
  // Shows the box modally, centred on `owner` (may be null), until OK (answers kIdOk) or Escape
  // (kIdCancel).
  int DoModal(platform::ui::Window* owner);

  std::optional<platform::ui::MessageResult> HandleMessage(
      platform::ui::Window& window, const platform::ui::Message& message) override;
};
