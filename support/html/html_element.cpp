#include "support/html/html_element.h"

#include <utility>

namespace com = platform::com;

cHtmlElement::cHtmlElement(com::ComPtr<platform::browser::HtmlElement> element, cHtmlObject* owner,
                           std::string name)
    : cHtmlObject(owner), element_(std::move(element)), name_(std::move(name)) {}

cHtmlElement::~cHtmlElement() {
  DetachEvent();
}

bool cHtmlElement::Advise(cHtmlEvent& sink) {
  if (!element_) return false;
  bool attached = false;
  const com::HRESULT hr = element_->AttachEvent(sink.name(), sink.sink(), &attached);
  return com::Succeeded(hr) && attached;
}

bool cHtmlElement::Unadvise(cHtmlEvent& sink) {
  if (!element_) return false;
  return com::Succeeded(element_->DetachEvent(sink.name(), sink.sink()));
}

std::string cHtmlElement::Id() const {
  std::string id;
  if (!element_ || com::Failed(element_->GetId(&id))) return {};
  return id;
}
