/*
 * Declares the document and window views of one loaded page. Neither holds page data: both share
 * ownership of a DomState, and each can produce the other from it, so they may be created and
 * dropped freely.
 */
#pragma once

#include <memory>

#include "platform/browser/fake/fake_dom.h"
#include "platform/browser/html_document.h"
#include "platform/com/object.h"

namespace platform::browser::fake {

// Several instances may exist for one load; selection and subscriptions live in the shared state,
// so they outlast any single instance.
class FakeDocument : public com::Object<HtmlDocument> {
 public:
  explicit FakeDocument(std::shared_ptr<DomState> dom) : dom_(std::move(dom)) {}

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
  // Keeps the parsed tree in memory after a navigation, so a late call can still read the alive
  // flag and fail properly.
  std::shared_ptr<DomState> dom_;
};

// Its event sinks are kept apart from the document's, so a cookie from one must not be passed to
// the other.
class FakeWindow : public com::Object<HtmlWindow> {
 public:
  explicit FakeWindow(std::shared_ptr<DomState> dom) : dom_(std::move(dom)) {}

  com::HRESULT GetDocument(com::ComPtr<HtmlDocument>* document) override;
  com::HRESULT Advise(HtmlEventSink* sink, std::uint32_t* cookie) override;
  com::HRESULT Unadvise(std::uint32_t cookie) override;

 private:
  std::shared_ptr<DomState> dom_;
};

}  // namespace platform::browser::fake
