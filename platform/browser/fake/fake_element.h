/*
 * Pairs a raw libxml2 node with a shared reference to the state of the document it belongs to, and
 * offers the two together as an HtmlElement.
 */
#pragma once

#include <libxml/tree.h>

#include <memory>

#include "platform/browser/fake/fake_dom.h"
#include "platform/browser/html_element.h"
#include "platform/com/object.h"

namespace platform::browser::fake {

// A live element of a fake document.
class FakeElement : public com::Object<HtmlElement> {
 public:
  FakeElement(std::shared_ptr<DomState> dom, xmlNode* node) : dom_(std::move(dom)), node_(node) {}

  com::HRESULT GetTagName(std::string* tag) override;
  com::HRESULT GetParentElement(com::ComPtr<HtmlElement>* parent) override;
  com::HRESULT GetAttribute(std::string_view name, std::string* value) override;
  com::HRESULT GetId(std::string* id) override;
  com::HRESULT AttachEvent(std::string_view event_name, HtmlEventSink* sink,
                           bool* attached) override;
  com::HRESULT DetachEvent(std::string_view event_name, HtmlEventSink* sink) override;

 private:
  std::shared_ptr<DomState> dom_;
  // A plain pointer without ownership: destroying the element leaves the node alone, and holding
  // the element does not by itself keep the node allocated.
  xmlNode* node_ = nullptr;
};

}  // namespace platform::browser::fake
