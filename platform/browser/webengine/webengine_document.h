/*
 * Declares the document and window objects, two thin views of one shared DocumentState. Each makes
 * the other on request from that state and keeps no pointer to it, so the two form no reference
 * cycle.
 */
#pragma once

#include <memory>

#include "platform/browser/html_document.h"
#include "platform/browser/webengine/document_state.h"
#include "platform/com/object.h"

namespace platform::browser::webengine {

// Keeps no page data of its own: the getters ask the page again each time, so an answer can change
// between calls.
class WebEngineDocument : public com::Object<HtmlDocument> {
 public:
  explicit WebEngineDocument(std::shared_ptr<DocumentState> state) : state_(std::move(state)) {}

  com::HRESULT GetURL(std::string* url) override;
  com::HRESULT GetTitle(std::string* title) override;
  com::HRESULT GetMimeType(std::string* description) override;
  com::HRESULT GetBody(com::ComPtr<HtmlElement>* body) override;
  com::HRESULT CreateTextRange(com::ComPtr<TextRange>* range) override;
  com::HRESULT GetSelection(com::ComPtr<TextRange>* range) override;
  com::HRESULT EmptySelection() override;
  com::HRESULT GetAll(std::vector<com::ComPtr<HtmlElement>>* elements) override;
  com::HRESULT GetElementById(std::string_view id, com::ComPtr<HtmlElement>* element) override;
  com::HRESULT GetParentWindow(com::ComPtr<HtmlWindow>* window) override;
  com::HRESULT Advise(HtmlEventSink* sink, std::uint32_t* cookie) override;
  com::HRESULT Unadvise(std::uint32_t cookie) override;

 private:
  // Sends one named request for this document's frame; fails with E_FAIL once the state is not
  // alive.
  com::HRESULT Call(const char* name, QVariantList args, QVariant* value);
  com::HRESULT Info(QVariantMap* info);

  // Shared ownership keeps the state valid for late callers; its alive flag, not its lifetime,
  // tells whether the page can still be asked.
  std::shared_ptr<DocumentState> state_;
};

// Needs no script calls, only the state's alive flag and its window sinks, which are separate from
// the document sinks.
class WebEngineWindow : public com::Object<HtmlWindow> {
 public:
  explicit WebEngineWindow(std::shared_ptr<DocumentState> state) : state_(std::move(state)) {}

  com::HRESULT GetDocument(com::ComPtr<HtmlDocument>* document) override;
  com::HRESULT Advise(HtmlEventSink* sink, std::uint32_t* cookie) override;
  com::HRESULT Unadvise(std::uint32_t cookie) override;

 private:
  std::shared_ptr<DocumentState> state_;
};

}  // namespace platform::browser::webengine
