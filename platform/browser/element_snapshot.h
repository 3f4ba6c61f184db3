#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/browser/html_element.h"
#include "platform/browser/html_event.h"
#include "platform/com/object.h"

namespace platform::browser {

// What an event captured of one element.
struct ElementFacts {
  std::string tag;  // upper case
  std::vector<std::pair<std::string, std::string>> attributes;
};

// An input event as captured by the page (or the fake): the source element and its ancestors,
// nearest first.
struct EventFacts {
  std::string type;  // "mousedown", "mousemove", "click"
  std::int32_t button = 0;
  bool ctrl = false;
  bool shift = false;
  std::vector<ElementFacts> path;
};

// An element of an EventFacts path; answers from the facts only (see HtmlEventObject).
class SnapshotElement : public com::Object<HtmlElement> {
 public:
  // `index` into `path`; the parent is index + 1.
  SnapshotElement(std::shared_ptr<const std::vector<ElementFacts>> path, std::size_t index);

  com::HRESULT GetTagName(std::string* tag) override;
  com::HRESULT GetParentElement(com::ComPtr<HtmlElement>* parent) override;
  com::HRESULT GetAttribute(std::string_view name, std::string* value) override;
  com::HRESULT GetId(std::string* id) override;
  com::HRESULT AttachEvent(std::string_view event_name, HtmlEventSink* sink,
                           bool* attached) override;
  com::HRESULT DetachEvent(std::string_view event_name, HtmlEventSink* sink) override;

 private:
  std::shared_ptr<const std::vector<ElementFacts>> path_;
  std::size_t index_ = 0;
};

class EventObject : public com::Object<HtmlEventObject> {
 public:
  explicit EventObject(EventFacts facts);

  com::HRESULT GetType(std::string* type) override;
  com::HRESULT GetButton(std::int32_t* button) override;
  com::HRESULT GetSrcElement(com::ComPtr<HtmlElement>* element) override;
  com::HRESULT GetCtrlKey(bool* down) override;
  com::HRESULT GetShiftKey(bool* down) override;

 private:
  EventFacts facts_;
  std::shared_ptr<const std::vector<ElementFacts>> path_;
};

}  // namespace platform::browser
