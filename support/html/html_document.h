#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/browser/html_document.h"
#include "platform/browser/web_browser.h"
#include "platform/com/com_ptr.h"
#include "support/html/html_element.h"
#include "support/html/html_object.h"

// A wrapper of the document a browser shows at the moment it is made. A document belongs to
// one load: after the browser navigates on, the wrapper's calls fail quietly (ElementById finds
// nothing, Url is empty).
//
// Subscribing the document itself (Advise) gets its mouse events; clicks come through the
// element wrappers it hands out, whose owner it is. Threads: the browser window's thread.
class cHtmlDocument : public cHtmlObject {
 public:
  // `browser` may be null or show no document: the wrapper then holds none.
  explicit cHtmlDocument(platform::browser::WebBrowser* browser);

  bool Advise(cHtmlEvent& sink) override;
  bool Unadvise(cHtmlEvent& sink) override;

  // A new wrapper of the element with `id`, owned by this document, or null when the page has
  // none (then no wrapper is made).
  platform::com::ComPtr<cHtmlElement> ElementById(std::string_view id);

  // The document's address; empty when there is no document or it is gone.
  std::string Url() const;
  platform::browser::HtmlDocument* document() const { return document_.get(); }

 protected:
  // Detaches, then lets the document go.
  ~cHtmlDocument() override;

 private:
  platform::com::ComPtr<platform::browser::HtmlDocument> document_;
  std::uint32_t cookie_ = 0;
};
