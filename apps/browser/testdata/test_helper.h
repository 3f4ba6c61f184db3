#pragma once

#include <string>
#include <string_view>

#include "apps/browser/testdata/test_band_ids.h"
#include "apps/browser/testdata/test_band_log.h"
#include "platform/browser/band/object_with_site.h"
#include "platform/browser/web_browser.h"
#include "platform/browser/web_browser_events.h"
#include "platform/com/object.h"

namespace test_band {

// The helper object of the test module: its site is the window's browser. It logs attaching
// and detaching, and drives the band's visibility through the browser: a top-level page whose
// address contains "hide-band" hides the test band, one with "show-band" shows it, and one with
// "quit-browser" makes the browser quit, as the system does when it restarts the browser.
class TestHelper : public platform::com::Object<platform::browser::band::ObjectWithSite,
                                                platform::browser::WebBrowserEvents> {
 public:
  explicit TestHelper(platform::com::ModuleLockCount& module) : Object(module) {}

  platform::com::HRESULT SetSite(platform::com::Unknown* site) override {
    Disconnect();
    if (!site) {
      Record("helper detached");
      return platform::com::S_OK;
    }
    site->QueryInterface(platform::browser::WebBrowser::kIid, browser_.put_void());
    if (!browser_) {
      Record("helper refused site");
      return platform::com::E_FAIL;
    }
    browser_->Advise(this, &cookie_);
    Record("helper attached");
    return platform::com::S_OK;
  }
  platform::com::HRESULT GetSite(const platform::com::Guid& iid, void** out) override {
    if (!out) return platform::com::E_POINTER;
    *out = nullptr;
    return browser_ ? browser_->QueryInterface(iid, out) : platform::com::E_FAIL;
  }

  void DownloadComplete() override {}
  void BeforeNavigate2(platform::browser::WebBrowser*, std::string_view, bool*) override {}
  void NewWindow2(const platform::browser::NewWindowInfo&, bool*) override {}
  void NavigateComplete2(platform::browser::WebBrowser*, std::string_view) override {}
  void OnQuit() override { Disconnect(); }
  void DocumentComplete(platform::browser::WebBrowser* frame, std::string_view url) override {
    if (!browser_ || frame != browser_.get()) return;
    using platform::browser::BarVisibility;
    if (url.find("hide-band") != std::string_view::npos) {
      Record("helper hides band " +
             Result(browser_->ShowBrowserBar(kTestBandClsid, BarVisibility::kHide)));
    } else if (url.find("quit-browser") != std::string_view::npos) {
      Record("helper quits browser");
      (void)browser_->Quit();
    } else if (url.find("show-band") != std::string_view::npos) {
      Record("helper shows band " +
             Result(browser_->ShowBrowserBar(kTestBandClsid, BarVisibility::kShow)));
    }
  }

 private:
  static std::string Result(platform::com::HRESULT hr) {
    return platform::com::Succeeded(hr) ? "ok" : "failed";
  }
  void Disconnect() {
    if (browser_ && cookie_) browser_->Unadvise(cookie_);
    cookie_ = 0;
    browser_ = nullptr;
  }

  platform::com::ComPtr<platform::browser::WebBrowser> browser_;
  std::uint32_t cookie_ = 0;
};

}  // namespace test_band
