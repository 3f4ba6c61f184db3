/*
 * Holds a shared document state and a ready state, answers the frame queries from them and refuses
 * the rest of the browser interface with E_NOTIMPL. Whoever drives the frame sets both values
 * through SetDocument and may later change the ready state alone.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/browser/fake/fake_dom.h"
#include "platform/browser/web_browser.h"
#include "platform/com/object.h"

namespace platform::browser::fake {

// The browser object of a frame inside a fake page: it answers its document, address and state.
class FakeFrame : public com::Object<WebBrowser> {
 public:
  void SetDocument(std::shared_ptr<DomState> dom, ReadyState state) {
    dom_ = std::move(dom);
    state_ = state;
  }
  const std::shared_ptr<DomState>& dom() const { return dom_; }
  void set_ready_state(ReadyState state) { state_ = state; }

  // The E_NOTIMPL methods ignore their arguments and leave out parameters untouched, so a caller
  // must not read them after the call.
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
  // Null until SetDocument supplies one; GetLocationURL then answers "".
  std::shared_ptr<DomState> dom_;
  ReadyState state_ = ReadyState::kUninitialized;
};

}  // namespace platform::browser::fake
