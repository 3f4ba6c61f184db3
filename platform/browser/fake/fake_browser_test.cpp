/*
 * Runs the shared browser and window contract suites against the in-memory browser, then adds
 * tests for behaviour driven directly from the test. FakeHarness is the adapter: the suites reach
 * the browser through its members, and it forwards page actions and collects windows opened along
 * the way. The direct tests instead build a FakeWeb with a few pages, navigate, act and read the
 * outcome at once. In the click test one EventLog is shared by a browser sink and a document sink,
 * so the relative order of their events can be checked.
 */
#include "platform/browser/fake/fake_browser.h"

#include <gtest/gtest.h>

#include "platform/browser/contract/browser_contract_test.h"
#include "platform/browser/contract/browser_window_contract_test.h"

namespace platform::browser::fake {
namespace {

// The fake reads the test pages from the source tree; its events have all happened when a call
// returns, so waiting is just looking.
class FakeHarness {
 public:
  // Leaves the web option null, and addresses come from Url() as file paths. The factory captures
  // this harness, so the harness must stay at the same address for as long as the browser can open
  // windows.
  FakeHarness() {
    FakeBrowser::Options options;
    options.new_window = [this](const NewWindowInfo&) {
      auto window = com::MakeObject<FakeBrowser>(FakeBrowser::Options{});
      // The window is recorded before it is handed back, so OpenedWindows() lists windows in the
      // order they were made. A window made here gets empty options, hence no factory of its own
      // that would record further windows.
      opened_.push_back(com::ComPtr<WebBrowser>(window.get()));
      return window;
    };
    browser_ = com::MakeObject<FakeBrowser>(std::move(options));
  }

  com::ComPtr<WebBrowser> browser() { return com::ComPtr<WebBrowser>(browser_.get()); }
  FakeBrowser& fake() { return *browser_; }
  std::string Url(std::string_view page) {
    return std::string("file://") + OSTRIN_BROWSER_TESTDATA + "/" + std::string(page);
  }
  // Evaluates the condition once and never loops, so a condition that is still false is a failure
  // straight away and not a timeout.
  bool WaitUntil(const std::function<bool()>& done) { return done(); }
  com::HRESULT Click(std::string_view frame, std::string_view element_id, bool ctrl) {
    return browser_->Click(frame, element_id, {mouse_button::kLeft, ctrl, false});
  }
  com::HRESULT ScriptOpenWindow(std::string_view url) { return browser_->ScriptOpenWindow(url); }
  com::HRESULT PressEnter(std::string_view frame, std::string_view element_id) {
    return browser_->PressEnter(frame, element_id);
  }
  com::HRESULT ScriptNavigate(std::string_view url) { return browser_->ScriptNavigate(url); }
  std::string ScriptWindowState() { return browser_->script_window_state(); }
  std::vector<com::ComPtr<WebBrowser>> OpenedWindows() { return opened_; }

 private:
  com::ComPtr<FakeBrowser> browser_;
  std::vector<com::ComPtr<WebBrowser>> opened_;
};

}  // namespace
}  // namespace platform::browser::fake

namespace platform::browser::contract {
// A harness member that the suites use can't be renamed or dropped without breaking the
// compilation of these two instantiations.
INSTANTIATE_TYPED_TEST_SUITE_P(Fake, BrowserContractTest, fake::FakeHarness);
INSTANTIATE_TYPED_TEST_SUITE_P(Fake, BrowserWindowContractTest, fake::FakeHarness);
}  // namespace platform::browser::contract

namespace platform::browser::fake {
namespace {

using contract::EventLog;
using contract::PageEventRecorder;

// What only the fake offers: the page driven from the test, down to events a real page needs a
// script for.
TEST(FakeBrowserTest, JavascriptLinkRaisesBeforeNavigate2WithoutLeavingThePage) {
  auto web = std::make_shared<FakeWeb>();
  web->AddPage(
      "http://127.0.0.1/a.html",
      "<html><body><a id='js' href='JavaScript:open(1)'>x</a><b id='b'>t</b></body></html>");
  auto browser = com::MakeObject<FakeBrowser>(FakeBrowser::Options{web, {}, {}, {}});
  // Both recorders below write into this one log, which is what makes the indexes 0 and 1
  // meaningful across browser and page events.
  auto log = std::make_shared<EventLog>();
  auto sink = MakeAs<WebBrowserEvents, contract::BrowserEventRecorder>(log);
  std::uint32_t cookie = 0;
  ASSERT_EQ(browser->Advise(sink.get(), &cookie), com::S_OK);
  ASSERT_EQ(browser->Navigate("http://127.0.0.1/a.html", ""), com::S_OK);
  com::ComPtr<HtmlDocument> document;
  ASSERT_EQ(browser->GetDocument(&document), com::S_OK);
  // The page must be loaded first, because the subscription belongs to the current document and a
  // navigation replaces it. Reusing the cookie variable loses the browser sink's cookie, which is
  // fine as neither sink is unsubscribed.
  ASSERT_EQ(document->Advise(MakeAs<HtmlEventSink, PageEventRecorder>(log).get(), &cookie),
            com::S_OK);
  // Drops the events of the initial navigation, so the size check counts only what the click
  // raises.
  log->events.clear();

  ASSERT_EQ(browser->Click("", "js", {}), com::S_OK);
  ASSERT_EQ(log->events.size(), 2u);
  EXPECT_EQ(log->events[0].dispid, dispid::kMouseDown);
  EXPECT_EQ(log->events[1].dispid, dispid::kBeforeNavigate2);
  // The address arrives with the casing of the href, though the mixed-case scheme is still
  // recognised as a script link.
  EXPECT_EQ(log->events[1].url, "JavaScript:open(1)");
  std::string location;
  ASSERT_EQ(browser->GetLocationURL(&location), com::S_OK);
  EXPECT_EQ(location, "http://127.0.0.1/a.html");
  EXPECT_EQ(browser->Click("", "nothing", {}), com::E_INVALIDARG);
  // Element "b" exists in the top page, so only the unknown frame "7" can cause this failure.
  EXPECT_EQ(browser->Click("7", "b", {}), com::E_INVALIDARG);
  log->frames.clear();  // the log holds the browser, which holds the recorder, which holds the log
}

// Keeps a document across a navigation. Page 1 does have a title, "one", so E_FAIL can only come
// from the document being out of date.
TEST(FakeBrowserTest, OldDocumentFailsAfterNavigation) {
  auto web = std::make_shared<FakeWeb>();
  web->AddPage("http://127.0.0.1/1", "<html><head><title>one</title></head><body>1</body></html>");
  web->AddPage("http://127.0.0.1/2", "<html><body>2</body></html>");
  auto browser = com::MakeObject<FakeBrowser>(FakeBrowser::Options{web, {}, {}, {}});
  ASSERT_EQ(browser->Navigate("http://127.0.0.1/1", ""), com::S_OK);
  com::ComPtr<HtmlDocument> first;
  ASSERT_EQ(browser->GetDocument(&first), com::S_OK);
  ASSERT_EQ(browser->Navigate("http://127.0.0.1/2", ""), com::S_OK);
  std::string title;
  EXPECT_EQ(first->GetTitle(&title), com::E_FAIL);
  // An address nothing serves still completes, with an empty page.
  ASSERT_EQ(browser->Navigate("http://127.0.0.1/missing", ""), com::S_OK);
  ReadyState state{};
  ASSERT_EQ(browser->GetReadyState(&state), com::S_OK);
  EXPECT_EQ(state, ReadyState::kComplete);
}

}  // namespace
}  // namespace platform::browser::fake
