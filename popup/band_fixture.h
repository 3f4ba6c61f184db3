/*
 * Runs a band's popup state against a fake browser and collects what it does. A test acts on the
 * browser by opening a page, pressing the mouse or asking for a window. The browser raises its
 * events to the forwarder, which calls the band's reactions, and a refusal travels back through
 * the cancel flag. SetUp gives the band its browser and UI before it connects the events, and
 * TearDown disconnects them while the band still exists.
 */
#pragma once

// The popup state of one band connected to a fake browser window, with a recording UI and the
// lists in a sandbox store: what the band's tests drive pages, clicks and popups through.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/browser/fake/fake_browser.h"
#include "platform/browser/web_browser_events.h"
#include "platform/com/object.h"
#include "platform/registry/registry.h"
#include "popup/band_popup_state.h"
#include "popup/popup_blocker_ui.h"
#include "popup/popup_lists.h"
#include "testing/sandbox.h"

namespace popup_testing {

namespace browser = platform::browser;
namespace com = platform::com;
namespace reg = platform::registry;
using platform::browser::fake::FakeBrowser;

inline constexpr const char* kNewsPage = "http://news.example.org/";
inline constexpr const char* kFramesPage = "http://frames.test/";

// Hands the browser's events to the band's popup state, as the band does.
class EventForwarder : public com::Object<browser::WebBrowserEvents> {
 public:
  explicit EventForwarder(BandPopupState* band) : band_(band) {}
  void DownloadComplete() override { band_->OnDownloadComplete(); }
  void BeforeNavigate2(browser::WebBrowser* frame, std::string_view url, bool*) override {
    band_->OnBeforeNavigate2(frame, url);
  }
  // The band writes its verdict into the browser's own flag; a refused window is one where this
  // comes back true.
  void NewWindow2(const browser::NewWindowInfo&, bool* cancel) override {
    band_->OnNewWindow2(cancel);
  }
  void NavigateComplete2(browser::WebBrowser*, std::string_view) override {
    band_->OnNavigateComplete2();
  }
  void OnQuit() override { band_->OnQuit(); }
  void DocumentComplete(browser::WebBrowser* frame, std::string_view) override {
    band_->OnDocumentComplete(com::ComPtr<browser::WebBrowser>(frame));
  }

 private:
  // Not owned: the forwarder has to be unadvised before the band it points to is destroyed.
  BandPopupState* band_ = nullptr;
};

class RecordingUi : public PopupBlockerUi {
 public:
  // Notes the blocked count as it stands during the alert: 1 at the first block shows that the
  // block was recorded beforehand, 0 would show the reverse order.
  void AlertBlockedPopup(BandPopupState& band) override {
    alerted_hosts.push_back(band.CurrentHost());
    count_at_alert.push_back(band.lists().BlockedCount());
  }
  void PageCommitted(BandPopupState&) override { ++pages_committed; }
  void PointerMovedOverPage() override { ++pointer_moves; }

  std::vector<std::string> alerted_hosts;
  std::vector<std::uint32_t> count_at_alert;
  int pages_committed = 0;
  int pointer_moves = 0;
};

class BandFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    auto web = std::make_shared<browser::fake::FakeWeb>();
    web->AddPage(kNewsPage,
                 "<html><body id='body'>"
                 "<a id='popup' href='/ad' target='_blank'><span id='inner'>ad</span></a>"
                 "<a id='next' href='http://news.example.org/next'>next</a>"
                 "<a id='js' href='JavaScript:open()'>script</a>"
                 "<img id='pic' src='p.png'><input id='field'>"
                 "<map name='m'><area id='area' href='/m' shape='rect' coords='0,0,1,1'></map>"
                 "<div id='box'><p id='text'>plain <b id='bold'>text</b></p></div>"
                 "</body></html>");
    // The first frame shows the news page, so a test can press the same element ids in frame "0"
    // as on a top page.
    web->AddPage(kFramesPage,
                 "<html><body id='body'><iframe src='http://news.example.org/'></iframe>"
                 "<iframe src='http://ads.test/'></iframe></body></html>");
    browser_ = com::MakeObject<FakeBrowser>(FakeBrowser::Options{web, {}, {}, {}});
    band_.SetBrowser(com::ComPtr<browser::WebBrowser>(browser_.get()));
    band_.SetUi(&ui_);
    forwarder_ = com::MakeObject<EventForwarder>(&band_);
    ASSERT_EQ(browser_->Advise(forwarder_.get(), &cookie_), com::S_OK);
    ASSERT_TRUE(
        reg::Key::Create(reg::Hive::kCurrentUser, DefaultPopupListKeys().options, reg::Access::kAll)
            .ok());
  }
  void TearDown() override { (void)browser_->Unadvise(cookie_); }

  void Open(const char* url) { ASSERT_EQ(browser_->Navigate(url, ""), com::S_OK); }
  // A page script's window.open: true when the window was let through.
  bool ScriptPopup() {
    // A refused window still returns success, so only growth of the opened list tells the two
    // outcomes apart. Asking has effects: it uses up a user action, and a refusal is recorded.
    const std::size_t before = browser_->opened_windows().size();
    EXPECT_TRUE(com::Succeeded(browser_->ScriptOpenWindow("/popup")));
    return browser_->opened_windows().size() > before;
  }
  void Down(const char* id, FakeBrowser::MouseInput input = {}, const char* frame = "") {
    ASSERT_EQ(browser_->MouseDown(frame, id, input), com::S_OK) << id;
  }

  testing_support::Sandbox sandbox_;
  PopupLists lists_{DefaultPopupListKeys()};
  PopupBlockerSettings settings_;
  RecordingUi ui_;
  bool modifier_keys_held_ = false;  // Ctrl or Shift held at the moment of a decision
  // The lambdas read the members at each decision, so a test may change settings or held keys
  // between two windows. The lists are declared earlier because the band keeps a reference to them
  // and they must outlive it.
  BandPopupState band_{lists_, [this] { return settings_; },
                       [this] { return modifier_keys_held_; }};
  com::ComPtr<FakeBrowser> browser_;
  com::ComPtr<EventForwarder> forwarder_;
  std::uint32_t cookie_ = 0;
};

}  // namespace popup_testing
