/*
 * Turns a page's request for a place and size into the geometry of its window.
 * ApplyRequestedGeometry measures the live window and screen, and FitRequestedGeometry does the
 * arithmetic on plain rectangles, so it needs no window.
 */
#include "apps/browser/window_geometry.h"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace ostrin_browser {

QRect FitRequestedGeometry(const QRect& page_area, const QMargins& chrome, const QRect& screen,
                           const QRect& current) {
  QSize size = current.size();
  if (page_area.width() > 0 && page_area.height() > 0) {
    size = QSize(std::max(page_area.width(), kSmallestPageArea),
                 std::max(page_area.height(), kSmallestPageArea)) +
           QSize(chrome.left() + chrome.right(), chrome.top() + chrome.bottom());
  }
  size = size.boundedTo(screen.size());
  // The window's top left goes where the page asked, then back onto the screen.
  QPoint origin = page_area.topLeft();
  // The size is bounded first, so the upper limit can't drop below the lower one, as std::clamp
  // requires. On a screen from 0 to 1920, a window 400 wide asked to x = 1800 lands at 1520.
  origin.setX(std::clamp(origin.x(), screen.left(), screen.left() + screen.width() - size.width()));
  origin.setY(std::clamp(origin.y(), screen.top(), screen.top() + screen.height() - size.height()));
  return QRect(origin, size);
}

void ApplyRequestedGeometry(QWidget& window, const QWidget& page, const QRect& page_area) {
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect frame = window.geometry();
  const QRect inner(page.mapTo(&window, QPoint(0, 0)), page.size());
  // QRect::right() is left + width - 1, hence the extra 1: a page 790 wide at 0 in a window of 800
  // leaves 800 - 789 - 1 = 10.
  const QMargins chrome(inner.left(), inner.top(), frame.width() - inner.right() - 1,
                        frame.height() - inner.bottom() - 1);
  window.setGeometry(FitRequestedGeometry(page_area, chrome, screen->availableGeometry(), frame));
}

}  // namespace ostrin_browser
