#pragma once

#include <memory>

#include "platform/browser/html_element.h"
#include "platform/browser/webengine/document_state.h"
#include "platform/com/object.h"

namespace platform::browser::webengine {

// A live element, known to the frame script by a handle.
class WebEngineElement : public com::Object<HtmlElement> {
 public:
  WebEngineElement(std::shared_ptr<DocumentState> document, int handle)
      : document_(std::move(document)), handle_(handle) {}

  // An element object for a handle the frame script answered (null for handle 0).
  static com::ComPtr<HtmlElement> ForHandle(const std::shared_ptr<DocumentState>& document,
                                            const QVariant& handle);

  com::HRESULT GetTagName(std::string* tag) override;
  com::HRESULT GetParentElement(com::ComPtr<HtmlElement>* parent) override;
  com::HRESULT GetAttribute(std::string_view name, std::string* value) override;
  com::HRESULT GetId(std::string* id) override;
  com::HRESULT AttachEvent(std::string_view event_name, HtmlEventSink* sink,
                           bool* attached) override;
  com::HRESULT DetachEvent(std::string_view event_name, HtmlEventSink* sink) override;

 private:
  com::HRESULT Call(const char* name, QVariantList args, QVariant* value);

  std::shared_ptr<DocumentState> document_;
  int handle_ = 0;
};

}  // namespace platform::browser::webengine
