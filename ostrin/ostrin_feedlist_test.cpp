// The user's feed list as the installed toolbar keeps it: the brand's feeds join it when the
// browser first shows the toolbar, and what the user changed stays at the next start.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "config/data_folders.h"
#include "feeds/list/feed_list.h"
#include "feeds/list/feed_list_entry_printer.h"
#include "ostrin/installed_toolbar.h"
#include "testing/e2e/browser_session.h"
#include "testing/http_server/http_server.h"
#include "testing/sandbox.h"

namespace {

CFeedListEntry Entry(std::string url, std::string name, int minutes, bool disabled) {
  CFeedListEntry entry;
  entry.Url = std::move(url);
  entry.Name = std::move(name);
  entry.TimeToLive = minutes;
  entry.Disabled = disabled;
  return entry;
}

// One browser start on a plain page, until the toolbar is ready, then an orderly quit.
void RunBrowserOnce(const testing_support::HttpServer& server) {
  testing_support::BrowserSession browser({OSTRIN_BROWSER_PROGRAM, server.Url("/start")});
  ASSERT_TRUE(browser.WaitForTitle("Page /start")) << browser.last_error();
  ASSERT_TRUE(browser.Send("wait-ready 20000", 25000)) << browser.last_error();
  EXPECT_EQ(browser.Quit(), 0);
}

TEST(OstrinFeedList, BrandFeedsJoinTheUsersListAndTheUsersChangesStay) {
  testing_support::Sandbox sandbox;
  testing_support::HttpServer server;
  server.RoutePrefix("/", [](const testing_support::HttpRequest& request) {
    return testing_support::HttpResponse::Text(
        200, "<html><head><title>Page " + request.path + "</title></head><body>page</body></html>",
        "text/html");
  });
  ASSERT_TRUE(server.Start());
  const std::string module = LayOutInstallFolder(sandbox);
  PointBrandAt(sandbox.Path("install"), server.port());
  ASSERT_EQ(Regsvr({"/s", module}), 0);
  ASSERT_TRUE(MarkSetUpDone());
  auto user_folder = UserDataFolder();
  ASSERT_TRUE(user_folder.ok());
  auto list = CFeedList::Create(*user_folder + "feedlist.xml");
  ASSERT_TRUE(list.ok());

  RunBrowserOnce(server);
  ASSERT_EQ((*list)->Load(), FeedListLoad::kSuccess);
  const std::vector<CFeedListEntry> brand_feeds = {
      Entry(server.Url("/feeds/world.rss"), "Trevant World News", 30, false),
      Entry(server.Url("/feeds/technology.rss"), "Trevant Technology", 60, false),
      Entry(server.Url("/feeds/sports.atom"), "Trevant Sports", 120, true)};
  EXPECT_EQ((*list)->entries(), brand_feeds);

  // The user renames one brand feed, switches another on and adds one of their own.
  (*list)->entries()[0].Name = "My world";
  (*list)->entries()[2].Disabled = false;
  (*list)->entries().push_back(Entry("http://mine.example/rss", "Mine", 15, false));
  const std::vector<CFeedListEntry> changed = (*list)->entries();
  ASSERT_TRUE((*list)->Save().ok());

  RunBrowserOnce(server);
  ASSERT_EQ((*list)->Load(), FeedListLoad::kSuccess);
  EXPECT_EQ((*list)->entries(), changed);
  ASSERT_EQ(Regsvr({"/u", "/s", module}), 0);
}

// Clicks the button of the open dialog once a dialog with it is open.
bool ClickWhenShown(testing_support::BrowserSession& browser, const std::string& button) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (browser.Send("modal-click " + button)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

// The add-content dialog's page search runs its answers as dialogs over the dialog: each one is
// answered in turn, and the first dialog is there again after them.
TEST(OstrinFeedList, PageSearchWithoutFeedsAnswersOverTheAddContentDialog) {
  testing_support::Sandbox sandbox;
  testing_support::HttpServer server;
  server.RoutePrefix("/", [](const testing_support::HttpRequest& request) {
    return testing_support::HttpResponse::Text(
        200,
        "<html><head><title>Page " + request.path + "</title></head><body>no feeds</body></html>",
        "text/html");
  });
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(InstallForOrdinaryStart(sandbox, server.port()));

  testing_support::BrowserSession browser({OSTRIN_BROWSER_PROGRAM, server.Url("/start")});
  ASSERT_TRUE(browser.WaitForTitle("Page /start")) << browser.last_error();
  const auto arrow = browser.Send("toolbar-arrow My News");
  ASSERT_TRUE(arrow) << browser.last_error();
  ASSERT_TRUE(browser.Send("press " + *arrow)) << browser.last_error();
  ASSERT_TRUE(browser.Send("menu Add content...")) << browser.last_error();
  ASSERT_TRUE(browser.Send("wait-modal 15000", 20000)) << browser.last_error();
  const std::string add_dialog = browser.Send("modal").value_or("");
  EXPECT_NE(add_dialog.find("Add New Content"), std::string::npos) << add_dialog;

  // Nothing among the feed-like links: the offer to search every link, then (after the probes'
  // progress) the answer that there is none.
  ASSERT_TRUE(browser.Send("modal-click Search Page")) << browser.last_error();
  ASSERT_TRUE(ClickWhenShown(browser, "Search All")) << browser.Send("modal").value_or("");
  ASSERT_TRUE(ClickWhenShown(browser, "Close")) << browser.Send("modal").value_or("");
  EXPECT_EQ(browser.Send("modal").value_or(""), add_dialog);
  ASSERT_TRUE(browser.Send("modal-click Cancel")) << browser.last_error();
  EXPECT_EQ(browser.Send("modal").value_or(""), "none");
  // With the dialogs gone, keys have a home again.
  EXPECT_TRUE(browser.Send("key Tab")) << browser.last_error();
  EXPECT_EQ(browser.Quit(), 0);
}

// An RDF feed served as such, which the engine alone would only save: it shows as its text at
// its own address, and the toolbar offers it as it offers RSS and Atom.
TEST(OstrinFeedList, AnRdfFeedShowsAsTextAndIsOffered) {
  testing_support::Sandbox sandbox;
  const std::string feed = testing_support::ReadFile(
      testing_support::SharedDir() +
      "/corpus/feeds/feedparser/tests/wellformed/namespace/rss1.0withModules.xml");
  testing_support::HttpServer server;
  server.Route("/feed.rdf", [feed](const testing_support::HttpRequest&) {
    return testing_support::HttpResponse::Text(200, feed, "application/rdf+xml");
  });
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(InstallForOrdinaryStart(sandbox, server.port()));

  testing_support::BrowserSession browser({OSTRIN_BROWSER_PROGRAM, server.Url("/feed.rdf")});
  ASSERT_TRUE(browser.Send("wait-modal 20000", 25000)) << browser.Send("url").value_or("");
  EXPECT_NE(browser.Send("modal").value_or("").find("New Content Found"), std::string::npos);
  EXPECT_EQ(browser.Send("url").value_or(""), server.Url("/feed.rdf"));
  EXPECT_NE(browser.Send("page-text").value_or("").find("Test Item - RSS 1.0"), std::string::npos);
  ASSERT_TRUE(browser.Send("key Escape")) << browser.last_error();
  EXPECT_EQ(browser.Send("modal").value_or(""), "none");
  EXPECT_EQ(browser.Quit(), 0);
}

}  // namespace
