/*
 * Answers questions about a page's document by calling named script functions through the runner
 * in the shared state, then turning the QVariant answers into strings, elements and text ranges.
 * Script requests go through Call, which refuses them once the state is no longer alive. Elements,
 * ranges and windows made here hold the same state, so clearing its alive flag stops script calls
 * from them as well. Event sinks live in that state too, not in the document object that
 * registered them.
 */
#include "platform/browser/webengine/webengine_document.h"

#include "platform/browser/make_as.h"
#include "platform/browser/mime_type.h"
#include "platform/browser/webengine/webengine_element.h"
#include "platform/browser/webengine/webengine_text_range.h"

namespace platform::browser::webengine {

// The frame goes in front of the caller's arguments, so {id} for "byId" is sent as {frame, id}.
// args is a copy, so prepending does not touch the caller's list.
com::HRESULT WebEngineDocument::Call(const char* name, QVariantList args, QVariant* value) {
  if (!state_->alive) return com::E_FAIL;
  args.prepend(QString::fromStdString(state_->frame));
  return state_->runner->CallShim(name, args, value);
}

// Fills info only on success. An answer that is not a map becomes an empty one, and a key missing
// from it then reads as an empty string in the getters below.
com::HRESULT WebEngineDocument::Info(QVariantMap* info) {
  QVariant value;
  const com::HRESULT hr = Call("info", {}, &value);
  if (com::Succeeded(hr)) *info = value.toMap();
  return hr;
}

com::HRESULT WebEngineDocument::GetURL(std::string* url) {
  if (!url) return com::E_POINTER;
  QVariantMap info;
  const com::HRESULT hr = Info(&info);
  if (com::Succeeded(hr)) *url = info.value("u").toString().toStdString();
  return hr;
}

com::HRESULT WebEngineDocument::GetTitle(std::string* title) {
  if (!title) return com::E_POINTER;
  QVariantMap info;
  const com::HRESULT hr = Info(&info);
  if (com::Succeeded(hr)) *title = info.value("t").toString().toStdString();
  return hr;
}

com::HRESULT WebEngineDocument::GetMimeType(std::string* description) {
  if (!description) return com::E_POINTER;
  QVariantMap info;
  const com::HRESULT hr = Info(&info);
  if (com::Succeeded(hr)) {
    *description = MimeTypeDescription(info.value("ct").toString().toStdString(),
                                       info.value("head").toString().toStdString());
  }
  return hr;
}

com::HRESULT WebEngineDocument::GetBody(com::ComPtr<HtmlElement>* body) {
  if (!body) return com::E_POINTER;
  QVariant value;
  const com::HRESULT hr = Call("body", {}, &value);
  if (com::Failed(hr)) return hr;
  *body = WebEngineElement::ForHandle(state_, value);
  // Handle 0 gives a null element and S_FALSE, which still counts as success, so callers must test
  // the pointer too.
  return *body ? com::S_OK : com::S_FALSE;
}

com::HRESULT WebEngineDocument::CreateTextRange(com::ComPtr<TextRange>* range) {
  if (!range) return com::E_POINTER;
  QVariant length;
  // The new range covers the whole text: a length of 120 gives the positions 0 to 120.
  const com::HRESULT hr = Call("length", {}, &length);
  if (com::Failed(hr)) return hr;
  *range = MakeAs<TextRange, WebEngineTextRange>(state_, 0, length.toInt());
  return com::S_OK;
}

com::HRESULT WebEngineDocument::GetSelection(com::ComPtr<TextRange>* range) {
  if (!range) return com::E_POINTER;
  QVariant value;
  const com::HRESULT hr = Call("selection", {}, &value);
  if (com::Failed(hr)) return hr;
  const QVariantList ends = value.toList();
  // An answer that is not a list turns into an empty one and fails here, before either end is
  // read.
  if (ends.size() != 2) return com::E_FAIL;
  *range = MakeAs<TextRange, WebEngineTextRange>(state_, ends[0].toInt(), ends[1].toInt());
  return com::S_OK;
}

com::HRESULT WebEngineDocument::EmptySelection() {
  QVariant value;
  return Call("empty", {}, &value);
}

com::HRESULT WebEngineDocument::GetAll(std::vector<com::ComPtr<HtmlElement>>* elements) {
  if (!elements) return com::E_POINTER;
  // Cleared before the call, so that a failure leaves no elements from an earlier use.
  elements->clear();
  QVariant value;
  const com::HRESULT hr = Call("all", {}, &value);
  if (com::Failed(hr)) return hr;
  for (const QVariant& handle : value.toList()) {
    // Zero handles are dropped: the answer {4, 0, 9} gives two elements.
    if (auto element = WebEngineElement::ForHandle(state_, handle)) elements->push_back(element);
  }
  return com::S_OK;
}

com::HRESULT WebEngineDocument::GetElementById(std::string_view id,
                                               com::ComPtr<HtmlElement>* element) {
  if (!element) return com::E_POINTER;
  *element = nullptr;
  QVariant value;
  const com::HRESULT hr = Call("byId", {QString::fromUtf8(id.data(), id.size())}, &value);
  // A zero handle leaves the element null but keeps the success code, unlike GetBody with its
  // S_FALSE.
  if (com::Succeeded(hr)) *element = WebEngineElement::ForHandle(state_, value);
  return hr;
}

com::HRESULT WebEngineDocument::GetParentWindow(com::ComPtr<HtmlWindow>* window) {
  if (!window) return com::E_POINTER;
  // No script call is made here, so Call cannot do this check.
  if (!state_->alive) return com::E_FAIL;
  *window = MakeAs<HtmlWindow, WebEngineWindow>(state_);
  return com::S_OK;
}

com::HRESULT WebEngineDocument::Advise(HtmlEventSink* sink, std::uint32_t* cookie) {
  if (!state_->alive) return com::E_FAIL;
  return state_->document_sinks.Advise(sink, cookie);
}

com::HRESULT WebEngineDocument::Unadvise(std::uint32_t cookie) {
  // Works without the alive check, so a sink can still be removed after the document has gone.
  return state_->document_sinks.Unadvise(cookie);
}

// Makes a new object on each call. Two answers differ as pointers but share one state, and so the
// same sinks.
com::HRESULT WebEngineWindow::GetDocument(com::ComPtr<HtmlDocument>* document) {
  if (!document) return com::E_POINTER;
  if (!state_->alive) return com::E_FAIL;
  *document = MakeAs<HtmlDocument, WebEngineDocument>(state_);
  return com::S_OK;
}

com::HRESULT WebEngineWindow::Advise(HtmlEventSink* sink, std::uint32_t* cookie) {
  if (!state_->alive) return com::E_FAIL;
  return state_->window_sinks.Advise(sink, cookie);
}

com::HRESULT WebEngineWindow::Unadvise(std::uint32_t cookie) {
  return state_->window_sinks.Unadvise(cookie);
}

}  // namespace platform::browser::webengine
