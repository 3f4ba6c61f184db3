/*
 * Presents one node of the parsed tree as an element object. Tag, parent and attribute reads go
 * straight to the node and fail once the page has been left. Click sinks are stored in the shared
 * DomState under the node, so every wrapper of that node sees the same list.
 */
#include "platform/browser/fake/fake_element.h"

#include <algorithm>

#include "platform/base/text.h"
#include "platform/browser/make_as.h"

namespace platform::browser::fake {

com::HRESULT FakeElement::GetTagName(std::string* tag) {
  if (!tag) return com::E_POINTER;
  if (!dom_->alive) return com::E_FAIL;
  *tag = TagOf(node_);
  return com::S_OK;
}

com::HRESULT FakeElement::GetParentElement(com::ComPtr<HtmlElement>* parent) {
  if (!parent) return com::E_POINTER;
  *parent = nullptr;
  if (!dom_->alive) return com::E_FAIL;
  xmlNode* up = node_->parent;
  // The root element's parent is the document node, not an element, so climbing ends here with
  // null and S_FALSE.
  if (!up || up->type != XML_ELEMENT_NODE) return com::S_FALSE;
  *parent = MakeAs<HtmlElement, FakeElement>(dom_, up);
  return com::S_OK;
}

com::HRESULT FakeElement::GetAttribute(std::string_view name, std::string* value) {
  if (!value) return com::E_POINTER;
  if (!dom_->alive) return com::E_FAIL;
  bool present = false;
  *value = AttributeOf(node_, name, &present);
  // S_FALSE marks a missing attribute, while one that is present but empty gives "" with S_OK.
  return present ? com::S_OK : com::S_FALSE;
}

com::HRESULT FakeElement::GetId(std::string* id) {
  if (!id) return com::E_POINTER;
  if (!dom_->alive) return com::E_FAIL;
  *id = AttributeOf(node_, "id");
  return com::S_OK;
}

// Only "onclick", in any casing, is accepted; another event name returns S_OK with attached false,
// so callers must check the flag. Attaching the same sink twice stores it twice.
com::HRESULT FakeElement::AttachEvent(std::string_view event_name, HtmlEventSink* sink,
                                      bool* attached) {
  if (!sink || !attached) return com::E_POINTER;
  *attached = false;
  if (!dom_->alive) return com::E_FAIL;
  if (!EqualsIgnoreCase(event_name, "onclick")) return com::S_OK;
  dom_->click_sinks()[node_].emplace_back(sink);
  *attached = true;
  return com::S_OK;
}

com::HRESULT FakeElement::DetachEvent(std::string_view event_name, HtmlEventSink* sink) {
  if (!sink) return com::E_POINTER;
  if (!EqualsIgnoreCase(event_name, "onclick")) return com::E_INVALIDARG;
  auto& sinks = dom_->click_sinks()[node_];
  auto it =
      std::find_if(sinks.begin(), sinks.end(), [&](const auto& s) { return s.get() == sink; });
  if (it == sinks.end()) return com::E_INVALIDARG;
  // Removes a single entry, so a sink attached twice needs two detaches.
  sinks.erase(it);
  return com::S_OK;
}

}  // namespace platform::browser::fake
