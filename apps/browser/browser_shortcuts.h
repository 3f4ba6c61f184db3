#pragma once

class QKeyEvent;

namespace ostrin_browser {

class BrowserApplication;
class BrowserWindow;

// The browser's own keys, for a key press that reached a widget of `window` (a band with the
// focus has had it first, through its TranslateAcceleratorIO, and left it):
//
//   Ctrl+L, Alt+D      the address bar, its text selected
//   F6, Shift+F6       the focus round: address bar -> bands -> page -> address bar
//   F5, Ctrl+R         reload               Esc (while loading)   stop
//   Alt+Left/Right     back / forward       Ctrl+N, Ctrl+W, Ctrl+Q  new window, close, quit
//   Ctrl+F, F3, Shift+F3  the find bar, next / previous match
//   Ctrl+E             the search pane      Ctrl+plus/minus/0  zoom in / out / back to 100 %
//
// True when the key was one of them and has been carried out; the key is then dropped.
bool RunBrowserShortcut(BrowserWindow& window, BrowserApplication& app, const QKeyEvent& key);

}  // namespace ostrin_browser
