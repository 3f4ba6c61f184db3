/*
 * Checks the band's popup decision and its sink upkeep by driving pages, clicks and window
 * requests through a fake browser, and at times by calling the band's event reactions directly. A
 * test that presses the mouse loads a page first, since the completed document is what gives the
 * band a sink to hear it. A request for a window uses up the user action, so the order of presses
 * and requests inside a test matters.
 */
#include "popup/band_popup_state.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "popup/band_fixture.h"

namespace {

namespace browser = platform::browser;
namespace com = platform::com;
using browser::fake::FakeBrowser;
using popup_testing::EventForwarder;
using popup_testing::kFramesPage;
using popup_testing::kNewsPage;

using BandPopupStateTest = popup_testing::BandFixture;

// The span has no link of its own; the press on it counts because the search goes up from it to
// the enclosing anchor. The count is taken again for each id since opened windows add up: 0 to 1,
// then 1 to 2.
TEST_F(BandPopupStateTest, ClickOnALinkLetsItsWindowThrough) {
  Open(kNewsPage);
  for (const char* id : {"popup", "inner"}) {
    const std::size_t before = browser_->opened_windows().size();
    ASSERT_EQ(browser_->Click("", id, {}), com::S_OK);
    EXPECT_EQ(browser_->opened_windows().size(), before + 1) << id;
    EXPECT_FALSE(band_.UserAction()) << "the window used up the action";
  }
  EXPECT_EQ(lists_.BlockedCount(), 0u);
  EXPECT_TRUE(ui_.alerted_hosts.empty());
}

TEST_F(BandPopupStateTest, MouseDownWalksUpToTheElementsThatMayOpenWindows) {
  struct Case {
    const char* id;
    bool allowed;
  };
  const Case cases[] = {
      {"popup", true}, {"inner", true}, {"pic", true},   {"field", true},
      {"area", true},  {"text", false}, {"bold", false}, {"body", false},
  };
  Open(kNewsPage);
  for (const Case& c : cases) {
    // ScriptPopup ends any action this press marked, so each case stands alone: "area" is let
    // through and "text" right after it is refused.
    Down(c.id);
    EXPECT_EQ(ScriptPopup(), c.allowed) << c.id;
  }
}

TEST_F(BandPopupStateTest, BlockedWindowIsCancelledRecordedAndAnnounced) {
  Open(kNewsPage);
  // A link navigation clears the action, so the next page's load-time window is refused.
  ASSERT_EQ(browser_->Click("", "next", {}), com::S_OK);
  EXPECT_FALSE(ScriptPopup());

  EXPECT_EQ(lists_.BlockedCount(), 1u);
  EXPECT_EQ(lists_.BlockedHistory(), std::vector<std::string>{"news.example.org"});
  EXPECT_EQ(ui_.alerted_hosts, std::vector<std::string>{"news.example.org"});
  EXPECT_EQ(ui_.count_at_alert, std::vector<std::uint32_t>{1u}) << "recorded before the alert";
  // The address is read at the decision, so it is the page the link led to, not the one clicked.
  EXPECT_EQ(band_.CurrentUrl(), "http://news.example.org/next");
}

TEST_F(BandPopupStateTest, OneClickLetsOnlyTheFirstOfTwoWindowsThrough) {
  Open(kNewsPage);
  Down("popup");
  // The first window clears the flag the press set, so the second has nothing left to pass on and
  // is the only one counted.
  EXPECT_TRUE(ScriptPopup());
  EXPECT_FALSE(ScriptPopup());
  EXPECT_EQ(lists_.BlockedCount(), 1u);
}

// Ctrl or Shift counts as the keys are at the decision: the keys of an earlier mouse-down say
// nothing about a window the page opens later (a timer's, after a Shift-click that extended a
// selection or a Ctrl-click into a background tab).
TEST_F(BandPopupStateTest, CtrlOrShiftHeldAtTheDecisionLetsWindowsThrough) {
  struct Case {
    const char* what;
    bool ctrl_at_mouse_down;
    bool held_at_decision;
    bool allowed;
  };
  const Case cases[] = {
      {"nothing held", false, false, false},
      {"Ctrl mouse-down, Ctrl released, timer popup", true, false, false},
      {"Shift mouse-down, Shift released, timer popup", false, false, false},
      {"key held while the window is asked for", false, true, true},
      {"Ctrl mouse-down, still held", true, true, true},
  };
  Open(kNewsPage);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    modifier_keys_held_ = false;
    // "text" marks no action by itself, so only the keys can decide. Shift is taken from the
    // case's name: "Shift mouse-down, ..." presses with {1, false, true} and "Ctrl mouse-down,
    // ..." with {1, true, false}, so renaming a case can change its input.
    Down("text", {1, c.ctrl_at_mouse_down, std::string_view(c.what).starts_with("Shift")});
    modifier_keys_held_ = c.held_at_decision;
    EXPECT_EQ(ScriptPopup(), c.allowed);
    // Held keys are no user action: a second window while they are held passes as well.
    EXPECT_EQ(ScriptPopup(), c.allowed);
  }
  modifier_keys_held_ = false;
}

TEST_F(BandPopupStateTest, JavascriptAddressMarksAUserActionInAnyCase) {
  Open(kNewsPage);
  const std::size_t entries = band_.FrameSinks().size();
  ASSERT_EQ(browser_->Click("", "js", {}), com::S_OK);
  EXPECT_TRUE(band_.UserAction());
  EXPECT_EQ(band_.FrameSinks().size(), entries) << "a script address keeps the page's sinks";
  EXPECT_TRUE(ScriptPopup());

  // The script prefix is tested before the frame is looked at, so a null frame marks the action
  // too; an empty address then only clears it.
  band_.OnBeforeNavigate2(nullptr, "jAvAsCrIpT:void(0)");
  EXPECT_TRUE(band_.UserAction());
  band_.OnBeforeNavigate2(nullptr, "");
  EXPECT_FALSE(band_.UserAction());
}

TEST_F(BandPopupStateTest, MouseDownWithoutButtonClearsAnEarlierAction) {
  Open(kNewsPage);
  Down("popup");
  ASSERT_TRUE(band_.UserAction());
  // With button 0 the sink clears the mark, and the window that the press on the link would have
  // let through is refused.
  Down("text", {0, false, false});
  EXPECT_FALSE(band_.UserAction());
  EXPECT_FALSE(ScriptPopup());
}

TEST_F(BandPopupStateTest, SiteAndSecurePageDecideWhenNothingElseDoes) {
  const std::string long_path(300, 'p');
  struct Case {
    std::string url;
    std::vector<std::string> allowed_sites;
    bool secure_option;
    bool allowed;
    const char* host;  // null: whatever case the splitter keeps
    bool secure;
  };
  const Case cases[] = {
      {"http://news.example.org/a", {"example.org"}, false, true, "news.example.org", false},
      {"http://NEWS.Example.ORG/a", {"other.test", "example.org"}, false, true, nullptr, false},
      {"http://news.example.org/a", {"other.test"}, true, false, "news.example.org", false},
      {"https://bank.test/", {}, true, true, "bank.test", true},
      {"https://bank.test/", {}, false, false, "bank.test", true},
      // A part longer than 255 characters does not split: no host, not secure.
      {"https://bank.test/" + long_path, {"bank.test"}, true, false, "", false},
      {"https://bank.test/" + long_path, {""}, false, true, "", false},
  };
  for (const Case& c : cases) {
    // Each case has its own lists: the third refuses news.example.org, which it could not if
    // example.org, allowed by the two before it, carried over.
    PopupLists lists(DefaultPopupListKeys());
    for (const std::string& site : c.allowed_sites) lists.AllowHost(site);
    settings_.AllowPopupsOnSecurePages = c.secure_option;
    // This band is connected to no events; it only reads the browser's address when asked, so the
    // decision can be called directly with nothing recorded or announced.
    BandPopupState band(lists, [this] { return settings_; });
    band.SetBrowser(com::ComPtr<browser::WebBrowser>(browser_.get()));
    Open(c.url.c_str());
    // First case: the allowed site example.org covers its subdomain news.example.org. Sixth case:
    // the long path keeps the address from splitting, so neither the listed host nor the secure
    // option helps, and the window is refused.
    EXPECT_EQ(band.IsPopupAllowed(), c.allowed) << c.url;
    EXPECT_EQ(band.CurrentUrl(), c.url);
    if (c.host) {
      EXPECT_EQ(band.CurrentHost(), c.host) << c.url;
    }
    EXPECT_EQ(band.CurrentIsSecure(), c.secure) << c.url;
  }
}

TEST_F(BandPopupStateTest, BlockerOutOfForceLetsEveryWindowThroughUncounted) {
  struct Case {
    const char* name;
    PopupBlockerSettings settings;
  };
  const Case cases[] = {
      {"brand excludes the blocker", {true, true, true, false}},
      {"button hidden", {false, false, true, false}},
      {"blocking off", {false, true, false, false}},
  };
  Open(kNewsPage);
  for (const Case& c : cases) {
    // The band asks for the settings at each decision, so the new ones hold at once. Each row
    // lifts the blocker by one setting alone: the first flag, then the second, then the third.
    settings_ = c.settings;
    EXPECT_TRUE(ScriptPopup()) << c.name;
    EXPECT_TRUE(ScriptPopup()) << c.name;
  }
  EXPECT_EQ(lists_.BlockedCount(), 0u);
  EXPECT_TRUE(lists_.BlockedHistory().empty());
  EXPECT_TRUE(ui_.alerted_hosts.empty());
}

TEST_F(BandPopupStateTest, BandWithoutBrowserAllowsEveryWindow) {
  BandPopupState band(lists_, [this] { return settings_; });
  // An allowed window never writes the flag, so false at the check is this starting value left
  // untouched.
  bool cancel = false;
  band.OnNewWindow2(&cancel);
  EXPECT_FALSE(cancel);
  EXPECT_TRUE(band.IsCurrentSiteAllowed());
  EXPECT_FALSE(band.ReadCurrentSite());
  EXPECT_EQ(lists_.BlockedCount(), 0u);
}

TEST_F(BandPopupStateTest, ToolbarsOwnNewWindowPasses) {
  Open(kNewsPage);
  band_.MarkToolbarNewWindow();
  ASSERT_EQ(browser_->Navigate("http://brand.test/", "_blank"), com::S_OK);
  // The mark served for the first window; this one is refused, though the call still succeeds,
  // which leaves one window in all.
  ASSERT_EQ(browser_->Navigate("http://brand.test/", "_blank"), com::S_OK);
  EXPECT_EQ(browser_->opened_windows().size(), 1u);
}

TEST_F(BandPopupStateTest, EveryLoadedDocumentGetsItsSinks) {
  Open(kFramesPage);
  // The two frames complete first, the top page last.
  const auto& entries = band_.FrameSinks();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].frame, browser_->Frame("0"));
  EXPECT_EQ(entries[1].frame, browser_->Frame("1"));
  EXPECT_EQ(entries[2].frame.get(), browser_.get());
  for (const FrameSinkEntry& entry : entries) {
    EXPECT_NE(entry.document_cookie, 0u);
    EXPECT_NE(entry.window_cookie, 0u);
  }
  // A click inside the first frame counts as much as one on the top page.
  Down("popup", {}, "0");
  // The sinks of all frames write to the band's one flag, so it does not matter which frame was
  // pressed.
  EXPECT_TRUE(band_.UserAction());
  EXPECT_TRUE(ScriptPopup());
  EXPECT_EQ(ui_.pages_committed, 3);
}

TEST_F(BandPopupStateTest, NavigationDrainsAndThePendingEntryReturnsAtDownloadComplete) {
  Open(kNewsPage);
  ASSERT_EQ(band_.FrameSinks().size(), 1u);

  // Called directly, so the browser still shows the news page and the presses below find its link.
  band_.OnBeforeNavigate2(browser_.get(), "http://elsewhere.test/");
  EXPECT_TRUE(band_.FrameSinks().empty());
  ASSERT_TRUE(band_.PendingFrameSink().has_value());
  EXPECT_EQ(band_.PendingFrameSink()->frame.get(), browser_.get());
  EXPECT_EQ(band_.PendingFrameSink()->document_cookie, 0u);
  EXPECT_EQ(band_.PendingFrameSink()->window_cookie, 0u);
  Down("popup");
  EXPECT_FALSE(band_.UserAction()) << "no sink is left to hear the page";

  // The navigation did not replace the page (a download, say): the entry comes back to it.
  band_.OnDownloadComplete();
  EXPECT_FALSE(band_.PendingFrameSink().has_value());
  ASSERT_EQ(band_.FrameSinks().size(), 1u);
  EXPECT_NE(band_.FrameSinks()[0].document_cookie, 0u);
  Down("popup");
  EXPECT_TRUE(band_.UserAction());
}

TEST_F(BandPopupStateTest, FrameNavigationDropsOnlyThatFramesEntries) {
  Open(kFramesPage);
  const com::ComPtr<browser::WebBrowser> first = browser_->Frame("0");
  band_.OnBeforeNavigate2(first.get(), "http://news.example.org/next");
  // Three entries less the one of frame "0"; a drain would have emptied the list and left a
  // pending entry.
  ASSERT_EQ(band_.FrameSinks().size(), 2u);
  EXPECT_EQ(band_.FrameSinks()[0].frame, browser_->Frame("1"));
  EXPECT_FALSE(band_.PendingFrameSink().has_value());
  Down("popup", {}, "0");
  EXPECT_FALSE(band_.UserAction());
  Down("body");  // the top page still listens, and BODY changes nothing
  EXPECT_FALSE(band_.UserAction());
  // A press on BODY leaves the flag false whether or not it is heard. To prove that a sink is
  // listening, the flag is set first and a button-less press must clear it.
  band_.MarkToolbarNewWindow();
  Down("body", {0, false, false});
  EXPECT_FALSE(band_.UserAction()) << "the top page's sink heard the button-less mouse-down";

  // A frame the engine does not name takes nothing away.
  band_.OnBeforeNavigate2(nullptr, "http://ads.test/next");
  EXPECT_EQ(band_.FrameSinks().size(), 2u);
  band_.MarkToolbarNewWindow();
  Down("body", {0, false, false});
  EXPECT_FALSE(band_.UserAction());
}

TEST_F(BandPopupStateTest, QuitAndDestructionLeaveNoSinkAttached) {
  Open(kNewsPage);
  Open(kNewsPage);
  ASSERT_EQ(band_.FrameSinks().size(), 2u) << "pending entry re-attached, then the new page's";
  ASSERT_EQ(browser_->Quit(), com::S_OK);
  EXPECT_TRUE(band_.FrameSinks().empty());
  // The quit leaves the first entry behind as pending, with both its sinks disconnected.
  EXPECT_TRUE(band_.PendingFrameSink().has_value());

  // A band that goes without a quit detaches its sinks: the page stops marking actions in it.
  auto web = std::make_shared<browser::fake::FakeWeb>();
  web->AddPage(kNewsPage, "<html><body><a id='link' href='/x'>x</a></body></html>");
  auto other = com::MakeObject<FakeBrowser>(FakeBrowser::Options{web, {}, {}, {}});
  auto state = std::make_unique<BandPopupState>(lists_, [this] { return settings_; });
  state->SetBrowser(com::ComPtr<browser::WebBrowser>(other.get()));
  auto forwarder = com::MakeObject<EventForwarder>(state.get());
  std::uint32_t cookie = 0;
  ASSERT_EQ(other->Advise(forwarder.get(), &cookie), com::S_OK);
  ASSERT_EQ(other->Navigate(kNewsPage, ""), com::S_OK);
  // The forwarder holds a plain pointer to the state, so it is disconnected before the state goes.
  ASSERT_EQ(other->Unadvise(cookie), com::S_OK);
  com::ComPtr<browser::HtmlDocument> document;
  ASSERT_EQ(other->GetDocument(&document), com::S_OK);
  // Read while the state still exists: afterwards, the document's refusal of this same cookie
  // shows that the destructor had already given it up.
  const std::uint32_t document_cookie = state->FrameSinks().back().document_cookie;
  state.reset();
  EXPECT_EQ(document->Unadvise(document_cookie), com::E_INVALIDARG) << "already detached";
}

}  // namespace
