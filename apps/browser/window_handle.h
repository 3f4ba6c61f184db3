#pragma once

#include <QWidget>

#include "platform/browser/browser_types.h"
#include "platform/ui/geometry.h"

namespace ostrin_browser {

// Window handles of the band and browser contracts are the window system's handles
// (platform/ui), so that a band can make its windows children of the window its site gives it,
// and the browser can place a band's window by its handle. GUI thread only.
platform::browser::WindowHandle HandleOf(platform::ui::WindowHandle window);
// The widget of the window a handle names; null for a handle that names no window (never did,
// or it is gone), so a stale or made-up handle from a module is never followed.
QWidget* WidgetOf(platform::browser::WindowHandle handle);

}  // namespace ostrin_browser
