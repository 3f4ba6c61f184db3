// The user's feed list as the installed toolbar keeps it: the brand's feeds join it when the
// browser first shows the toolbar, and what the user changed stays at the next start.
#include <string>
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

}  // namespace
