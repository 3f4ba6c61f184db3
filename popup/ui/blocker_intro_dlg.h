#pragma once

#include <optional>
#include <string>

#include "platform/ui/dialog_template.h"
#include "platform/ui/window.h"

// The introduction shown once, at the first popup ever blocked: what the alerts mean and how to
// let popups through. GUI thread.
class CBlockerIntroDlg : public platform::ui::WindowHandler {
 public:
  // Icon files for the pictures beside the two sections (216: the alerts, 217: allowing popups);
  // a file that does not load leaves its place empty.
  struct Pictures {
    std::string alerts;
    std::string allowing;
    // The brand's blocked and allowed button icons (popupblockedicon, popupallowedicon).
    static Pictures ForProcess();
  };

  explicit CBlockerIntroDlg(Pictures pictures) : pictures_(std::move(pictures)) {}

  // Runs the dialog modally, owned by `owner` (may be null) and centred on it; answers how it
  // ended (kIdOk, or kIdCancel for Escape).
  static int Run(platform::ui::Window* owner, Pictures pictures = Pictures::ForProcess());
  static platform::ui::DialogTemplate Template();

  std::optional<platform::ui::MessageResult> HandleMessage(
      platform::ui::Window& window, const platform::ui::Message& message) override;

 private:
  Pictures pictures_;
};
