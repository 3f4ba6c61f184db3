#pragma once

#include <memory>

#include "platform/browser/web_browser.h"
#include "platform/browser/webengine/document_state.h"
#include "platform/com/object.h"

namespace platform::browser::webengine {

// The browser object of a frame inside a page: its document, address and state. The same object
// stands for the frame while the top-level page stays; each document it shows is new.
class WebEngineFrame : public com::Object<WebBrowser> {
 public:
  void SetDocument(std::shared_ptr<DocumentState> document) {
    if (document_) document_->alive = false;
    document_ = std::move(document);
    state_ = ReadyState::kLoading;
  }
  const std::shared_ptr<DocumentState>& document() const { return document_; }
  ReadyState ready_state() const { return state_; }
  void set_ready_state(ReadyState state) { state_ = state; }

  com::HRESULT Navigate(std::string_view, std::string_view) override { return com::E_NOTIMPL; }
  com::HRESULT GetLocationURL(std::string* url) override;
  com::HRESULT GetDocument(com::ComPtr<HtmlDocument>* document) override;
  com::HRESULT GetReadyState(ReadyState* state) override;
  com::HRESULT GetHwnd(WindowHandle*) override { return com::E_NOTIMPL; }
  com::HRESULT PutStatusText(std::string_view) override { return com::E_NOTIMPL; }
  com::HRESULT GetStatusText(std::string*) override { return com::E_NOTIMPL; }
  com::HRESULT ShowBrowserBar(const com::Guid&, BarVisibility) override { return com::E_NOTIMPL; }
  com::HRESULT Quit() override { return com::E_NOTIMPL; }
  com::HRESULT Advise(WebBrowserEvents*, std::uint32_t*) override { return com::E_NOTIMPL; }
  com::HRESULT Unadvise(std::uint32_t) override { return com::E_NOTIMPL; }

 private:
  std::shared_ptr<DocumentState> document_;
  ReadyState state_ = ReadyState::kUninitialized;
};

}  // namespace platform::browser::webengine
