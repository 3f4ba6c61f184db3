#include "feeds/download/toolbar_download_worker.h"

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "feeds/download/cache_file.h"
#include "feeds/download/download_test_support.h"
#include "feeds/download/file_download_queue.h"
#include "platform/ui/test_support.h"
#include "platform/ui/window.h"
#include "toolbar/search_bar.h"

namespace {

using namespace std::chrono_literals;

static_assert(kContentDownloadedMessage == WM_CONTENT_DOWNLOADED);

class ToolbarDownloadWorkerTest : public download_testing::DataFolderTest {
 protected:
  void TearDown() override { StopDownloadWorkers(); }
};

TEST_F(ToolbarDownloadWorkerTest, FreshContentReachesTheWindowAsAPostedMessage) {
  platform::ui::test::RecordingHandler handler;
  platform::ui::test::ScopedWindow window(platform::ui::test::MakeFrame(&handler));
  // The address as queued keeps its placeholder; the fetch fills it (no zip code: empty).
  const std::string url = Url("/feed.rss%TOOLBAR_ZIPCODE%");
  auto queue = CFileDownloadQueue::Create(Data(kDownloadQueueFileName));
  ASSERT_TRUE(queue.ok());
  ASSERT_EQ((*queue)->AddFile(url, Data(CacheFileName(url)), true), QueueStatus::kOk);

  std::vector<std::string> published;
  StartToolbarDownloadWorker(window.handle(),
                             [&](const std::string& address, const std::string& path) {
                               published.push_back(address + " " + path);
                             });
  ASSERT_TRUE(platform::ui::RunMessageLoopUntil(
      [&] { return !handler.Of(kContentDownloadedMessage).empty(); }, 10s));
  const platform::ui::Message message = handler.Of(kContentDownloadedMessage).front();
  EXPECT_EQ(message.wparam, 0u);
  EXPECT_EQ(DownloadedAddress(message.lparam), url);
  EXPECT_EQ(published, std::vector<std::string>{url + " " + Data(CacheFileName(url))});
  EXPECT_EQ(testing_support::ReadFile(Data(CacheFileName(url))), download_testing::kRss);
  EXPECT_EQ(RequestsFor("/feed.rss"), 1);
}

}  // namespace
