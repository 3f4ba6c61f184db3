#pragma once

#include <optional>

#include "platform/ui/dialog_template.h"
#include "platform/ui/window.h"

// The introduction shown once, at the first popup ever blocked: what the alerts mean and how to
// let popups through. GUI thread.
class CBlockerIntroDlg : public platform::ui::WindowHandler {
 public:
  // Runs the dialog modally, owned by `owner` (may be null) and centred on it; answers how it
  // ended (kIdOk, or kIdCancel for Escape).
  static int Run(platform::ui::Window* owner);
  static platform::ui::DialogTemplate Template();

  std::optional<platform::ui::MessageResult> HandleMessage(
      platform::ui::Window& window, const platform::ui::Message& message) override;
};
