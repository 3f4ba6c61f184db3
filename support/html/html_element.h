#pragma once

#include <string>

#include "platform/browser/html_element.h"
#include "platform/com/com_ptr.h"
#include "support/html/html_object.h"

// A wrapper of one element of a page, subscribing to its events through the element's own
// attach call (the page's "onclick" is the one the browser offers).
//
// Errors: a browser call that fails leaves the wrapper without what it asked for (no listener,
// an empty id); nothing is thrown.
class cHtmlElement : public cHtmlObject {
 public:
  // `element` may be null (a wrapper of nothing); `owner` receives what this wrapper does not
  // handle itself. `name` is empty for elements found by id.
  cHtmlElement(platform::com::ComPtr<platform::browser::HtmlElement> element, cHtmlObject* owner,
               std::string name);

  bool Advise(cHtmlEvent& sink) override;
  bool Unadvise(cHtmlEvent& sink) override;

  // The element's id; empty when the element is gone or has none.
  std::string Id() const;
  const std::string& name() const { return name_; }
  platform::browser::HtmlElement* element() const { return element_.get(); }

 protected:
  // Detaches, then lets the element go.
  ~cHtmlElement() override;

 private:
  platform::com::ComPtr<platform::browser::HtmlElement> element_;
  std::string name_;
};
