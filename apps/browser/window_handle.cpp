/*
 * Converts between the two handle types by number alone, through uintptr_t, and finds the widget
 * by asking FindWindow for the window, so a number that matches no window gives null.
 */
#include "apps/browser/window_handle.h"

#include <cstdint>

#include "platform/ui/window.h"

namespace ostrin_browser {

platform::browser::WindowHandle HandleOf(platform::ui::WindowHandle window) {
  return static_cast<platform::browser::WindowHandle>(static_cast<std::uintptr_t>(window));
}

QWidget* WidgetOf(platform::browser::WindowHandle handle) {
  const auto ui_handle =
      static_cast<platform::ui::WindowHandle>(static_cast<std::uintptr_t>(handle));
  platform::ui::Window* window = platform::ui::FindWindow(ui_handle);
  return window ? window->widget() : nullptr;
}

}  // namespace ostrin_browser
