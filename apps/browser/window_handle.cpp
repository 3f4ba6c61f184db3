#include "apps/browser/window_handle.h"

#include <cstdint>

#include <QApplication>

namespace ostrin_browser {

platform::browser::WindowHandle HandleOf(QWidget* widget) {
  return static_cast<platform::browser::WindowHandle>(reinterpret_cast<std::uintptr_t>(widget));
}

QWidget* WidgetOf(platform::browser::WindowHandle handle) {
  if (handle == platform::browser::WindowHandle::kNone) return nullptr;
  for (QWidget* widget : QApplication::allWidgets()) {
    if (HandleOf(widget) == handle) return widget;
  }
  return nullptr;
}

}  // namespace ostrin_browser
