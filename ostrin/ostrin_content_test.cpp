// The ticker and the content buttons as a person meets them in the real browser with the
// installed toolbar and the demo brand service: the ticker scrolls the selected feed's headlines,
// its menu switches to another feed, and the weather and horoscope buttons show their small pages.
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "apps/demo_service/demo_service.h"
#include "config/data_folders.h"
#include "config/options.h"
#include "feeds/download/cache_file.h"
#include "feeds/parse/feed_channel.h"
#include "ostrin/installed_toolbar.h"
#include "platform/registry/registry.h"
#include "testing/e2e/browser_session.h"
#include "testing/sandbox.h"
#include "testing/wait.h"

namespace {

using testing_support::WaitForFileText;

namespace reg = platform::registry;
namespace fs = std::filesystem;

std::string StoredOption(const char* name) {
  auto key = reg::Key::Open(reg::Hive::kCurrentUser, OptionsKeyPath("Options"), reg::Access::kRead);
  if (!key.ok()) return {};
  return key->ReadString(name).value_or("");
}

// The first headline of the feed as the toolbar cached it.
std::string FirstCachedHeadline(const std::string& url) {
  CFeedChannel channel;
  std::vector<CFeedHeadline> headlines;
  const std::string cache = CacheFileForUrl(url, FetchIfMissing::kNo, FeedCheck::kNone);
  if (!ParseFeedFile(cache, &channel, &headlines) || headlines.empty()) return {};
  return headlines.front().Title;
}

TEST(OstrinContent, TickerShowsHeadlinesSwitchesFeedAndPersonalButtonsShowTheirPages) {
  testing_support::Sandbox sandbox;
  demo_service::DemoServiceOptions service_options;
  service_options.port = 0;
  auto service = demo_service::DemoService::Create(service_options);
  ASSERT_TRUE(service.ok());
  const std::string base = "http://127.0.0.1:" + std::to_string((*service)->port());
  ASSERT_TRUE(InstallForOrdinaryStart(sandbox, (*service)->port()));
  {
    auto key =
        reg::Key::Create(reg::Hive::kCurrentUser, OptionsKeyPath("Options"), reg::Access::kAll);
    ASSERT_TRUE(key.ok());
    ASSERT_TRUE(key->WriteString("MyZip", "10001").ok());
    ASSERT_TRUE(key->WriteDword("MyBirthMonth", 3).ok());
    ASSERT_TRUE(key->WriteDword("MyBirthDay", 21).ok());
    ASSERT_TRUE(key->WriteBool("ShowBtnhoroscope", true).ok());
  }
  const std::string data = UserDataFolder().value_or("");
  ASSERT_FALSE(data.empty());

  testing_support::BrowserSession browser({OSTRIN_BROWSER_PROGRAM, base + "/home"});
  ASSERT_TRUE(browser.Send("wait-ready 30000", 35000)) << browser.last_error();

  // The ticker page is the selected brand feed's headlines, made by the brand's style sheet.
  const std::string world = base + "/feeds/world.rss";
  ASSERT_TRUE(WaitForFileText(data + "ticker.htm", "Trevant World News", std::chrono::seconds(20)));
  const std::string headline = FirstCachedHeadline(world);
  ASSERT_FALSE(headline.empty());
  EXPECT_NE(testing_support::ReadFile(data + "ticker.htm").find(headline), std::string::npos);
  // The weather button shows the service's forecast for the zip code, copied as it came.
  ASSERT_TRUE(WaitForFileText(data + "weather.htm", "10001: ", std::chrono::seconds(20)));
  // The horoscope content is the service's document for the sign, through the brand's style sheet.
  EXPECT_TRUE(WaitForFileText(data + "horoscope.htm", "<b>aries</b>: ", std::chrono::seconds(20)));
  std::this_thread::sleep_for(std::chrono::seconds(2));  // the controls paint their pages
  const auto shot = browser.Screenshot("ostrin_content_ticker_world");
  ASSERT_TRUE(shot) << browser.last_error();

  // The ticker's arrow opens its menu: the brand's items, then the enabled feeds.
  const auto arrow = browser.Send("toolbar-arrow My News");
  ASSERT_TRUE(arrow) << browser.last_error();
  ASSERT_TRUE(browser.Send("press " + *arrow)) << browser.last_error();
  const auto menu_shot = browser.Screenshot("ostrin_content_ticker_menu");
  ASSERT_TRUE(menu_shot) << browser.last_error();
  ASSERT_TRUE(browser.Send("menu Trevant Technology")) << browser.last_error();

  const std::string technology = base + "/feeds/technology.rss";
  ASSERT_TRUE(WaitForFileText(data + "ticker.htm", "Trevant Technology", std::chrono::seconds(20)));
  EXPECT_EQ(StoredOption("TickerSelectedFeedUrl"), technology);
  const std::string tech_headline = FirstCachedHeadline(technology);
  ASSERT_FALSE(tech_headline.empty());
  EXPECT_NE(testing_support::ReadFile(data + "ticker.htm").find(tech_headline), std::string::npos);
  std::this_thread::sleep_for(std::chrono::seconds(2));
  ASSERT_TRUE(browser.Screenshot("ostrin_content_ticker_technology")) << browser.last_error();
  EXPECT_EQ(browser.Quit(), 0);
}

}  // namespace
