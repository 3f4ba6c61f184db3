/*
 * Answers questions about an input event from facts copied when it was captured, without touching
 * the page. EventObject puts the captured path into a shared constant vector and hands out
 * SnapshotElement objects, which are just an index into it. Walking to a parent makes a new object
 * at the next index, so the elements share the vector and stay usable after the event object is
 * gone.
 */
#include "platform/browser/element_snapshot.h"

#include <memory>

#include "platform/base/text.h"
#include "platform/browser/make_as.h"

namespace platform::browser {

// `index` must be below the path's size; the getters use it unchecked.
SnapshotElement::SnapshotElement(std::shared_ptr<const std::vector<ElementFacts>> path,
                                 std::size_t index)
    : path_(std::move(path)), index_(index) {}

com::HRESULT SnapshotElement::GetTagName(std::string* tag) {
  if (!tag) return com::E_POINTER;
  *tag = (*path_)[index_].tag;
  return com::S_OK;
}

com::HRESULT SnapshotElement::GetParentElement(com::ComPtr<HtmlElement>* parent) {
  if (!parent) return com::E_POINTER;
  *parent = nullptr;
  // With a path of SPAN, A, BODY, index 1 yields BODY, while index 2 is the last one and yields
  // null with S_FALSE.
  if (index_ + 1 >= path_->size()) return com::S_FALSE;
  *parent = MakeAs<HtmlElement, SnapshotElement>(path_, index_ + 1);
  return com::S_OK;
}

com::HRESULT SnapshotElement::GetAttribute(std::string_view name, std::string* value) {
  if (!value) return com::E_POINTER;
  // Cleared first, so a missing attribute reads as empty; only S_FALSE tells it from one that is
  // present but empty.
  value->clear();
  for (const auto& [key, text] : (*path_)[index_].attributes) {
    if (EqualsIgnoreCase(key, name)) {
      *value = text;
      return com::S_OK;
    }
  }
  return com::S_FALSE;
}

com::HRESULT SnapshotElement::GetId(std::string* id) {
  if (!id) return com::E_POINTER;
  (void)GetAttribute("id", id);
  // An element without an id is no error here: the result is S_OK and an empty string.
  return com::S_OK;
}

com::HRESULT SnapshotElement::AttachEvent(std::string_view, HtmlEventSink*, bool* attached) {
  if (attached) *attached = false;
  return com::E_NOTIMPL;
}

com::HRESULT SnapshotElement::DetachEvent(std::string_view, HtmlEventSink*) {
  return com::E_NOTIMPL;
}

EventObject::EventObject(EventFacts facts)
    : facts_(std::move(facts)),
      path_(std::make_shared<const std::vector<ElementFacts>>(facts_.path)) {}

com::HRESULT EventObject::GetType(std::string* type) {
  if (!type) return com::E_POINTER;
  *type = facts_.type;
  return com::S_OK;
}

com::HRESULT EventObject::GetButton(std::int32_t* button) {
  if (!button) return com::E_POINTER;
  *button = facts_.button;
  return com::S_OK;
}

com::HRESULT EventObject::GetSrcElement(com::ComPtr<HtmlElement>* element) {
  if (!element) return com::E_POINTER;
  *element = nullptr;
  if (path_->empty()) return com::S_FALSE;
  *element = MakeAs<HtmlElement, SnapshotElement>(path_, 0);
  return com::S_OK;
}

com::HRESULT EventObject::GetCtrlKey(bool* down) {
  if (!down) return com::E_POINTER;
  *down = facts_.ctrl;
  return com::S_OK;
}

com::HRESULT EventObject::GetShiftKey(bool* down) {
  if (!down) return com::E_POINTER;
  *down = facts_.shift;
  return com::S_OK;
}

}  // namespace platform::browser
