/*
 * Answers for a frame from its current document state: the address stays readable after the
 * document dies, while the document object is given only while it lives.
 */
#include "platform/browser/webengine/webengine_frame.h"

#include "platform/browser/make_as.h"
#include "platform/browser/webengine/webengine_document.h"

namespace platform::browser::webengine {

com::HRESULT WebEngineFrame::GetLocationURL(std::string* url) {
  if (!url) return com::E_POINTER;
  *url = document_ ? document_->url : "";
  return com::S_OK;
}

com::HRESULT WebEngineFrame::GetDocument(com::ComPtr<HtmlDocument>* document) {
  if (!document) return com::E_POINTER;
  // Having no live document is reported as S_FALSE with a null pointer, not as a failure.
  const bool alive = document_ && document_->alive;
  *document = alive ? MakeAs<HtmlDocument, WebEngineDocument>(document_) : nullptr;
  return alive ? com::S_OK : com::S_FALSE;
}

com::HRESULT WebEngineFrame::GetReadyState(ReadyState* state) {
  if (!state) return com::E_POINTER;
  *state = state_;
  return com::S_OK;
}

}  // namespace platform::browser::webengine
