#pragma once

#include <optional>

#include "platform/ui/window.h"

class CSearchBar;

// The hidden owner of the toolbar window. The host moves the toolbar window into its own band
// container, but the toolbar's controls keep sending their notifications to the window they were
// created in; this window hands each of them, unchanged, to the toolbar window's message
// handling (commands and notifications: what controls send their parent). It handles nothing
// itself. GUI thread; it must outlive its window (or be removed
// from it) like every handler.
class CReflectorWnd : public platform::ui::WindowHandler {
 public:
  explicit CReflectorWnd(CSearchBar& search_bar) : search_bar_(search_bar) {}

  std::optional<platform::ui::MessageResult> HandleMessage(
      platform::ui::Window& window, const platform::ui::Message& message) override;

 private:
  CSearchBar& search_bar_;
};
