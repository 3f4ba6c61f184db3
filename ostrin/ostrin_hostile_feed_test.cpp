// A feed whose headline links carry javascript:, data:, file: and vbscript: addresses, shown by
// the ticker in the real browser and clicked all over as a person would: nothing runs, nothing
// is read, nothing leaves, and the browser's own page stays where it was.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "apps/demo_service/demo_service.h"
#include "config/data_folders.h"
#include "config/options.h"
#include "ostrin/installed_toolbar.h"
#include "platform/registry/registry.h"
#include "testing/e2e/browser_session.h"
#include "testing/http_server/http_server.h"
#include "testing/sandbox.h"
#include "testing/wait.h"

namespace {

using testing_support::WaitForFileText;

namespace reg = platform::registry;
namespace fs = std::filesystem;

// Each headline, when its link runs, sends the browser to `leak` + its scheme's name. The four
// come round five times, so that wherever the scrolling strip stands the ticker is full of them.
std::string HostileFeed(const std::string& leak, const std::string& evil_page) {
  const std::string items =
      "<item><title>Script</title><link>javascript:void(location.href='" + leak +
      "javascript')</link></item>"
      "<item><title>Data</title><link>data:text/html,&lt;script&gt;location.href='" +
      leak +
      "data'&lt;/script&gt;</link></item>"
      "<item><title>File</title><link>file://" +
      evil_page +
      "</link></item>"
      "<item><title>VBS</title><link>vbscript:location.href=\"" +
      leak + "vbscript\"</link></item>";
  std::string feed = "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title></title>";
  for (int round = 0; round < 5; ++round) feed += items;
  return feed + "</channel></rss>";
}

TEST(OstrinHostileFeed, TickerLinksWithOtherSchemesDoNothingWhenClicked) {
  testing_support::Sandbox sandbox;
  demo_service::DemoServiceOptions service_options;
  service_options.port = 0;
  auto service = demo_service::DemoService::Create(service_options);
  ASSERT_TRUE(service.ok());
  const std::string base = "http://127.0.0.1:" + std::to_string((*service)->port());
  testing_support::HttpServer feeds;
  // A local page that, once shown in the ticker, would send the browser away with what it read.
  const std::string evil_page = sandbox.Path("evil.html");
  std::string feed;
  feeds.Route("/hostile.rss", [&feed](const testing_support::HttpRequest&) {
    return testing_support::HttpResponse::Text(200, feed, "application/rss+xml");
  });
  ASSERT_TRUE(feeds.Start());
  const std::string leak = feeds.Url("/leak/");
  feed = HostileFeed(leak, evil_page);
  testing_support::WriteFile(evil_page,
                             "<html><body><script>location.href='" + leak +
                                 "file?' + document.body.innerHTML.length</script></body></html>");
  const std::string hostile = feeds.Url("/hostile.rss");

  ASSERT_TRUE(InstallForOrdinaryStart(sandbox, (*service)->port()));
  {
    auto key =
        reg::Key::Create(reg::Hive::kCurrentUser, OptionsKeyPath("Options"), reg::Access::kAll);
    ASSERT_TRUE(key.ok());
    ASSERT_TRUE(key->WriteString("TickerSelectedFeedUrl", hostile).ok());
  }
  const std::string data = UserDataFolder().value_or("");
  ASSERT_FALSE(data.empty());
  fs::create_directories(data);
  testing_support::WriteFile(data + "feedlist.xml",
                             "<?xml version=\"1.0\"?><FeedList><Entry><Url>" + hostile +
                                 "</Url><Name>Hostile</Name><TimeToLive>30</TimeToLive>"
                                 "<Disabled>false</Disabled></Entry></FeedList>");

  const std::string home = base + "/home";
  testing_support::BrowserSession browser({OSTRIN_BROWSER_PROGRAM, home});
  ASSERT_TRUE(browser.Send("wait-ready 30000", 35000)) << browser.last_error();
  ASSERT_TRUE(WaitForFileText(data + "ticker.htm", "VBS", std::chrono::seconds(30)));
  std::this_thread::sleep_for(std::chrono::seconds(2));  // the control shows the page
  ASSERT_TRUE(browser.Screenshot("ostrin_hostile_feed_ticker")) << browser.last_error();

  // Clicks across the whole ticker (the pointer over it stops the strip), so that headlines of
  // every kind are hit whatever the font.
  const auto centre = browser.Send("toolbar-button My News");
  ASSERT_TRUE(centre) << browser.last_error();
  int x = 0, y = 0;
  ASSERT_EQ(std::sscanf(centre->c_str(), "%d %d", &x, &y), 2) << *centre;
  ASSERT_TRUE(browser.Send("move " + std::to_string(x) + " " + std::to_string(y)));
  for (int dx = -150; dx <= 140; dx += 4) {
    ASSERT_TRUE(browser.Click(x + dx, y)) << browser.last_error();
  }
  std::this_thread::sleep_for(std::chrono::seconds(2));  // room for anything started to arrive
  ASSERT_TRUE(browser.Screenshot("ostrin_hostile_feed_clicked")) << browser.last_error();

  for (const auto& request : feeds.Requests()) {
    EXPECT_FALSE(request.path.starts_with("/leak/")) << "a link ran: " << request.target;
  }
  EXPECT_EQ(browser.Send("url").value_or(""), home);
  EXPECT_EQ(browser.Send("windows").value_or("").substr(0, 1), "1");
  const std::string page = testing_support::ReadFile(data + "ticker.htm");
  for (const char* scheme : {"javascript:", "data:", "file:", "vbscript:"}) {
    EXPECT_EQ(page.find(scheme), std::string::npos) << scheme;
  }
  EXPECT_EQ(browser.Quit(), 0);
}

}  // namespace
