#pragma once

#include <cstdint>

#include "platform/browser/html_document.h"
#include "platform/browser/web_browser.h"
#include "platform/com/com_ptr.h"

// One loaded document (top page or frame) whose sinks a band attached: the frame's browser
// object and the two connections, 0 meaning not attached. The entry also keeps the document and
// window it connected to, so that detaching reaches exactly those even after the frame has moved
// on to another document (a cookie means nothing to any other document).
struct FrameSinkEntry {
  platform::com::ComPtr<platform::browser::WebBrowser> frame;
  std::uint32_t document_cookie = 0;
  std::uint32_t window_cookie = 0;
  platform::com::ComPtr<platform::browser::HtmlDocument> document;
  platform::com::ComPtr<platform::browser::HtmlWindow> window;
};
