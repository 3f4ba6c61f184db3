/*
 * Answers a frame's address, document and ready state from the fields that SetDocument fills,
 * checking the out pointer first in each getter.
 */
#include "platform/browser/fake/fake_frame.h"

#include "platform/browser/fake/fake_document.h"
#include "platform/browser/make_as.h"

namespace platform::browser::fake {

com::HRESULT FakeFrame::GetLocationURL(std::string* url) {
  if (!url) return com::E_POINTER;
  *url = dom_ ? dom_->url() : "";
  return com::S_OK;
}

com::HRESULT FakeFrame::GetDocument(com::ComPtr<HtmlDocument>* document) {
  if (!document) return com::E_POINTER;
  *document = dom_ && dom_->alive ? MakeAs<HtmlDocument, FakeDocument>(dom_) : nullptr;
  // A frame with no document state, or one no longer alive, gives a null document with S_FALSE
  // rather than an error.
  return *document ? com::S_OK : com::S_FALSE;
}

com::HRESULT FakeFrame::GetReadyState(ReadyState* state) {
  if (!state) return com::E_POINTER;
  *state = state_;
  return com::S_OK;
}

}  // namespace platform::browser::fake
