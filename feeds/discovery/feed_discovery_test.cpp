#include "feeds/discovery/feed_discovery.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/options.h"
#include "feeds/dialogs/add_multiple_feeds_dlg.h"
#include "feeds/dialogs/add_new_headlines_dlg.h"
#include "feeds/dialogs/discovered_feed_dlg.h"
#include "feeds/list/feed_list.h"
#include "platform/browser/fake/fake_browser.h"
#include "platform/browser/fake/fake_web.h"
#include "platform/com/object.h"
#include "platform/ui/button.h"
#include "platform/ui/dialog.h"
#include "platform/ui/list_box.h"
#include "platform/ui/modal_handler.h"
#include "platform/ui/testing/qt_application_environment.h"
#include "resources/ostrin/strings.h"
#include "testing/http_server/http_server.h"
#include "testing/sandbox.h"

namespace com = platform::com;
namespace fake = platform::browser::fake;
namespace ui = platform::ui;
using namespace std::chrono_literals;
using Strings = std::vector<std::string>;

namespace {

std::string Rss(std::string title, int ttl) {
  for (auto at = title.find('&'); at != std::string::npos; at = title.find('&', at + 1)) {
    title.replace(at, 1, "&amp;");
  }
  return "<?xml version='1.0'?><rss version='2.0'><channel><title>" + title + "</title>" +
         (ttl > 0 ? "<ttl>" + std::to_string(ttl) + "</ttl>" : "") +
         "<item><title>One</title><link>http://127.0.0.1/1</link></item></channel></rss>";
}

std::string Message(unsigned id) {
  return resources::ostrin::ResourceString(id);
}

// A feed site on the fixture server, a page of the browser that links to it, the feed list in
// a sandbox, and a modal handler that answers each dialog by its caption.
class FeedDiscoveryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_.Route("/news.RSS", [](const auto&) {
      return testing_support::HttpResponse::Text(200, Rss("News & Views", 30),
                                                 "application/rss+xml");
    });
    server_.Route("/feed.xml", [](const auto&) {
      return testing_support::HttpResponse::Text(
          200,
          "<?xml version='1.0'?><feed xmlns='http://www.w3.org/2005/Atom'><title>Atom Site</title>"
          "<entry><title>A</title><link href='http://127.0.0.1/a'/></entry></feed>",
          "application/atom+xml");
    });
    server_.Route("/big-ttl.xml", [](const auto&) {
      return testing_support::HttpResponse::Text(200, Rss("Slow Feed", 240), "text/xml");
    });
    server_.Route("/plain.xml", [](const auto&) {
      return testing_support::HttpResponse::Text(200, "<?xml version='1.0'?><notes/>", "text/xml");
    });
    server_.Route("/about.html", [](const auto&) {
      return testing_support::HttpResponse::Text(200, "<html></html>", "text/html");
    });
    ASSERT_TRUE(server_.Start());
    context_.feed_list_path = sandbox_.DataDir() + "/feedlist.xml";
    context_.options = &options_;
    context_.load_feed = DefaultFeedLoader();
    context_.broadcast_settings_changed = [this] { ++broadcasts_; };
    context_.open_feed_info = [this] { ++feed_info_opened_; };
    context_.rebuild_my_content = [this] { ++rebuilds_; };
    handler_->dialog = [this](ui::Dialog& dialog) {
      captions_.push_back(dialog.Text());
      auto it = answers_.find(dialog.Text());
      if (it != answers_.end()) it->second(dialog);
    };
    handler_->message_box = [this](const ui::MessageBoxRequest& request) {
      messages_.push_back(request.text);
      return ui::kIdOk;
    };
  }

  void Show(const std::string& path, const std::string& body, const std::string& type) {
    web_->AddPage(server_.Url(path), body, type);
    browser_ = com::MakeObject<fake::FakeBrowser>(fake::FakeBrowser::Options{web_, {}, {}, {}});
    ASSERT_EQ(browser_->Navigate(server_.Url(path), ""), com::S_OK);
    ASSERT_EQ(browser_->GetDocument(&document_), com::S_OK);
  }
  void ShowLinkPage() {
    Show("/links.html",
         "<html><body><a href='news.RSS'>n</a><a href='feed.xml'>f</a>"
         "<a href='mailto:rss@127.0.0.1'>m</a><a href='/news.RSS'>again</a>"
         "<a href='about.html'>a</a><a href='big-ttl.xml'>b</a></body></html>",
         "text/html");
  }

  std::vector<CFeedListEntry> FeedList() {
    auto list = CFeedList::Create(context_.feed_list_path);
    EXPECT_TRUE(list.ok());
    (*list)->Load();
    return (*list)->entries();
  }
  Strings RequestedPaths() {
    Strings paths;
    for (const auto& request : server_.Requests()) paths.push_back(request.path);
    std::sort(paths.begin(), paths.end());
    return paths;
  }
  // Waits for the progress dialog to finish on its own.
  static void LetProbesFinish(ui::Dialog& dialog) {
    EXPECT_TRUE(ui::RunMessageLoopUntil([&] { return dialog.IsEnded(); }, 30s));
  }
  static void SelectAll(ui::Dialog& dialog) {
    auto* list = dialog.Control<ui::ListBox>(CAddMultipleFeedsDlg::kFeedList);
    for (int i = 0; i < list->Count(); ++i) list->SetSelected(i, true);
    dialog.Dispatch(
        {ui::msg::kCommand,
         ui::PackCommand(CAddMultipleFeedsDlg::kFeedList, ui::command_code::kSelectionChange), 0});
  }
  static std::string AddCaption() {
    return std::string(resources::ostrin::ResourceString(4097)) + " - Add New Content";
  }

  testing_support::Sandbox sandbox_;
  testing_support::HttpServer server_;
  UserOptions options_;
  FeedDiscoveryContext context_;
  std::shared_ptr<fake::FakeWeb> web_ = std::make_shared<fake::FakeWeb>();
  com::ComPtr<fake::FakeBrowser> browser_;
  com::ComPtr<platform::browser::HtmlDocument> document_;
  std::shared_ptr<ui::ScriptedModalHandler> handler_ = std::make_shared<ui::ScriptedModalHandler>();
  ui::ScopedModalHandler scoped_{handler_};
  std::map<std::string, std::function<void(ui::Dialog&)>> answers_;
  Strings captions_;
  Strings messages_;
  int broadcasts_ = 0;
  int feed_info_opened_ = 0;
  int rebuilds_ = 0;
};

TEST_F(FeedDiscoveryTest, PageSearchProbesFeedLikeLinksFirstThenTheRestAndAddsTheChoice) {
  ShowLinkPage();
  int found_dialogs = 0;
  Strings first_found;
  answers_[AddCaption()] = [](ui::Dialog& dialog) {
    EXPECT_TRUE(dialog.Press(CAddNewHeadlinesDlg::kSearchPageButton));
  };
  answers_["In Progress"] = &LetProbesFinish;
  answers_["Found Content"] = [&](ui::Dialog& dialog) {
    auto* list = dialog.Control<ui::ListBox>(CAddMultipleFeedsDlg::kFeedList);
    if (++found_dialogs == 1) {
      for (int i = 0; i < list->Count(); ++i) first_found.push_back(list->ItemText(i));
      EXPECT_TRUE(dialog.Press(CAddMultipleFeedsDlg::kSearchAllButton));
      return;
    }
    EXPECT_FALSE(dialog.Control<ui::Window>(CAddMultipleFeedsDlg::kSearchAllButton)->IsVisible());
    SelectAll(dialog);
    EXPECT_TRUE(dialog.Press(ui::kIdOk));
  };

  EXPECT_EQ(RunAddHeadlines(document_.get(), context_), ui::kIdOk);
  EXPECT_EQ(first_found, Strings{"News & Views"});
  EXPECT_EQ(found_dialogs, 2);
  EXPECT_EQ(messages_, Strings{Message(176)});
  // Each address once; the mail link never; the first pass's feed not again.
  EXPECT_EQ(RequestedPaths(), (Strings{"/about.html", "/big-ttl.xml", "/feed.xml", "/news.RSS"}));
  std::vector<CFeedListEntry> list = FeedList();
  ASSERT_EQ(list.size(), 2u);
  std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.Name < b.Name; });
  EXPECT_EQ(list[0].Name, "Atom Site");
  EXPECT_EQ(list[0].TimeToLive, 60);
  EXPECT_EQ(list[1].Name, "Slow Feed");
  EXPECT_EQ(list[1].TimeToLive, 240);
  EXPECT_EQ(list[1].Url, server_.Url("/big-ttl.xml"));
  EXPECT_EQ(rebuilds_, 1);
  EXPECT_EQ(broadcasts_, 1);
}

TEST_F(FeedDiscoveryTest, PageSearchWithoutFeedsEndsAtTheInformationPage) {
  Show("/links.html",
       "<html><body><a href='about.html'>a</a><a href='plain.xml'>p</a></body></html>",
       "text/html");
  answers_[AddCaption()] = [](ui::Dialog& dialog) {
    EXPECT_TRUE(dialog.Press(CAddNewHeadlinesDlg::kSearchPageButton));
  };
  answers_["In Progress"] = &LetProbesFinish;
  answers_["No Feeds Found"] = [](ui::Dialog& dialog) { EXPECT_TRUE(dialog.Press(ui::kIdOk)); };
  EXPECT_EQ(RunAddHeadlines(document_.get(), context_), CAddNewHeadlinesDlg::kResultFeedInfo);
  // No link looks like a feed: no progress for the first pass.
  EXPECT_EQ(captions_, (Strings{AddCaption(), "No Feeds Found", "In Progress", "No Feeds Found"}));
  EXPECT_EQ(feed_info_opened_, 1);
  EXPECT_EQ(rebuilds_, 0);
  EXPECT_TRUE(FeedList().empty());
}

TEST_F(FeedDiscoveryTest, TypedAddressMustBeAWebFeed) {
  const Strings typed = {"HTTP://127.0.0.1/news.RSS", "ftp://127.0.0.1/news.RSS",
                         server_.Url("/plain.xml"), server_.Url("/news.RSS")};
  answers_[AddCaption()] = [&](ui::Dialog& dialog) {
    for (const std::string& address : typed) {
      dialog.Control<ui::Window>(CAddNewHeadlinesDlg::kAddressField)->SetText(address);
      EXPECT_TRUE(dialog.Press(CAddNewHeadlinesDlg::kAddButton));
      EXPECT_EQ(dialog.IsEnded(), address == typed.back()) << address;
    }
  };
  EXPECT_EQ(RunAddHeadlines(nullptr, context_), ui::kIdOk);
  EXPECT_EQ(messages_, (Strings{Message(177), Message(177), Message(175), Message(174)}));
  const std::vector<CFeedListEntry> list = FeedList();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0], (CFeedListEntry{server_.Url("/news.RSS"), "News & Views", 30, false, ""}));

  // The same feed again: the list keeps one entry, the person still hears of success.
  messages_.clear();
  answers_[AddCaption()] = [&](ui::Dialog& dialog) {
    dialog.Control<ui::Window>(CAddNewHeadlinesDlg::kAddressField)->SetText(typed.back());
    EXPECT_TRUE(dialog.Press(CAddNewHeadlinesDlg::kAddButton));
  };
  EXPECT_EQ(RunAddHeadlines(nullptr, context_), ui::kIdOk);
  EXPECT_EQ(messages_, Strings{Message(174)});
  EXPECT_EQ(FeedList().size(), 1u);
}

TEST_F(FeedDiscoveryTest, ListThatDoesNotLoadIsNotOverwritten) {
  testing_support::WriteFile(context_.feed_list_path, "<FeedList><Entry>");
  answers_[AddCaption()] = [&](ui::Dialog& dialog) {
    dialog.Control<ui::Window>(CAddNewHeadlinesDlg::kAddressField)
        ->SetText(server_.Url("/news.RSS"));
    EXPECT_TRUE(dialog.Press(CAddNewHeadlinesDlg::kAddButton));
  };
  EXPECT_EQ(RunAddHeadlines(nullptr, context_), ui::kIdOk);
  EXPECT_EQ(messages_, Strings{Message(174)});
  EXPECT_EQ(testing_support::ReadFile(context_.feed_list_path), "<FeedList><Entry>");
}

TEST_F(FeedDiscoveryTest, FeedPageIsOfferedAndAddedWithItsOwnRefreshTime) {
  Show("/news.RSS", Rss("News & Views", 30), "application/rss+xml");
  std::string offered;
  answers_[std::string(resources::ostrin::ResourceString(4097)) + " - New Content Found"] =
      [&](ui::Dialog& dialog) {
        offered = dialog.Control<ui::Window>(CDiscoveredFeedDlg::kTitleText)->Text();
        EXPECT_TRUE(dialog.Press(ui::kIdOk));
      };
  OfferPageFeed(*document_, context_);
  EXPECT_EQ(offered, "News & Views");
  EXPECT_EQ(
      FeedList(),
      (std::vector<CFeedListEntry>{{server_.Url("/news.RSS"), "News & Views", 30, false, ""}}));
  EXPECT_EQ(broadcasts_, 1);
  EXPECT_TRUE(options_.Snapshot().DiscoverNewFeeds);
}

TEST_F(FeedDiscoveryTest, DeclinedOfferCanStopFurtherOffers) {
  Show("/feed.xml", "<feed/>", "application/atom+xml");
  answers_[std::string(resources::ostrin::ResourceString(4097)) + " - New Content Found"] =
      [](ui::Dialog& dialog) {
        dialog.Control<ui::CheckBox>(CDiscoveredFeedDlg::kDontOfferAgainBox)->SetChecked(true);
        EXPECT_TRUE(dialog.Press(CDiscoveredFeedDlg::kMoreInfoButton));
      };
  OfferPageFeed(*document_, context_);
  EXPECT_TRUE(FeedList().empty());
  EXPECT_EQ(feed_info_opened_, 1);
  EXPECT_FALSE(options_.Snapshot().DiscoverNewFeeds);
  UserOptions reloaded;
  reloaded.Load();
  EXPECT_FALSE(reloaded.Snapshot().DiscoverNewFeeds);
  EXPECT_EQ(broadcasts_, 1);
}

TEST_F(FeedDiscoveryTest, PagesThatAreNotFeedsBringNoOffer) {
  struct Case {
    const char* path;
    const char* body;
    const char* type;
  };
  for (const Case& c : {Case{"/plain.xml", "<?xml version='1.0'?><notes/>", "text/xml"},
                        Case{"/about.html", "<html><body>rss</body></html>", "text/html"}}) {
    Show(c.path, c.body, c.type);
    OfferPageFeed(*document_, context_);
  }
  EXPECT_TRUE(captions_.empty());
  EXPECT_EQ(RequestedPaths(), Strings{"/plain.xml"});  // the HTML page is not fetched again
  EXPECT_EQ(broadcasts_, 0);
}

}  // namespace
