// Adding a feed and reading it on the My Content page, as a person does it in the real browser
// with the installed toolbar and the demo brand service: a feed page is opened, the toolbar
// offers it, it is added, the My Content page shows its headlines, and the page's own button
// opens the add-content dialog.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "apps/demo_service/demo_service.h"
#include "config/data_folders.h"
#include "feeds/download/cache_file.h"
#include "feeds/parse/feed_channel.h"
#include "ostrin/installed_toolbar.h"
#include "resources/ostrin/strings.h"
#include "testing/e2e/browser_session.h"
#include "testing/sandbox.h"
#include "testing/wait.h"

namespace {

using testing_support::WaitForFileText;

namespace fs = std::filesystem;

std::vector<std::string> CachedHeadlines(const std::string& url) {
  CFeedChannel channel;
  std::vector<CFeedHeadline> headlines;
  const std::string cache = CacheFileForUrl(url, FetchIfMissing::kNo, FeedCheck::kNone);
  std::vector<std::string> titles;
  if (!ParseFeedFile(cache, &channel, &headlines)) return titles;
  for (const CFeedHeadline& headline : headlines) titles.push_back(headline.Title);
  return titles;
}

TEST(OstrinMyContent, FeedPageIsOfferedAddedAndShownOnTheMyContentPage) {
  testing_support::Sandbox sandbox;
  demo_service::DemoServiceOptions service_options;
  service_options.port = 0;
  auto service = demo_service::DemoService::Create(service_options);
  ASSERT_TRUE(service.ok());
  const std::string base = "http://127.0.0.1:" + std::to_string((*service)->port());
  ASSERT_TRUE(InstallForOrdinaryStart(sandbox, (*service)->port()));
  const std::string data = UserDataFolder().value_or("");
  ASSERT_FALSE(data.empty());
  const std::string toolbar_name = resources::ostrin::ResourceString(4097);

  // A feed that is not among the brand's: the toolbar offers it when the page has loaded.
  const std::string feed = base + "/feeds/weather.atom";
  testing_support::BrowserSession browser({OSTRIN_BROWSER_PROGRAM, feed});
  ASSERT_TRUE(browser.Send("wait-modal 30000", 35000)) << browser.last_error();
  EXPECT_EQ(browser.Send("modal").value_or(""), toolbar_name + " - New Content Found");
  // The window under the offer (the dialog itself is pictured by the dialog tests).
  ASSERT_TRUE(browser.Screenshot("ostrin_mycontent_feed_page")) << browser.last_error();
  ASSERT_TRUE(browser.Send("key Return")) << browser.last_error();  // Yes
  ASSERT_TRUE(WaitForFileText(data + "feedlist.xml", feed, std::chrono::seconds(20)));
  EXPECT_NE(testing_support::ReadFile(data + "feedlist.xml").find("Trevant Weather Desk"),
            std::string::npos);

  // The ticker's menu opens the My Content page, rebuilt from the feed list at once; the feed
  // just added comes with the download worker, whose rebuild shows the page again.
  ASSERT_TRUE(browser.Send("wait-ready 30000", 35000)) << browser.last_error();
  const auto arrow = browser.Send("toolbar-arrow My News");
  ASSERT_TRUE(arrow) << browser.last_error();
  ASSERT_TRUE(browser.Send("press " + *arrow)) << browser.last_error();
  ASSERT_TRUE(browser.Send("menu My Content page")) << browser.last_error();
  ASSERT_TRUE(browser.Send("wait-url mycontent.html 30000", 35000)) << browser.last_error();
  ASSERT_TRUE(browser.Send("wait-ready 30000", 35000)) << browser.last_error();
  EXPECT_EQ(browser.Send("url").value_or(""), "file://" + data + "mycontent.html");
  ASSERT_TRUE(
      WaitForFileText(data + "mycontent.html", "Trevant Weather Desk", std::chrono::seconds(40)));
  std::this_thread::sleep_for(std::chrono::seconds(1));
  ASSERT_TRUE(browser.Send("wait-ready 30000", 35000)) << browser.last_error();
  EXPECT_EQ(browser.Send("url").value_or(""), "file://" + data + "mycontent.html");

  const std::string page = testing_support::ReadFile(data + "mycontent.html");
  const std::vector<std::string> headlines = CachedHeadlines(feed);
  ASSERT_FALSE(headlines.empty());
  for (const std::string& text : {std::string("Trevant Weather Desk"), headlines.front(),
                                  std::string("Trevant World News")}) {
    EXPECT_NE(page.find(text), std::string::npos) << text;
  }
  std::this_thread::sleep_for(std::chrono::seconds(1));
  ASSERT_TRUE(browser.Screenshot("ostrin_mycontent_page")) << browser.last_error();

  // The page's own button reaches the toolbar: the add-content dialog opens.
  const auto add = browser.ElementCenter("ZeltToolbar_AddContent");
  ASSERT_TRUE(add) << browser.last_error();
  ASSERT_TRUE(browser.Click(add->first, add->second)) << browser.last_error();
  ASSERT_TRUE(browser.Send("wait-modal 15000", 20000)) << browser.last_error();
  EXPECT_EQ(browser.Send("modal").value_or(""), toolbar_name + " - Add New Content");
  ASSERT_TRUE(browser.Send("key Escape")) << browser.last_error();
  EXPECT_EQ(browser.Send("modal").value_or(""), "none");
  EXPECT_EQ(browser.Quit(), 0);
}

// A user data folder whose path holds a space and a non-ASCII letter: the page's address is made
// percent-encoded and the engine reports it decoded, and its buttons still reach the toolbar.
TEST(OstrinMyContent, PageButtonsWorkInADataFolderWithASpaceAndANonAsciiLetter) {
  testing_support::Sandbox sandbox;
  ::setenv("XDG_DATA_HOME", sandbox.Path("user data/M\xC3\xBCller").c_str(), 1);
  demo_service::DemoServiceOptions service_options;
  service_options.port = 0;
  auto service = demo_service::DemoService::Create(service_options);
  ASSERT_TRUE(service.ok());
  const std::string base = "http://127.0.0.1:" + std::to_string((*service)->port());
  ASSERT_TRUE(InstallForOrdinaryStart(sandbox, (*service)->port()));
  const std::string data = UserDataFolder().value_or("");
  ASSERT_NE(data.find("user data/M\xC3\xBCller/"), std::string::npos) << data;
  const std::string toolbar_name = resources::ostrin::ResourceString(4097);

  testing_support::BrowserSession browser({OSTRIN_BROWSER_PROGRAM, base + "/home"});
  ASSERT_TRUE(browser.Send("wait-ready 30000", 35000)) << browser.last_error();
  const auto arrow = browser.Send("toolbar-arrow My News");
  ASSERT_TRUE(arrow) << browser.last_error();
  ASSERT_TRUE(browser.Send("press " + *arrow)) << browser.last_error();
  ASSERT_TRUE(browser.Send("menu My Content page")) << browser.last_error();
  ASSERT_TRUE(browser.Send("wait-url mycontent.html 30000", 35000)) << browser.last_error();
  ASSERT_TRUE(browser.Send("wait-ready 30000", 35000)) << browser.last_error();
  ASSERT_TRUE(browser.Screenshot("ostrin_mycontent_spaced_folder")) << browser.last_error();

  const auto add = browser.ElementCenter("ZeltToolbar_AddContent");
  ASSERT_TRUE(add) << browser.last_error();
  ASSERT_TRUE(browser.Click(add->first, add->second)) << browser.last_error();
  ASSERT_TRUE(browser.Send("wait-modal 15000", 20000)) << browser.last_error();
  EXPECT_EQ(browser.Send("modal").value_or(""), toolbar_name + " - Add New Content");
  ASSERT_TRUE(browser.Send("key Escape")) << browser.last_error();
  EXPECT_EQ(browser.Quit(), 0);
}

}  // namespace
