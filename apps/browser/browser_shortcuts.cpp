/*
 * Decides whether a key press is one of the browser's shortcuts and carries it out on the window
 * or the application. The key picks a case; the case checks the modifiers and the parts of the
 * window it needs, and returns false before doing anything if one does not fit, which leaves the
 * key to others. Zooming and the F6 focus round are worked out by helpers that read the present
 * state from the widgets, so nothing is remembered between two presses.
 */
#include "apps/browser/browser_shortcuts.h"

#include <algorithm>
#include <array>

#include <QApplication>
#include <QKeyEvent>
#include <QWebEngineView>

#include "apps/browser/browser_application.h"
#include "apps/browser/browser_settings.h"
#include "apps/browser/browser_window.h"
#include "apps/browser/find_bar.h"
#include "apps/browser/navigation_bar.h"
#include "apps/browser/search_pane.h"

namespace ostrin_browser {
namespace {

// The zoom steps of the page, in per cent of its natural size.
constexpr std::array<int, 13> kZoomSteps{25, 33, 50, 67, 75, 90, 100, 110, 125, 150, 175, 200, 300};

// A direction above 0 zooms in, below 0 zooms out, and 0 leaves `next` at 100.
void Zoom(QWebEngineView& view, int direction) {
  // Rounded, not cut off, so that a factor held as slightly less than 1.1 still counts as 110 and
  // the next step is 125, not 110 again.
  const int now = static_cast<int>(view.zoomFactor() * 100 + 0.5);
  int next = 100;
  if (direction > 0) {
    // The first step greater than the present one: 100 gives 110, and so does 105. At 300 there is
    // none and the zoom stays.
    const auto it = std::upper_bound(kZoomSteps.begin(), kZoomSteps.end(), now);
    next = it == kZoomSteps.end() ? kZoomSteps.back() : *it;
  } else if (direction < 0) {
    // The first step not below the present one, then one back: 100 gives 90, and 105, which finds
    // 110, gives 100.
    const auto it = std::lower_bound(kZoomSteps.begin(), kZoomSteps.end(), now);
    next = it == kZoomSteps.begin() ? kZoomSteps.front() : *(it - 1);
  }
  view.setZoomFactor(next / 100.0);
}

enum class FocusStop { kAddressBar, kBands, kPage };

// Whatever is neither the address bar nor inside the bands counts as the page, also the find bar
// or no focus at all. F6 therefore goes from there to the address bar.
FocusStop CurrentStop(BrowserWindow& window) {
  QWidget* focus = QApplication::focusWidget();
  if (focus == window.address_bar()) return FocusStop::kAddressBar;
  if (focus && window.bands() && window.bands()->isAncestorOf(focus)) return FocusStop::kBands;
  return FocusStop::kPage;
}

void FocusAddressBar(BrowserWindow& window) {
  window.address_bar()->setFocus(Qt::ShortcutFocusReason);
  window.address_bar()->selectAll();
}

// One step of the focus round; a stop with nothing to take the focus (no band) is passed.
void CycleFocus(BrowserWindow& window, bool backward) {
  constexpr std::array<FocusStop, 3> kRound{FocusStop::kAddressBar, FocusStop::kBands,
                                            FocusStop::kPage};
  const auto at = std::find(kRound.begin(), kRound.end(), CurrentStop(window)) - kRound.begin();
  for (int step = 1; step <= 3; ++step) {
    // Going back adds 3 - step instead of subtracting, which keeps the index from turning
    // negative: from the page (2), one step back is (2 + 2) % 3 = 1, the bands, and one step
    // forward is (2 + 1) % 3 = 0, the address bar. The third step is the starting stop itself.
    const FocusStop next = kRound[(at + (backward ? 3 - step : step)) % 3];
    switch (next) {
      case FocusStop::kAddressBar:
        return FocusAddressBar(window);
      case FocusStop::kBands:
        // False means that no band took the focus, and the loop moves on to the next stop.
        if (window.bands() && window.bands()->ActivateFirstBand()) return;
        break;
      case FocusStop::kPage:
        if (window.view()) return window.view()->setFocus(Qt::ShortcutFocusReason);
        break;
    }
  }
}

}  // namespace

bool RunBrowserShortcut(BrowserWindow& window, BrowserApplication& app, const QKeyEvent& key) {
  if (key.type() != QEvent::KeyPress) return false;
  // Other flags, such as the keypad's, are masked out, as they would spoil the exact comparisons
  // below. Those are exact on purpose of the result: Ctrl+Shift+L is not Ctrl+L.
  const Qt::KeyboardModifiers mods =
      key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
  const bool ctrl = mods == Qt::ControlModifier;
  const bool alt = mods == Qt::AltModifier;
  const bool plain = mods == Qt::NoModifier;
  const bool shift = mods == Qt::ShiftModifier;
  QWebEngineView* view = window.view();
  NavigationBar* bar = window.navigation();
  switch (key.key()) {
    case Qt::Key_L:
      if (!ctrl) return false;
      FocusAddressBar(window);
      return true;
    case Qt::Key_D:
      if (!alt) return false;
      FocusAddressBar(window);
      return true;
    case Qt::Key_F6:
      if (!plain && !shift) return false;
      CycleFocus(window, shift);
      return true;
    case Qt::Key_F5:
      if (!plain || !view) return false;
      view->reload();
      return true;
    case Qt::Key_R:
      if (!ctrl || !view) return false;
      view->reload();
      return true;
    case Qt::Key_Escape:
      // Only a load to stop; otherwise the key is the page's (or the field's). In the find bar
      // it closes the bar.
      if (!plain || !bar || !bar->loading()) return false;
      if (window.find_bar() && QApplication::focusWidget() == window.find_bar()->field()) {
        return false;
      }
      bar->StopOrReload();
      return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
      if (!alt || !view) return false;
      key.key() == Qt::Key_Left ? view->back() : view->forward();
      return true;
    case Qt::Key_N: {
      if (!ctrl) return false;
      // Read at each press, so a changed start page applies to the next window.
      const std::string start = StartPage();
      app.OpenWindow(start.empty() ? std::string("about:blank") : start);
      return true;
    }
    case Qt::Key_W:
      if (!ctrl) return false;
      // closeEvent runs inside this call, so the window is already torn down when it returns;
      // nothing here may use it afterwards.
      window.close();
      return true;
    case Qt::Key_Q:
      if (!ctrl) return false;
      app.CloseAll();
      return true;
    case Qt::Key_F:
      if (!ctrl || !window.find_bar()) return false;
      window.find_bar()->Open();
      return true;
    case Qt::Key_F3:
      if ((!plain && !shift) || !window.find_bar()) return false;
      window.find_bar()->FindNext(shift);
      return true;
    case Qt::Key_E:
      if (!ctrl || !window.search_pane()) return false;
      window.ToggleSearchPane();
      return true;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
    case Qt::Key_Minus:
    case Qt::Key_0:
      // Plus needs Shift on many keyboards.
      if (!view || !(key.modifiers() & Qt::ControlModifier) || (key.modifiers() & Qt::AltModifier))
        return false;
      Zoom(*view, key.key() == Qt::Key_Minus ? -1 : key.key() == Qt::Key_0 ? 0 : 1);
      return true;
    default:
      return false;
  }
}

}  // namespace ostrin_browser
