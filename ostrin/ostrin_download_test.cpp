// The download worker of the installed toolbar in the real browser: batches another toolbar
// process left in the user's download queue are fetched once a browser window with the toolbar
// opens; feeds land in their cache files, brand files in place with their time stamp stored, and
// the My Content page is rebuilt once the queue has run dry.
#include <cctype>
#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "config/data_folders.h"
#include "config/options.h"
#include "ostrin/installed_toolbar.h"
#include "platform/fs/file_system.h"
#include "platform/registry/registry.h"
#include "resources/ostrin/strings.h"
#include "support/sha1.h"
#include "testing/e2e/browser_session.h"
#include "testing/http_server/http_server.h"
#include "testing/sandbox.h"
#include "testing/wait.h"

namespace {

using testing_support::WaitFor;

namespace reg = platform::registry;

const char* const kFeed =
    "<rss version=\"2.0\"><channel><title>Queued news</title><link>http://n/</link><item>"
    "<title>Queued headline</title><link>http://n/1</link></item></channel></rss>";
const char* const kBrandFile = "<extra><name>from the update service</name></extra>";

// The cache name of an address: the SHA-1 digest of its lower-case text.
std::string CacheName(const std::string& url) {
  std::string lower = url;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  CSHA1 sha1;
  sha1.Update(lower.data(), lower.size());
  sha1.Final();
  char hex[41] = "";
  sha1.ReportHash(hex);
  return hex;
}

std::string EntryXml(const std::string& url, const std::string& file, bool feed,
                     const std::string& copy_to) {
  return "<Entry><Url>" + url + "</Url><Filename>" + file + "</Filename><RequireValidXmlFeed>" +
         (feed ? "true" : "false") + "</RequireValidXmlFeed><CopyToFilename>" + copy_to +
         "</CopyToFilename></Entry>";
}

std::string StoredLastUpdateCheck() {
  auto key =
      reg::Key::Open(reg::Hive::kCurrentUser, OptionsKeyPath("Options"), reg::Access::kQueryValue);
  return key.ok() ? key->ReadString("LastUpdateCheckTimestamp").value_or("") : "";
}

TEST(OstrinDownloadWorker, FetchesWhatIsQueuedOnceAToolbarWindowOpens) {
  testing_support::Sandbox sandbox;
  testing_support::HttpServer server;
  server.Route("/queued.rss", [](const testing_support::HttpRequest&) {
    return testing_support::HttpResponse::Text(200, kFeed, "application/rss+xml");
  });
  server.Route("/extra.xml", [](const testing_support::HttpRequest&) {
    return testing_support::HttpResponse::Text(200, kBrandFile, "text/xml");
  });
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(InstallForOrdinaryStart(sandbox, server.port()));

  auto folder = UserDataFolder();
  ASSERT_TRUE(folder.ok());
  ASSERT_TRUE(platform::fs::CreateFolders(*folder).ok());
  const std::string version = resources::ostrin::ResourceString(resources::ostrin::kIdsVersion);
  const std::string feed_url = server.Url("/queued.rss");
  const std::string brand_url = server.Url("/extra.xml");
  const std::string feed_cache = *folder + CacheName(feed_url);
  const std::string placed = *folder + "extra.xml";
  testing_support::WriteFile(
      *folder + "downloadQueue.xml",
      "<FileDownloadQueue><Batch ToolbarVersion=\"" + version + "\" LastUpdateCheck=\"\">" +
          EntryXml(feed_url, feed_cache, true, "") + "</Batch><Batch ToolbarVersion=\"" + version +
          "\" LastUpdateCheck=\"20261222093000\">" +
          EntryXml(brand_url, *folder + CacheName(brand_url), false, placed) +
          "</Batch></FileDownloadQueue>");
  EXPECT_FALSE(platform::fs::Exists(feed_cache));
  EXPECT_FALSE(platform::fs::Exists(*folder + "mycontent.xml"));

  testing_support::BrowserSession browser({OSTRIN_BROWSER_PROGRAM, "about:blank"});
  ASSERT_TRUE(browser.Send("wait-ready 20000", 25000)) << browser.last_error();
  ASSERT_TRUE(WaitFor([&] { return StoredLastUpdateCheck() == "20261222093000"; },
                      std::chrono::seconds(30)));
  EXPECT_EQ(testing_support::ReadFile(feed_cache), kFeed);
  EXPECT_EQ(testing_support::ReadFile(placed), kBrandFile);
  EXPECT_FALSE(platform::fs::Exists(*folder + CacheName(brand_url)));
  // The queue ran dry after fresh content: the My Content page was rebuilt, with nobody asking.
  EXPECT_TRUE(WaitFor([&] { return platform::fs::Exists(*folder + "mycontent.xml"); },
                      std::chrono::seconds(15)));
  EXPECT_EQ(browser.Quit(), 0);
}

}  // namespace
