#pragma once

#include <optional>
#include <string>

#include "platform/ui/dialog.h"
#include "platform/ui/window.h"

// The offer to add the feed the browser shows: Yes (1), No (2), "More info on content feeds"
// (279); the "Don't offer to add content again" box (280) is handed back whatever the answer.
// Threads: the GUI thread.
class CDiscoveredFeedDlg : public platform::ui::WindowHandler {
 public:
  static constexpr int kTitleText = 278;
  static constexpr int kMoreInfoButton = 279;
  static constexpr int kDontOfferAgainBox = 280;

  struct Outcome {
    int result = platform::ui::kIdCancel;
    bool dont_offer_again = false;
  };
  // `title` is shown as written (the caller shortens it).
  static Outcome Run(platform::ui::Window* owner, const std::string& title);

  std::optional<platform::ui::MessageResult> HandleMessage(
      platform::ui::Window& window, const platform::ui::Message& message) override;

 private:
  explicit CDiscoveredFeedDlg(const std::string& title) : title_(title) {}
  void ReadBox(platform::ui::Dialog& dialog);

  const std::string& title_;
  bool dont_offer_again_ = false;
};
