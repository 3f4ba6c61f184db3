/*
 * Implements the document and window objects as thin views over a shared DomState. Calls that
 * return page data check the out pointer and then whether the page is still loaded, read the
 * state, and wrap nodes or text positions in new element or range objects. Those wrappers receive
 * the same DomState, so a change made through one is seen by the others. Subscriptions go to
 * separate document and window sink lists in that state.
 */
#include "platform/browser/fake/fake_document.h"

#include "platform/browser/fake/fake_element.h"
#include "platform/browser/fake/fake_text_range.h"
#include "platform/browser/make_as.h"

namespace platform::browser::fake {

// The pointer is tested first, so a null argument gives E_POINTER even on a page that has been
// left. Both returns leave the caller's variable untouched. The do/while makes the macro a single
// statement, and it relies on a member called dom_.
#define OSTRIN_FAKE_CHECK(out)            \
  do {                                    \
    if (!(out)) return com::E_POINTER;    \
    if (!dom_->alive) return com::E_FAIL; \
  } while (false)

com::HRESULT FakeDocument::GetURL(std::string* url) {
  OSTRIN_FAKE_CHECK(url);
  *url = dom_->url();
  return com::S_OK;
}

com::HRESULT FakeDocument::GetTitle(std::string* title) {
  OSTRIN_FAKE_CHECK(title);
  *title = dom_->Title();
  return com::S_OK;
}

com::HRESULT FakeDocument::GetMimeType(std::string* description) {
  OSTRIN_FAKE_CHECK(description);
  *description = dom_->mime_description();
  return com::S_OK;
}

com::HRESULT FakeDocument::GetBody(com::ComPtr<HtmlElement>* body) {
  OSTRIN_FAKE_CHECK(body);
  // Null when there is no tree or no body element; the caller then gets a null pointer with
  // S_FALSE.
  xmlNode* node = dom_->Body();
  *body = node ? MakeAs<HtmlElement, FakeElement>(dom_, node) : nullptr;
  return node ? com::S_OK : com::S_FALSE;
}

com::HRESULT FakeDocument::CreateTextRange(com::ComPtr<TextRange>* range) {
  OSTRIN_FAKE_CHECK(range);
  *range = MakeAs<TextRange, FakeTextRange>(dom_, 0, dom_->text().size());
  return com::S_OK;
}

// With nothing selected the result is an empty range at position 0, not a null pointer or an
// error.
com::HRESULT FakeDocument::GetSelection(com::ComPtr<TextRange>* range) {
  OSTRIN_FAKE_CHECK(range);
  const auto selection = dom_->selection().value_or(std::make_pair(std::size_t{0}, std::size_t{0}));
  *range = MakeAs<TextRange, FakeTextRange>(dom_, selection.first, selection.second);
  return com::S_OK;
}

com::HRESULT FakeDocument::EmptySelection() {
  if (!dom_->alive) return com::E_FAIL;
  dom_->selection().reset();
  return com::S_OK;
}

// Elements come in document order, each in a newly made wrapper, so two calls give different
// objects for the same node.
com::HRESULT FakeDocument::GetAll(std::vector<com::ComPtr<HtmlElement>>* elements) {
  OSTRIN_FAKE_CHECK(elements);
  elements->clear();
  for (xmlNode* node : dom_->Elements()) {
    elements->push_back(MakeAs<HtmlElement, FakeElement>(dom_, node));
  }
  return com::S_OK;
}

// An unknown id is not an error: the result is S_OK with a null element, so callers must test the
// pointer. GetBody reports absence through S_FALSE instead.
com::HRESULT FakeDocument::GetElementById(std::string_view id, com::ComPtr<HtmlElement>* element) {
  OSTRIN_FAKE_CHECK(element);
  xmlNode* node = dom_->ElementById(id);
  *element = node ? MakeAs<HtmlElement, FakeElement>(dom_, node) : nullptr;
  return com::S_OK;
}

com::HRESULT FakeDocument::GetParentWindow(com::ComPtr<HtmlWindow>* window) {
  OSTRIN_FAKE_CHECK(window);
  *window = MakeAs<HtmlWindow, FakeWindow>(dom_);
  return com::S_OK;
}

com::HRESULT FakeDocument::Advise(HtmlEventSink* sink, std::uint32_t* cookie) {
  OSTRIN_FAKE_CHECK(cookie);
  return dom_->document_sinks().Advise(sink, cookie);
}

// Has no check for a live page, so a sink can still be removed after the page has been navigated
// away from.
com::HRESULT FakeDocument::Unadvise(std::uint32_t cookie) {
  return dom_->document_sinks().Unadvise(cookie);
}

com::HRESULT FakeWindow::GetDocument(com::ComPtr<HtmlDocument>* document) {
  OSTRIN_FAKE_CHECK(document);
  *document = MakeAs<HtmlDocument, FakeDocument>(dom_);
  return com::S_OK;
}

com::HRESULT FakeWindow::Advise(HtmlEventSink* sink, std::uint32_t* cookie) {
  OSTRIN_FAKE_CHECK(cookie);
  return dom_->window_sinks().Advise(sink, cookie);
}

com::HRESULT FakeWindow::Unadvise(std::uint32_t cookie) {
  return dom_->window_sinks().Unadvise(cookie);
}

#undef OSTRIN_FAKE_CHECK

}  // namespace platform::browser::fake
