#pragma once

#include <QWidget>

#include "platform/browser/browser_types.h"

namespace ostrin_browser {

// Window handles of the band contract for Qt widgets of this process. A handle is the widget's
// identity; WidgetOf checks it against the widgets that exist, so that a stale or made-up handle
// from a module gives null instead of a dangling pointer. GUI thread only.
platform::browser::WindowHandle HandleOf(QWidget* widget);
QWidget* WidgetOf(platform::browser::WindowHandle handle);

}  // namespace ostrin_browser
