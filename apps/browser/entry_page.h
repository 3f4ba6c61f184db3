#pragma once

#include <string>

namespace ostrin_browser {

class BrowserWindow;

// Opens a context-menu entry's page in `window`. The engine keeps local pages off the web, and
// an entry's page is often a local one that goes on to a web address (a search page that sends
// the selection to its service). The registry entry vouches for that one file, so the window's
// page may reach the web while it shows that file; the leave ends, for good, as soon as the
// page shows any other address. Other local pages, in this window or any other, stay held.
// A web address opens as any other.
void OpenEntryPage(BrowserWindow& window, const std::string& address);

}  // namespace ostrin_browser
