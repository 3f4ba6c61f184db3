/*
 * Plays the host's side of the conversation with a band, through four interfaces on one object.
 * The band pulls its parent window from GetWindow and its browser from QueryService, and pushes
 * reports back through OnFocusChangeIS and Exec. Those reports land in two public vectors in call
 * order, and nothing here clears them, so a test reads the whole history.
 */
#pragma once

// A band site for the band's tests: a window of the window system as the host window, focus
// reports and band-info requests recorded, and a browser handed out as the window's service.

#include <utility>
#include <vector>

#include "platform/browser/band/command_target.h"
#include "platform/browser/band/input_object.h"
#include "platform/browser/band/ole_window.h"
#include "platform/browser/band/service_provider.h"
#include "platform/browser/web_browser.h"
#include "platform/com/object.h"
#include "platform/ui/window.h"

namespace band_testing {

namespace band = platform::browser::band;
namespace com = platform::com;

class TestSite : public com::Object<band::OleWindow, band::InputObjectSite, band::CommandTarget,
                                    band::ServiceProvider> {
 public:
  TestSite(platform::ui::WindowHandle window, com::ComPtr<platform::browser::WebBrowser> browser)
      : window_(window), browser_(std::move(browser)) {}

  com::HRESULT GetWindow(platform::browser::WindowHandle* window) override {
    if (!window) return com::E_INVALIDARG;
    *window = static_cast<platform::browser::WindowHandle>(static_cast<std::uintptr_t>(window_));
    return com::S_OK;
  }
  com::HRESULT ContextSensitiveHelp(bool) override { return com::S_OK; }
  com::HRESULT OnFocusChangeIS(com::Unknown* object, bool has_focus) override {
    if (!object) return com::E_INVALIDARG;
    focus_reports.push_back(has_focus);
    return com::S_OK;
  }
  com::HRESULT QueryStatus(const com::Guid*, std::span<band::CommandStatus>) override {
    return com::S_OK;
  }
  com::HRESULT Exec(const com::Guid* group, std::uint32_t command_id, std::uint32_t,
                    const band::CommandArg* in, band::CommandArg*) override {
    // Anything but the band-info command of the desk band group fails and leaves no record.
    if (!group || *group != band::kDeskBandCommandGroup || command_id != band::kBandInfoChanged)
      return com::E_FAIL;
    // Records the band id sent with the request, so an argument of 7 adds 7; a request without an
    // argument adds -1.
    band_info_requests.push_back(in ? in->int_value : -1);
    return com::S_OK;
  }
  com::HRESULT QueryService(const com::Guid& service, const com::Guid& iid, void** out) override {
    if (!out) return com::E_POINTER;
    *out = nullptr;
    // A site built with a null browser refuses the service, which gives tests a host without a
    // browser.
    if (service != band::kWebBrowserAppService || !browser_) return com::E_NOINTERFACE;
    return browser_->QueryInterface(iid, out);
  }

  // The references others hold on this site now.
  std::uint32_t ForeignReferences() {
    // Release returns the count that remains, and the 1 taken off is the caller's own reference.
    // With one held by the test and two by the band, the count goes 3, 4, 3 and the answer is 2.
    // The caller must hold exactly one reference for this to be right.
    AddRef();
    return Release() - 1;
  }

  std::vector<bool> focus_reports;
  std::vector<std::int32_t> band_info_requests;

 private:
  platform::ui::WindowHandle window_;
  com::ComPtr<platform::browser::WebBrowser> browser_;
};

}  // namespace band_testing
