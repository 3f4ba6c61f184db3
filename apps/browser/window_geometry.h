#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

namespace ostrin_browser {

// The window's place and size for a page's request: `page_area` is where the page wants its
// page area (the top left in screen coordinates and the size, as window.open's left, top, width
// and height give them); `chrome` is what the window adds around its page area (bars, bands).
// The page area gets the size asked for as far as the window then fits into `screen` (the
// screen's available area), at least kSmallestPageArea; the window is moved into `screen` where
// it would stick out. A request without a size keeps `current`'s size.
QRect FitRequestedGeometry(const QRect& page_area, const QMargins& chrome, const QRect& screen,
                           const QRect& current);

// The smallest page area a page may ask for.
inline constexpr int kSmallestPageArea = 100;

// Places `window` for its page's request, on the screen it is on; `page` is its page area.
void ApplyRequestedGeometry(QWidget& window, const QWidget& page, const QRect& page_area);

}  // namespace ostrin_browser
