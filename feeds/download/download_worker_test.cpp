#include "feeds/download/download_worker.h"

#include <signal.h>

#include <atomic>
#include <chrono>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "config/options.h"
#include "feeds/download/cache_file.h"
#include "feeds/download/download_test_printers.h"
#include "feeds/download/download_test_support.h"
#include "feeds/download/file_download_queue.h"
#include "platform/fs/file_system.h"
#include "platform/registry/registry.h"
#include "resources/ostrin/strings.h"
#include "testing/child_process.h"
#include "testing/wait.h"

namespace {

using testing_support::WaitFor;

using namespace std::chrono_literals;
using download_testing::DataFolderTest;

// What a toolbar window would see of its worker: the addresses of its messages and the My Content
// rebuilds, in order. It can be closed.
class FakeWindow {
 public:
  void Attach(DownloadWorkerSettings& settings) {
    settings.notify = [this](std::intptr_t ticket) {
      if (!alive_) return false;
      Record("downloaded " + DownloadedAddress(ticket).value_or("?"));
      return true;
    };
    settings.window_alive = [this] { return alive_.load(); };
    settings.rebuild_my_content = [this] { Record("rebuild"); };
  }
  void Close() { alive_ = false; }
  std::vector<std::string> Events() const {
    std::lock_guard lock(mutex_);
    return events_;
  }
  std::size_t Count() const { return Events().size(); }

 private:
  void Record(std::string event) {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
  }
  std::atomic<bool> alive_ = true;
  mutable std::mutex mutex_;
  std::vector<std::string> events_;
};

class DownloadWorkerTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    auto queue = CFileDownloadQueue::Create(Data(kDownloadQueueFileName));
    ASSERT_TRUE(queue.ok());
    queue_ = std::move(*queue);
  }
  void TearDown() override { StopDownloadWorkers(); }

  void Start(FakeWindow& window) {
    DownloadWorkerSettings settings;
    settings.retry_pause = 100ms;
    settings.download.total_timeout_ms = 2000;
    window.Attach(settings);
    StartDownloadWorker(std::move(settings));
  }
  // Queues the feed at `path` of the server under its cache name; answers its address.
  std::string QueueFeed(const std::string& path, bool feed = true) {
    const std::string url = Url(path);
    EXPECT_EQ(queue_->AddFile(url, Data(CacheFileName(url)), feed), QueueStatus::kOk);
    return url;
  }
  CFileDownloadBatchList Queued() {
    CFileDownloadBatchList list;
    EXPECT_EQ(queue_->ReadAll(list), QueueStatus::kOk);
    return list;
  }

  // Windows outlive the workers that point at them: the fixture stops the workers first.
  FakeWindow& NewWindow() { return windows_.emplace_back(); }

  std::unique_ptr<CFileDownloadQueue> queue_;
  std::list<FakeWindow> windows_;
};

TEST_F(DownloadWorkerTest, EveryFeedBatchNotifiesAndMyContentIsRebuiltOnceTheQueueRunsDry) {
  const std::string rss = QueueFeed("/feed.rss");
  const std::string atom = QueueFeed("/atom");
  const std::string plain = QueueFeed("/plain.xml", false);
  FakeWindow& window = NewWindow();
  Start(window);
  ASSERT_TRUE(WaitFor([&] { return window.Count() >= 4; })) << window.Count();
  EXPECT_EQ(window.Events(), (std::vector<std::string>{"downloaded " + rss, "downloaded " + atom,
                                                       "downloaded " + plain, "rebuild"}));
  EXPECT_EQ(testing_support::ReadFile(Data(CacheFileName(rss))), download_testing::kRss);
  EXPECT_EQ(testing_support::ReadFile(Data(CacheFileName(plain))), download_testing::kPlainXml);
  EXPECT_TRUE(Queued().empty());
  // Idle rounds on the empty queue rebuild nothing more.
  std::this_thread::sleep_for(350ms);
  EXPECT_EQ(window.Count(), 4u);
}

// A worker pausing on a dry queue goes back to work when batches are announced, long before its
// pause ends; batches queued without an announcement wait for the pause.
TEST_F(DownloadWorkerTest, AnnouncedBatchesEndThePauseOnADryQueue) {
  FakeWindow& window = NewWindow();
  DownloadWorkerSettings settings;
  settings.retry_pause = 60s;
  settings.download.total_timeout_ms = 2000;
  window.Attach(settings);
  const std::string first = QueueFeed("/feed.rss");
  StartDownloadWorker(std::move(settings));
  ASSERT_TRUE(WaitFor([&] { return window.Count() >= 2; }));  // the feed, then the rebuild
  // Past the worker's look at the dry queue: it is in its minute's pause now.
  std::this_thread::sleep_for(300ms);
  const std::string quiet = QueueFeed("/atom");
  std::this_thread::sleep_for(600ms);
  EXPECT_EQ(window.Count(), 2u);
  AnnounceQueuedDownloads();
  ASSERT_TRUE(WaitFor([&] { return window.Count() >= 4; }, 5s)) << window.Count();
  EXPECT_EQ(window.Events(), (std::vector<std::string>{"downloaded " + first, "rebuild",
                                                       "downloaded " + quiet, "rebuild"}));
}

// One batch at the front of the queue, a good feed behind it.
struct BatchCase {
  const char* label;
  std::string path;          // on the fixture server, or a whole address when it has a scheme
  std::string version;       // empty: the running toolbar's
  bool outside_data_folder;  // stored beside the data folder instead of as its cache file
  bool stays_queued;
  int requests;  // how often the server saw `path`
};

void PrintTo(const BatchCase& c, std::ostream* out) {
  *out << c.label;
}

class WorkerBatchTest : public DownloadWorkerTest, public testing::WithParamInterface<BatchCase> {};

TEST_P(WorkerBatchTest, FailedBatchIsDroppedOrRetriedLater) {
  const BatchCase& c = GetParam();
  const std::string url = c.path.find("://") == std::string::npos ? Url(c.path) : c.path;
  const std::string cache =
      c.outside_data_folder ? sandbox_.Path("outside") : Data(CacheFileName(url));
  testing_support::WriteFile(Data(CacheFileName(url)), "old copy");
  CFileDownloadBatch batch{{{url, cache, true, ""}},
                           c.version.empty()
                               ? resources::ostrin::ResourceString(resources::ostrin::kIdsVersion)
                               : c.version,
                           ""};
  ASSERT_EQ(queue_->AddBatch(batch), QueueStatus::kOk);
  const std::string good = QueueFeed("/feed.rss");
  FakeWindow& window = NewWindow();
  Start(window);
  // The good feed behind it comes through either way.
  ASSERT_TRUE(WaitFor([&] { return window.Count() >= 2; }));
  EXPECT_EQ(window.Events(), (std::vector<std::string>{"downloaded " + good, "rebuild"}));
  EXPECT_EQ(testing_support::ReadFile(Data(CacheFileName(url))), "old copy");
  if (c.stays_queued) {
    // Back at the end of the queue, tried again after each pause.
    ASSERT_TRUE(WaitFor([&] { return RequestsFor(c.path) >= c.requests; }));
    EXPECT_TRUE(WaitFor([&] { return Queued() == CFileDownloadBatchList{batch}; }));
  } else {
    EXPECT_TRUE(WaitFor([&] { return Queued().empty(); }));
    EXPECT_EQ(RequestsFor(c.path), c.requests);
  }
  EXPECT_FALSE(platform::fs::Exists(sandbox_.Path("outside")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorkerBatchTest,
    testing::Values(
        BatchCase{"NotFoundIsDropped", "/status/404", "", false, false, 1},
        BatchCase{"ServerErrorIsDropped", "/status/500", "", false, false, 1},
        BatchCase{"GarbageIsDropped", "/garbage", "", false, false, 1},
        // A feed past the document bounds is refused, not expanded, and never fetched again.
        BatchCase{"EntityBombIsDropped", "/entity-bomb", "", false, false, 1},
        BatchCase{"DroppedConnectionIsRetried", "/drop", "", false, true, 2},
        BatchCase{"RefusedConnectionIsRetried", "http://127.0.0.1:1/feed", "", false, true, 0},
        BatchCase{"OtherVersionIsDroppedUnfetched", "/feed.rss?v", "0.0.0.1", false, false, 0},
        BatchCase{"PathOutsideTheDataFolderIsDroppedUnfetched", "/feed.rss?p", "", true, false, 0}),
    [](const auto& param_info) { return std::string(param_info.param.label); });

std::string ReadLastUpdateCheck() {
  namespace reg = platform::registry;
  auto key =
      reg::Key::Open(reg::Hive::kCurrentUser, OptionsKeyPath("Options"), reg::Access::kQueryValue);
  if (!key) return "";
  return key->ReadString("LastUpdateCheckTimestamp").value_or("");
}

TEST_F(DownloadWorkerTest, BrandFileBatchIsPlacedWholeOrNotAtAll) {
  server_.ClearRequests();
  const std::string settings_url = Url("/plain.xml");
  const std::string style_url = Url("/atom?style");
  const std::string bad_url = Url("/garbage");
  auto brand_batch = [&](const std::string& style, const std::string& stamp) {
    return CFileDownloadBatch{
        {{settings_url, Data(CacheFileName(settings_url)), false, Data("settings.xml")},
         {style, Data(CacheFileName(style)), false, Data("ticker.XSLT")}},
        resources::ostrin::ResourceString(resources::ostrin::kIdsVersion),
        stamp};
  };
  testing_support::WriteFile(Data("settings.xml"), "brand settings");
  testing_support::WriteFile(Data("ticker.XSLT"), "brand style");
  ASSERT_EQ(queue_->AddBatch(brand_batch(style_url, "2222")), QueueStatus::kOk);
  // A later announcement whose style sheet is not well-formed spoils its whole batch.
  ASSERT_EQ(queue_->AddBatch(brand_batch(bad_url, "3333")), QueueStatus::kOk);
  // A feed behind them: once it is in, both brand batches are through.
  const std::string feed = QueueFeed("/feed.rss");
  FakeWindow& window = NewWindow();
  Start(window);
  ASSERT_TRUE(WaitFor([&] { return window.Count() >= 1; }));
  EXPECT_EQ(window.Events().front(), "downloaded " + feed);  // brand files are not content
  EXPECT_EQ(RequestsFor("/garbage"), 1);
  EXPECT_EQ(ReadLastUpdateCheck(), "2222");
  EXPECT_EQ(testing_support::ReadFile(Data("settings.xml")), download_testing::kPlainXml);
  EXPECT_EQ(testing_support::ReadFile(Data("ticker.XSLT")), download_testing::kAtom);
  // The placed batch's fetched copies are gone (the spoilt batch fetched settings again).
  EXPECT_FALSE(platform::fs::Exists(Data(CacheFileName(style_url))));
  EXPECT_TRUE(Queued().empty());
}

// A queued brand batch that names one of the toolbar's own files is dropped unfetched, whatever
// queued it: a brand file update writes brand files only.
TEST_F(DownloadWorkerTest, BrandBatchOverTheToolbarsOwnFilesIsDroppedUnfetched) {
  server_.ClearRequests();
  testing_support::WriteFile(Data("feedlist.xml"), "the user's feeds");
  const std::string url = Url("/plain.xml?own");
  ASSERT_EQ(queue_->AddBatch({{{url, Data(CacheFileName(url)), false, Data("feedlist.xml")}},
                              resources::ostrin::ResourceString(resources::ostrin::kIdsVersion),
                              "4444"}),
            QueueStatus::kOk);
  const std::string feed = QueueFeed("/feed.rss");
  FakeWindow& window = NewWindow();
  Start(window);
  ASSERT_TRUE(WaitFor([&] { return window.Count() >= 1; }));
  EXPECT_TRUE(WaitFor([&] { return Queued().empty(); }));
  EXPECT_EQ(RequestsFor("/plain.xml"), 0);
  EXPECT_EQ(testing_support::ReadFile(Data("feedlist.xml")), "the user's feeds");
  EXPECT_EQ(ReadLastUpdateCheck(), "");
}

// A document that takes about half a second to arrive: long enough for a second worker that did
// not respect the mutex to fetch it too.
constexpr const char* kSlowDocument = "/slow?bytes=25&delay_ms=20";

TEST_F(DownloadWorkerTest, OnlyOneWorkerWorksAndAClosedWindowHandsOver) {
  FakeWindow& first = NewWindow();
  FakeWindow& second = NewWindow();
  const std::string a = QueueFeed("/feed.rss?a");
  Start(first);
  ASSERT_TRUE(WaitFor([&] { return first.Count() >= 2; }));  // a, rebuild
  Start(second);
  const std::string b = QueueFeed(kSlowDocument, false);
  ASSERT_TRUE(WaitFor([&] { return first.Count() >= 4; }));  // b, rebuild
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(RequestsFor("/slow"), 1);
  EXPECT_EQ(second.Count(), 0u);
  first.Close();
  const std::string c = QueueFeed("/feed.rss?c");
  ASSERT_TRUE(WaitFor([&] { return second.Count() >= 1; }));
  EXPECT_EQ(second.Events().front(), "downloaded " + c);
  // Nothing reaches a window after it closed.
  EXPECT_EQ(first.Events(),
            (std::vector<std::string>{"downloaded " + a, "rebuild", "downloaded " + b, "rebuild"}));
}

// A worker in another process, whose window never closes.
OSTRIN_TEST_CHILD(RunWorker) {
  DownloadWorkerSettings settings;
  settings.retry_pause = 100ms;
  settings.notify = [](std::intptr_t) { return true; };
  settings.window_alive = [] { return true; };
  StartDownloadWorker(std::move(settings));
  std::this_thread::sleep_for(120s);
  return 0;
}

TEST_F(DownloadWorkerTest, AWorkerOfAnotherProcessWorksUntilThatProcessDies) {
  auto child = testing_support::ChildProcess::Start("RunWorker");
  const std::string a = QueueFeed("/feed.rss?a");
  ASSERT_TRUE(WaitFor([&] { return platform::fs::Exists(Data(CacheFileName(a))); }));
  FakeWindow& window = NewWindow();
  Start(window);
  const std::string b = QueueFeed(kSlowDocument, false);
  ASSERT_TRUE(WaitFor([&] { return platform::fs::Exists(Data(CacheFileName(b))); }));
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(RequestsFor("/slow"), 1);
  EXPECT_EQ(window.Count(), 0u);  // the other process fetched it
  child.Kill(SIGKILL);
  EXPECT_EQ(child.Wait(10000), 128 + SIGKILL);
  const std::string c = QueueFeed("/feed.rss?c");
  ASSERT_TRUE(WaitFor([&] { return window.Count() >= 1; }));
  EXPECT_EQ(window.Events().front(), "downloaded " + c);
}

TEST(DownloadedAddressTest, TicketsFindTheirAddressUntilOverwritten) {
  const std::intptr_t first = RecordDownloadedAddress("http://first/");
  EXPECT_EQ(DownloadedAddress(first), "http://first/");
  for (int i = 0; i < 255; ++i) (void)RecordDownloadedAddress("http://later/");
  EXPECT_EQ(DownloadedAddress(first), "http://first/");
  (void)RecordDownloadedAddress("http://last/");
  EXPECT_EQ(DownloadedAddress(first), std::nullopt);
  EXPECT_EQ(DownloadedAddress(0), std::nullopt);
  EXPECT_EQ(DownloadedAddress(-5), std::nullopt);
}

}  // namespace
