#include "band/reflector_wnd.h"

#include "toolbar/search_bar.h"

std::optional<platform::ui::MessageResult> CReflectorWnd::HandleMessage(
    platform::ui::Window& window, const platform::ui::Message& message) {
  (void)window;
  // Only what the toolbar's controls send their parent is the toolbar window's; the reflector's
  // own size, focus and destruction messages would mislead it.
  if (message.id != platform::ui::msg::kCommand && message.id != platform::ui::msg::kNotify) {
    return std::nullopt;
  }
  platform::ui::Window* toolbar = platform::ui::FindWindow(search_bar_.handle());
  if (!toolbar) return std::nullopt;
  return search_bar_.HandleMessage(*toolbar, message);
}
