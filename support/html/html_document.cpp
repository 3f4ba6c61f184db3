#include "support/html/html_document.h"

#include <string>
#include <utility>

namespace com = platform::com;

cHtmlDocument::cHtmlDocument(platform::browser::WebBrowser* browser) : cHtmlObject(nullptr) {
  if (browser != nullptr && com::Failed(browser->GetDocument(&document_))) document_ = nullptr;
}

cHtmlDocument::~cHtmlDocument() {
  DetachEvent();
}

bool cHtmlDocument::Advise(cHtmlEvent& sink) {
  if (!document_ || cookie_ != 0) return false;
  std::uint32_t cookie = 0;
  if (com::Failed(document_->Advise(sink.sink(), &cookie)) || cookie == 0) return false;
  cookie_ = cookie;
  return true;
}

bool cHtmlDocument::Unadvise(cHtmlEvent& sink) {
  (void)sink;
  if (!document_ || cookie_ == 0) return false;
  const std::uint32_t cookie = cookie_;
  cookie_ = 0;
  return com::Succeeded(document_->Unadvise(cookie));
}

com::ComPtr<cHtmlElement> cHtmlDocument::ElementById(std::string_view id) {
  if (!document_) return nullptr;
  com::ComPtr<platform::browser::HtmlElement> element;
  if (com::Failed(document_->GetElementById(id, &element)) || !element) return nullptr;
  return com::ComPtr<cHtmlElement>(new cHtmlElement(std::move(element), this, std::string()));
}

std::string cHtmlDocument::Url() const {
  std::string url;
  if (!document_ || com::Failed(document_->GetURL(&url))) return {};
  return url;
}
