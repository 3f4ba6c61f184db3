#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "config/named_objects.h"
#include "config/registry_timer.h"
#include "feeds/content/content_page.h"
#include "feeds/content/content_publisher.h"
#include "feeds/content/content_service.h"
#include "feeds/content/content_test_support.h"
#include "feeds/content/expired_feeds_check.h"
#include "feeds/content/expired_feeds_check_thread.h"
#include "feeds/content/queued_cache_file.h"
#include "feeds/content/transform_xml_file.h"
#include "feeds/download/cache_file.h"
#include "feeds/download/file_download_queue.h"
#include "platform/fs/file_system.h"
#include "platform/registry/registry.h"
#include "platform/time/clock.h"
#include "platform/time/local_time.h"
#include "platform/time/time_text.h"
#include "resources/ostrin/strings.h"

namespace {

using testing_support::ReadFile;
using testing_support::WriteFile;

std::string Lowered(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

constexpr const char* kRss = R"(<?xml version="1.0"?>
<rss version="2.0"><channel><title>World desk</title><link>http://127.0.0.1:8631/</link>
<item><title>Rivers rise &amp; fall</title><link>http://127.0.0.1:8631/story/1</link>
<description>One</description></item>
<item><title>Second story</title><link>http://127.0.0.1:8631/story/2</link></item>
</channel></rss>)";

constexpr const char* kRdf = R"(<?xml version="1.0"?>
<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#" xmlns="http://purl.org/rss/1.0/">
<channel rdf:about="http://127.0.0.1:8631/"><title>Tech desk</title></channel>
<item rdf:about="http://127.0.0.1:8631/t/1"><title>Chips get smaller</title>
<link>http://127.0.0.1:8631/t/1</link></item>
</rdf:RDF>)";

constexpr const char* kAtom = R"(<?xml version="1.0"?>
<feed xmlns="http://www.w3.org/2005/Atom"><title>Sports desk</title>
<entry><title>Late goal wins it</title><link rel="alternate" href="http://127.0.0.1:8631/s/1"/>
<summary>Match report</summary></entry>
</feed>)";

// The Trevant ticker style sheet reads all three dialects: channel title, headlines and links.
TEST(TransformXmlFileTest, TickerStyleSheetShowsEveryDialectsHeadlines) {
  TrevantSandbox sandbox;
  struct Case {
    const char* feed;
    std::string channel;
    std::string headline;
    std::string link;
  };
  const Case cases[] = {
      {kRss, "World desk", "Rivers rise &amp; fall", "http://127.0.0.1:8631/story/1"},
      {kRdf, "Tech desk", "Chips get smaller", "http://127.0.0.1:8631/t/1"},
      {kAtom, "Sports desk", "Late goal wins it", "http://127.0.0.1:8631/s/1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel);
    WriteFile(sandbox.Path("feed.xml"), c.feed);
    ASSERT_TRUE(TransformXmlFile(sandbox.Path("feed.xml"), sandbox.Path("ticker.htm"),
                                 sandbox.Path("ticker.xslt")));
    const std::string page = ReadFile(sandbox.Path("ticker.htm"));
    EXPECT_NE(page.find(c.channel), std::string::npos);
    EXPECT_NE(page.find(c.headline), std::string::npos);
    EXPECT_NE(page.find("href=\"" + c.link + "\""), std::string::npos);
    // The page scrolls by its own script, which must arrive unescaped.
    EXPECT_NE(page.find("offset < -extent"), std::string::npos);
  }
}

// Every value of `attribute` in the page, in order.
std::vector<std::string> AttributeValues(const std::string& page, const std::string& attribute) {
  std::vector<std::string> values;
  const std::string marker = " " + attribute + "=\"";
  for (std::size_t at = page.find(marker); at != std::string::npos; at = page.find(marker, at)) {
    at += marker.size();
    values.push_back(page.substr(at, page.find('"', at) - at));
  }
  return values;
}

// Feeds whose links carry javascript:, data:, file: and vbscript: addresses: the ticker page has
// links to web addresses only, and relative links land beside the feed.
TEST(TransformXmlFileTest, OnlyWebAddressesBecomeLinksOnTheTickerPage) {
  TrevantSandbox sandbox;
  const std::string feed_address = "http://feeds.example/news/hostile.rss";
  struct Case {
    const char* file;
    const char* resolved;  // a relative link of the feed, resolved
  };
  for (const Case& c :
       {Case{"hostile_links_rss.xml", "http://feeds.example/up.html"},
        Case{"hostile_links_atom.xml", "http://feeds.example/news/story.html"},
        Case{"hostile_links_rdf.xml", nullptr}, Case{"hostile_links_mixed.xml", nullptr}}) {
    SCOPED_TRACE(c.file);
    const std::string cache = std::string(OSTRIN_HOSTILE_FEEDS_DIR) + "/" + c.file;
    ASSERT_TRUE(TransformXmlFile(
        cache, sandbox.Path("ticker.htm"), sandbox.Path("ticker.xslt"),
        [&](const std::string& path) { return path == cache ? feed_address : std::string(); }));
    const std::string page = ReadFile(sandbox.Path("ticker.htm"));
    const std::vector<std::string> links = AttributeValues(page, "href");
    for (const std::string& link : links) {
      EXPECT_TRUE(link.starts_with("http://") || link.starts_with("https://")) << link;
    }
    for (const char* scheme : {"javascript:", "data:", "file:", "vbscript:"}) {
      EXPECT_EQ(Lowered(page).find(scheme), std::string::npos) << scheme;
    }
    if (c.resolved != nullptr) {
      EXPECT_NE(std::find(links.begin(), links.end(), c.resolved), links.end()) << page;
    }
  }
}

// The brand's service is where its content buttons' addresses point; their local files are in
// the user data folder, the offline pages among them.
TEST(ContentServiceTest, OriginsOfTheContentAddressesAndTheFoldersOfThePages) {
  TrevantSandbox sandbox;
  sandbox.Read();
  EXPECT_EQ(ContentServiceOrigins(sandbox.brand()),
            (std::vector<std::string>{"http://127.0.0.1:8631"}));
  EXPECT_EQ(ContentPageFolders(sandbox.brand()), (std::vector<std::string>{sandbox.folder()}));
}

TEST(TransformXmlFileTest, HoroscopeStyleSheetMakesTheButtonsPage) {
  TrevantSandbox sandbox;
  WriteFile(sandbox.Path("h.xml"), "<horoscope sign=\"aries\"><today>Be bold.</today></horoscope>");
  ASSERT_TRUE(TransformXmlFile(sandbox.Path("h.xml"), sandbox.Path("horoscope.htm"),
                               sandbox.Path("horoscope.xslt")));
  const std::string page = ReadFile(sandbox.Path("horoscope.htm"));
  EXPECT_NE(page.find("<b>aries</b>: Be bold."), std::string::npos) << page;
}

// Whatever fails, the page a control may be showing stays as it was.
TEST(TransformXmlFileTest, AFailureLeavesThePreviousPage) {
  TrevantSandbox sandbox;
  WriteFile(sandbox.Path("good.xml"), kRss);
  WriteFile(sandbox.Path("bad.xml"), "<rss><channel>");
  WriteFile(sandbox.Path("bad.xslt"), "<xsl:stylesheet version=\"1.0\"/>");
  struct Case {
    const char* xml;
    const char* sheet;
  };
  const Case cases[] = {{"missing.xml", "ticker.xslt"},
                        {"bad.xml", "ticker.xslt"},
                        {"good.xml", "missing.xslt"},
                        {"good.xml", "bad.xslt"},
                        {"good.xml", "good.xml"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.xml) + " " + c.sheet);
    WriteFile(sandbox.Path("page.htm"), "previous");
    EXPECT_FALSE(
        TransformXmlFile(sandbox.Path(c.xml), sandbox.Path("page.htm"), sandbox.Path(c.sheet)));
    EXPECT_EQ(ReadFile(sandbox.Path("page.htm")), "previous");
  }
}

class PublishTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sandbox_.Read();
    options_ = sandbox_.options().Snapshot();
  }
  const ContentButton& Button(const char* feature) {
    return *sandbox_.brand().FindContentButton(feature);
  }
  TrevantSandbox sandbox_;
  Options options_;
};

// The weather content has no style sheet: its page is the downloaded bytes exactly, also over a
// read-only page.
TEST_F(PublishTest, ButtonWithoutStyleSheetGetsAnExactCopy) {
  const ContentButton& weather = Button("WeatherButton");
  const std::string cache = sandbox_.Path("WEATHERCACHE");
  const std::string bytes =
      "<html><body>Sunny, 21\xC2\xB0"
      "C</body></html>\n";
  WriteFile(cache, bytes);
  WriteFile(sandbox_.Path(weather.cachefilename), "old");
  ASSERT_TRUE(platform::fs::SetReadOnly(sandbox_.Path(weather.cachefilename), true).ok());
  PublishContentFile(sandbox_.brand(), options_, weather.buttoncontenturl, cache);
  EXPECT_EQ(ReadFile(sandbox_.Path(weather.cachefilename)), bytes);
}

// The horoscope and the ticker pages come from their style sheets; content for another address
// touches neither.
TEST_F(PublishTest, StyleSheetPagesAreMadeOnlyForTheirAddress) {
  const ContentButton& horoscope = Button("HoroscopesButton");
  const std::string cache = sandbox_.Path("HOROCACHE");
  WriteFile(cache, "<horoscope sign=\"leo\"><today>Shine.</today></horoscope>");
  PublishContentFile(sandbox_.brand(), options_, "http://elsewhere/", cache);
  EXPECT_FALSE(platform::fs::Exists(sandbox_.Path(horoscope.cachefilename)));
  PublishContentFile(sandbox_.brand(), options_, horoscope.buttoncontenturl, cache);
  EXPECT_NE(ReadFile(sandbox_.Path(horoscope.cachefilename)).find("<b>leo</b>"), std::string::npos);
  EXPECT_FALSE(platform::fs::Exists(sandbox_.Path("ticker.htm")));

  options_.TickerSelectedFeedUrl = "http://127.0.0.1:8631/feeds/world.rss";
  WriteFile(sandbox_.Path("WORLDCACHE"), kRss);
  PublishContentFile(sandbox_.brand(), options_, options_.TickerSelectedFeedUrl,
                     sandbox_.Path("WORLDCACHE"));
  EXPECT_NE(ReadFile(sandbox_.Path("ticker.htm")).find("Second story"), std::string::npos);
}

// A feed never fetched shows the brand's stand-in, on the ticker too.
TEST_F(PublishTest, MissingContentBecomesTheStandInAndItsPage) {
  options_.TickerSelectedFeedUrl = "";
  const std::string cache = sandbox_.Path("NEVERFETCHED");
  PublishContentFile(sandbox_.brand(), options_, "", cache);
  EXPECT_EQ(ReadFile(cache), ReadFile(sandbox_.Path("feednotavailable.xml")));
  EXPECT_NE(ReadFile(sandbox_.Path("ticker.htm")).find("not available"), std::string::npos);
}

// Content not cached yet is queued for the download worker, once, with the feed check the page
// asks for, and the stand-in stands in meanwhile; cached content and an empty address (a ticker
// without a selected feed) queue nothing.
TEST_F(PublishTest, MissingContentIsQueuedAndStoodInFor) {
  struct Case {
    const char* url;
    FeedCheck check;
    bool require_feed;
  } cases[] = {
      {"http://127.0.0.1:8631/weather?zip=%TOOLBAR_ZIPCODE%", FeedCheck::kNone, false},
      {"http://127.0.0.1:8631/feeds/world.rss", FeedCheck::kRequireFeed, true},
      {"", FeedCheck::kRequireFeed, true},
  };
  auto queue = OpenUserDownloadQueue();
  ASSERT_NE(queue, nullptr);
  std::vector<std::string> published;
  DownloadContext context;
  context.publish = [&](const std::string& url, const std::string& path) {
    published.push_back(url);
    (void)PlaceFeedNotAvailable(path);
  };
  for (const Case& c : cases) {
    const std::string cache = QueuedCacheFile(c.url, c.check, context);
    EXPECT_EQ(cache, CacheFileForUrl(c.url, FetchIfMissing::kNo, FeedCheck::kNone));
    EXPECT_EQ(ReadFile(cache), ReadFile(sandbox_.Path("feednotavailable.xml"))) << c.url;
    EXPECT_EQ(QueuedCacheFile(c.url, c.check, context), cache);  // the stand-in is content now
  }
  EXPECT_EQ(published, (std::vector<std::string>{cases[0].url, cases[1].url, cases[2].url}));
  CFileDownloadBatchList queued;
  ASSERT_EQ(queue->ReadAll(queued), QueueStatus::kOk);
  ASSERT_EQ(queued.size(), 2u);
  for (std::size_t i = 0; i < queued.size(); ++i) {
    ASSERT_EQ(queued[i].Entries.size(), 1u);
    EXPECT_EQ(queued[i].Entries[0].Url, cases[i].url);
    EXPECT_EQ(queued[i].Entries[0].Filename,
              CacheFileForUrl(cases[i].url, FetchIfMissing::kNo, FeedCheck::kNone));
    EXPECT_EQ(queued[i].Entries[0].RequireValidXmlFeed, cases[i].require_feed);
  }
}

TEST_F(PublishTest, WhichButtonsHostAControl) {
  const ContentButton& ticker = Button("MyNewsTicker");
  const ContentButton& weather = Button("WeatherButton");
  const ContentButton& horoscope = Button("HoroscopesButton");
  const ContentButton* deals = &sandbox_.brand().content_buttons()[3];
  struct Case {
    const ContentButton* button;
    void (*adjust)(Options&);
    bool hosts;
  };
  const Case cases[] = {
      {&ticker, [](Options&) {}, true},
      {&ticker, [](Options& o) { o.TickerAsButtonOnly = true; }, false},
      {&weather, [](Options&) {}, false},  // no zip code
      {&weather, [](Options& o) { o.MyZip = "10001"; }, true},
      {&horoscope, [](Options& o) { o.MyBirthMonth = 3; }, false},
      {&horoscope,
       [](Options& o) {
         o.MyBirthMonth = 3;
         o.MyBirthDay = 21;
         for (auto& shown : o.ShowBtn) shown.shown = true;
       },
       true},
      {&horoscope,
       [](Options& o) {
         o.MyBirthMonth = 3;
         o.MyBirthDay = 21;
       },
       false},                          // not shown by default
      {deals, [](Options&) {}, false},  // not a browser-style button
  };
  for (const Case& c : cases) {
    Options options = options_;
    c.adjust(options);
    EXPECT_EQ(HostsContentControl(*c.button, options), c.hosts) << c.button->id;
  }
}

TEST_F(PublishTest, ContentPageAddressByNetworkStateAndCaching) {
  const ContentButton& weather = Button("WeatherButton");
  options_.MyZip = "10001";
  // Offline the offline page wins, even over a cached page.
  WriteFile(sandbox_.Path(weather.cachefilename), "cached page");
  EXPECT_EQ(ContentPageAddress(weather, sandbox_.brand(), options_, NetworkState::kOffline, {}),
            "file://" + sandbox_.Path("weather_offline.htm"));
  // Online a missing local page is made from the cached content first.
  (void)platform::fs::DeleteFile(sandbox_.Path(weather.cachefilename));
  const std::string cache =
      CacheFileForUrl(weather.buttoncontenturl, FetchIfMissing::kNo, FeedCheck::kNone);
  WriteFile(cache, "fresh weather");
  EXPECT_EQ(ContentPageAddress(weather, sandbox_.brand(), options_, NetworkState::kOnline, {}),
            "file://" + sandbox_.Path(weather.cachefilename));
  EXPECT_EQ(ReadFile(sandbox_.Path(weather.cachefilename)), "fresh weather");
  // Without local caching the control goes to the content address, placeholders filled.
  ContentButton direct = weather;
  direct.cachelocal = false;
  DownloadContext context;
  context.fill_placeholders = [](std::string_view url) {
    std::string filled(url);
    filled.replace(filled.find("%TOOLBAR_ZIPCODE%"), 17, "10001");
    return filled;
  };
  EXPECT_EQ(ContentPageAddress(direct, sandbox_.brand(), options_, NetworkState::kOnline, context),
            "http://127.0.0.1:8631/weather?zip=10001");
}

// The freshness check against a clock the test moves.
class ExpiredFeedsTest : public ::testing::Test {
 protected:
  static constexpr const char* kFresh = "http://127.0.0.1:8631/feeds/fresh.rss";
  static constexpr const char* kHourly = "http://127.0.0.1:8631/feeds/hourly.rss";
  static constexpr const char* kOff = "http://127.0.0.1:8631/feeds/off.rss";

  void SetUp() override {
    previous_ = platform::time::InstallClock(clock_);
    sandbox_.Read();
    WriteFile(sandbox_.Path("feedlist.xml"), FeedListXml({{kFresh, "Fresh", 600, false},
                                                          {kHourly, "Hourly", 60, false},
                                                          {kOff, "Off", 1, true}}));
    // Every cache file written "now": the clock starts at the real time so file times agree.
    for (const char* url : {kFresh, kHourly, kOff}) WriteFile(Cache(url), kRss);
    options_ = sandbox_.options().Snapshot();
    options_.MyZip = "10001";
    weather_ = sandbox_.brand().FindContentButton("WeatherButton")->buttoncontenturl;
    WriteFile(Cache(weather_), "weather");
  }
  void TearDown() override { platform::time::InstallClock(previous_); }

  static std::string Cache(const std::string& url) {
    return CacheFileForUrl(url, FetchIfMissing::kNo, FeedCheck::kNone);
  }
  // The queue's entries as "url|validation".
  std::vector<std::string> Queued() {
    std::vector<std::string> queued;
    auto queue = CFileDownloadQueue::Create(sandbox_.Path(kDownloadQueueFileName));
    CFileDownloadBatchList batches;
    if (!queue.ok() || (*queue)->ReadAll(batches) != QueueStatus::kOk) return queued;
    for (const auto& batch : batches) {
      for (const auto& entry : batch.Entries) {
        EXPECT_EQ(entry.Filename, Cache(entry.Url));
        queued.push_back(entry.Url + (entry.RequireValidXmlFeed ? "|feed" : "|plain"));
      }
    }
    return queued;
  }
  void Advance(std::chrono::seconds by) { clock_->Advance(by); }

  std::shared_ptr<platform::time::ManualClock> clock_ =
      std::make_shared<platform::time::ManualClock>(std::chrono::system_clock::now());
  std::shared_ptr<platform::time::Clock> previous_;
  TrevantSandbox sandbox_;
  Options options_;
  std::string weather_;
  CExpiredFeedsCheck check_;
};

// At 59 minutes the hourly feed is fresh, at 61 it is queued (with validation); the disabled feed
// is never queued; the weather content (30 minutes) is queued without validation.
TEST_F(ExpiredFeedsTest, QueuesWhatIsStaleOnce) {
  Advance(std::chrono::minutes(29));
  EXPECT_TRUE(check_.Run(sandbox_.brand(), options_));
  EXPECT_TRUE(Queued().empty());
  Advance(std::chrono::minutes(30));  // 59 minutes
  EXPECT_TRUE(check_.Run(sandbox_.brand(), options_));
  EXPECT_EQ(Queued(), (std::vector<std::string>{weather_ + "|plain"}));
  Advance(std::chrono::minutes(2));  // 61 minutes
  EXPECT_TRUE(check_.Run(sandbox_.brand(), options_));
  EXPECT_EQ(Queued(),
            (std::vector<std::string>{weather_ + "|plain", std::string(kHourly) + "|feed"}));
  // Checking again while the downloads are pending adds nothing.
  Advance(std::chrono::minutes(2));
  EXPECT_TRUE(check_.Run(sandbox_.brand(), options_));
  EXPECT_EQ(Queued().size(), 2u);
}

// The registry timer lets one check a minute through, for every window of the user.
TEST_F(ExpiredFeedsTest, ChecksRunAtMostOnceAMinuteAcrossWindows) {
  CExpiredFeedsCheck other_window;
  EXPECT_TRUE(check_.Run(sandbox_.brand(), options_));
  EXPECT_FALSE(other_window.Run(sandbox_.brand(), options_));
  Advance(std::chrono::seconds(30));
  EXPECT_FALSE(check_.Run(sandbox_.brand(), options_));
  Advance(std::chrono::seconds(31));
  EXPECT_TRUE(other_window.Run(sandbox_.brand(), options_));
}

// A hidden button's content is not fetched; neither is anything when the list does not load,
// except the buttons.
TEST_F(ExpiredFeedsTest, HiddenButtonsAndABrokenListAreSkipped) {
  WriteFile(sandbox_.Path("feedlist.xml"), "<FeedList><Entry>");
  for (auto& shown : options_.ShowBtn) shown.shown = false;
  Advance(std::chrono::hours(24));
  EXPECT_TRUE(check_.Run(sandbox_.brand(), options_));
  EXPECT_TRUE(Queued().empty());
}

// Windows ask the check thread: their own thread goes on while the check waits for its mutex,
// and of the requests that pile up meanwhile the ones still waiting give way to the newest, so
// the check runs once with the timer's blessing and the rest are told that it did not.
TEST_F(ExpiredFeedsTest, WindowsAskTheCheckThread) {
  Advance(std::chrono::minutes(61));
  auto held = CreateNamedMutex(
      "ZeltToolbar_CheckExpiredFeeds_" +
      std::string(resources::ostrin::ResourceString(resources::ostrin::kIdsBandClsid)));
  ASSERT_NE(held, nullptr);
  ASSERT_EQ(held->Wait(platform::sync::kWaitForever), platform::sync::MutexWait::kAcquired);
  struct Answer {
    int request;
    bool ran;
    bool on_this_thread;
  };
  std::mutex mutex;
  std::vector<Answer> answers;
  const ExpiredFeedsSources sources = ExpiredFeedsSourcesOf(sandbox_.brand(), options_);
  const std::thread::id here = std::this_thread::get_id();
  for (int request = 0; request < 3; ++request) {
    RequestExpiredFeedsCheck(sources, [&, request](bool ran) {
      std::lock_guard lock(mutex);
      answers.push_back({request, ran, std::this_thread::get_id() == here});
    });
  }
  EXPECT_TRUE(Queued().empty());  // the check waits for the mutex, not this thread
  ASSERT_TRUE(held->Release().ok());
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (;;) {
    {
      std::lock_guard lock(mutex);
      if (answers.size() == 3 || std::chrono::steady_clock::now() > until) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  StopExpiredFeedsChecks();
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(std::count_if(answers.begin(), answers.end(), [](const Answer& a) { return a.ran; }),
            1);
  // The newest is always checked, on the check thread, and told last.
  EXPECT_EQ(answers.back().request, 2);
  EXPECT_FALSE(answers.back().on_this_thread);
  for (const Answer& answer : answers) {
    if (answer.ran) {
      EXPECT_FALSE(answer.on_this_thread);
    }
  }
  EXPECT_EQ(Queued(),
            (std::vector<std::string>{std::string(kHourly) + "|feed", weather_ + "|plain"}));
}

// A window that goes forgets its request: when that returns, the request is over, dropped while
// it waited or run to its end, so no check of the window's outlives it.
TEST_F(ExpiredFeedsTest, AForgottenRequestIsOverWhenForgotten) {
  Advance(std::chrono::minutes(61));
  auto held = CreateNamedMutex(
      "ZeltToolbar_CheckExpiredFeeds_" +
      std::string(resources::ostrin::ResourceString(resources::ostrin::kIdsBandClsid)));
  ASSERT_NE(held, nullptr);
  ASSERT_EQ(held->Wait(platform::sync::kWaitForever), platform::sync::MutexWait::kAcquired);
  std::atomic<int> told{0};
  const std::uint64_t number = RequestExpiredFeedsCheck(
      ExpiredFeedsSourcesOf(sandbox_.brand(), options_), [&](bool) { ++told; });
  EXPECT_NE(number, 0u);
  int told_when_forgotten = -1;
  std::thread window([&] {
    ForgetExpiredFeedsCheck(number);
    told_when_forgotten = told;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(held->Release().ok());
  window.join();
  StopExpiredFeedsChecks();
  EXPECT_EQ(told_when_forgotten, 1);
  EXPECT_EQ(told, 1);
}

class CheckTimerTest : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = platform::time::InstallClock(clock_); }
  void TearDown() override { platform::time::InstallClock(previous_); }
  void WriteValues(const std::string& set, const std::string& duration) {
    namespace reg = platform::registry;
    auto key =
        reg::Key::Create(reg::Hive::kCurrentUser, OptionsKeyPath("Options"), reg::Access::kWrite);
    ASSERT_TRUE(key.ok());
    ASSERT_TRUE(key->WriteString("T_set", set).ok());
    ASSERT_TRUE(key->WriteString("T_duration", duration).ok());
  }
  std::string Now(int plus_seconds = 0) {
    return platform::time::FormatDateTime(
        platform::time::ToLocalTime(clock_->WallNow() + std::chrono::seconds(plus_seconds)));
  }
  testing_support::Sandbox sandbox_;
  // A whole second, so that the text of "now" is exactly now.
  std::shared_ptr<platform::time::ManualClock> clock_ =
      std::make_shared<platform::time::ManualClock>(
          std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
  std::shared_ptr<platform::time::Clock> previous_;
};

TEST_F(CheckTimerTest, DueRules) {
  EXPECT_TRUE(IsRegistryTimerDue("T"));  // no values
  SetRegistryTimer("T", 0, 0, 1, 0);
  EXPECT_FALSE(IsRegistryTimerDue("T"));
  clock_->Advance(std::chrono::seconds(60));
  EXPECT_FALSE(IsRegistryTimerDue("T"));  // exactly at the end: not yet
  clock_->Advance(std::chrono::seconds(1));
  EXPECT_TRUE(IsRegistryTimerDue("T"));

  struct Case {
    std::string set;
    std::string duration;
    bool due;
  };
  const Case cases[] = {
      {Now(), "       1 0 0 0", false},
      {Now(-3600), "       0 1 0 1", false},
      {Now(-3601), "       0 1 0 0", true},
      {Now(120), "       1 0 0 0", true},  // set in the future: the clock went back
      {"yesterday", "       1 0 0 0", true},
      {Now(), "soon", true},
      {"9999-12-31 23:59:59", "       1 0 0 0", true},  // beyond what the clock can add to
      {Now(), "99999999 0 0 0", false},
  };
  for (const Case& c : cases) {
    WriteValues(c.set, c.duration);
    EXPECT_EQ(IsRegistryTimerDue("T"), c.due) << c.set << " + " << c.duration;
  }
}

}  // namespace
