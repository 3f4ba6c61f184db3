#include "feeds/download/cache_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "feeds/download/download_test_support.h"
#include "platform/fs/file_system.h"
#include "platform/time/clock.h"
#include "support/sha1.h"

namespace {

using download_testing::DataFolderTest;
using namespace std::chrono_literals;

TEST(CacheFileNameTest, IsTheDigestOfTheLowerCaseAddress) {
  // SHA-1 of "abc", the standard's own example.
  EXPECT_EQ(CacheFileName("ABC"), "A9993E364706816ABA3E25717850C26C9CD0D89D");
  EXPECT_EQ(CacheFileName("http://News.Example/Feed.RSS"),
            CacheFileName("http://news.example/feed.rss"));
  EXPECT_NE(CacheFileName("http://news.example/a"), CacheFileName("http://news.example/b"));
  // Nothing of the address but its digest reaches the name.
  EXPECT_EQ(CacheFileName("../../etc/passwd").size(), 40u);
  EXPECT_EQ(CacheFileName("../../etc/passwd").find('/'), std::string::npos);
}

TEST_F(DataFolderTest, CachePathIsInTheUserDataFolder) {
  EXPECT_EQ(CacheFileForUrl("abc", FetchIfMissing::kNo, FeedCheck::kNone),
            folder_ + "A9993E364706816ABA3E25717850C26C9CD0D89D");
  // With kNo the path is only computed, so the server must have seen nothing even though the file
  // is missing.
  EXPECT_TRUE(server_.Requests().empty());
}

class CacheFreshnessTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    // InstallClock hands back the clock it replaces; TearDown installs that one again, so the
    // manual time does not leak into later tests.
    previous_ = platform::time::InstallClock(clock_);
  }
  void TearDown() override { platform::time::InstallClock(previous_); }

  std::shared_ptr<platform::time::ManualClock> clock_ =
      std::make_shared<platform::time::ManualClock>();
  std::shared_ptr<platform::time::Clock> previous_;
};

TEST_F(CacheFreshnessTest, FreshForTheTimeToLiveAfterTheLastWrite) {
  const std::string url = "http://news.example/feed";
  EXPECT_FALSE(IsCacheFresh(url, 60));  // no cache file
  const std::string path = CacheFileForUrl(url, FetchIfMissing::kNo, FeedCheck::kNone);
  testing_support::WriteFile(path, "cached");
  // The file system stamps the file by its own time, not by clock_, so the stamp is read back and
  // every case counts from it.
  auto written = platform::fs::LastWriteTime(path);
  ASSERT_TRUE(written.ok());
  const auto written_at = std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(
          std::chrono::seconds(written->seconds) + std::chrono::nanoseconds(written->nanoseconds)));
  // The limit itself is fresh. At 60 min + 1 s with ttl 60 the whole minutes are equal, so the
  // exact comparison decides: 3601 s against 3600 s is stale. At 61 min the minutes alone decide.
  // The value 153722867 minutes is 9,223,372,020 s, which just fits 64 bits of nanoseconds but
  // would overflow once added to a present-day write time.
  struct {
    std::chrono::system_clock::duration since_write;
    unsigned ttl;
    bool fresh;
  } const cases[] = {
      {59min, 60, true},
      {60min, 60, true},
      {60min + 1s, 60, false},
      {61min, 60, false},
      {0s, 0, true},
      {1s, 0, false},
      {-1h, 5, true},  // a clock set back: still fresh
      // Times to live past what the clock's unit can add to the write time.
      {1min, 153722867u, true},
      {24h * 365, 4294967295u, true},
      {61min, 4294967295u, true},
  };
  for (const auto& c : cases) {
    clock_->SetWall(written_at + c.since_write);
    EXPECT_EQ(IsCacheFresh(url, c.ttl), c.fresh)
        << std::chrono::duration_cast<std::chrono::seconds>(c.since_write).count() << " s, ttl "
        << c.ttl;
  }
  // The address's case does not matter: it is the same cache file.
  clock_->SetWall(written_at);
  EXPECT_TRUE(IsCacheFresh("HTTP://NEWS.EXAMPLE/FEED", 1));
}

TEST_F(DataFolderTest, FetchIfMissingDownloadsInTheCallingThreadOnce) {
  const std::string url = Url("/feed.rss");
  const std::string path = CacheFileForUrl(url, FetchIfMissing::kYes, FeedCheck::kRequireFeed);
  EXPECT_EQ(testing_support::ReadFile(path), download_testing::kRss);
  // The second call finds the file and returns the same path before reaching DownloadFile.
  EXPECT_EQ(CacheFileForUrl(url, FetchIfMissing::kYes, FeedCheck::kRequireFeed), path);
  EXPECT_EQ(RequestsFor("/feed.rss"), 1);  // an existing cache file is not fetched again
}

TEST_F(DataFolderTest, UnfetchableFeedBecomesTheStandInThatIsNeverFresh) {
  const std::string stand_in = Data(kFeedNotAvailableFileName);
  testing_support::WriteFile(stand_in, download_testing::kStandIn);
  // Installed two days ago.
  const timespec two_days_ago{::time(nullptr) - 2 * 24 * 3600, 0};
  // utimensat takes the access time first and the modification time second; freshness depends on
  // the second.
  const timespec times[2] = {two_days_ago, two_days_ago};
  ASSERT_EQ(::utimensat(AT_FDCWD, stand_in.c_str(), times, 0), 0);
  for (const std::string& path : {std::string("/status/404"), std::string("/garbage")}) {
    const std::string cache =
        CacheFileForUrl(Url(path), FetchIfMissing::kYes, FeedCheck::kRequireFeed);
    EXPECT_EQ(testing_support::ReadFile(cache), download_testing::kStandIn) << path;
    // So the next freshness check queues a real download again.
    EXPECT_FALSE(IsCacheFresh(Url(path), 60)) << path;
  }
}

// An error status makes DownloadFile return before its own publishing step, so the call recorded
// here comes from CacheFileForUrl. The path is returned even though no file exists there, so
// callers cannot take a non-empty answer as proof of one.
TEST_F(DataFolderTest, FailedFetchAsksTheGivenPublisher) {
  DownloadContext context;
  std::string published;
  context.publish = [&](const std::string& url, const std::string& path) {
    published = url + " " + path;
  };
  const std::string url = Url("/status/500");
  const std::string path = CacheFileForUrl(url, FetchIfMissing::kYes, FeedCheck::kNone, context);
  EXPECT_EQ(published, url + " " + path);
  EXPECT_FALSE(platform::fs::Exists(path));  // this publisher put nothing there
}

}  // namespace
