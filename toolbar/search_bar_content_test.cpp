// The toolbar window's content controls and ticker on the Trevant brand, with controls made of
// fake browsers so that every page a control is told to show is seen.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "config/named_commands.h"
#include "feeds/content/content_page.h"
#include "feeds/content/content_publisher.h"
#include "feeds/content/content_test_support.h"
#include "feeds/content/explorer_ctrl.h"
#include "feeds/download/cache_file.h"
#include "feeds/download/download_worker.h"
#include "feeds/download/toolbar_download_worker.h"
#include "platform/browser/contract/event_recorder.h"
#include "platform/registry/registry.h"
#include "search/toolbar_placeholders.h"
#include "testing/http_server/http_server.h"
#include "toolbar/search_bar_fixture.h"

namespace search_bar_testing {
namespace {

namespace contract = platform::browser::contract;

constexpr std::int32_t kBeforeNavigate = 250;
const std::string kWorld = "http://127.0.0.1:8631/feeds/world.rss";
const std::string kTechnology = "http://127.0.0.1:8631/feeds/technology.rss";
const std::string kSports = "http://127.0.0.1:8631/feeds/sports.atom";

std::string Rss(const std::string& title, const std::string& headline) {
  return "<rss version=\"2.0\"><channel><title>" + title + "</title><item><title>" + headline +
         "</title><link>http://127.0.0.1:8631/story</link></item></channel></rss>";
}

int ItemId(const ui::Menu& menu, const std::string& text) {
  for (const ui::MenuItem& item : menu.items()) {
    if (item.kind == ui::MenuItem::Kind::kCommand && item.text == text) return item.id;
  }
  return 0;
}

class SearchBarContentTest : public SearchBarTest {
 protected:
  void SetUp() override {
    SearchBarTest::SetUp();
    WriteBrandFile("feedlist.xml", FeedListXml({{kWorld, "Trevant World News", 30, false},
                                                {kTechnology, "Trevant Technology", 60, false},
                                                {kSports, "Trevant Sports", 120, true}}));
    // Everything is cached already, so no page waits on the network.
    testing_support::WriteFile(Cache(kWorld), Rss("World", "World headline"));
    testing_support::WriteFile(Cache(kTechnology), Rss("Tech", "Tech headline"));
    testing_support::WriteFile(Cache("http://127.0.0.1:8631/weather?zip=%TOOLBAR_ZIPCODE%"),
                               "<html><body>Sunny</body></html>");
    previous_factory_ =
        InstallContentBrowserFactory([this](ui::Window& parent, const ui::Rect& rect) {
          ui::WindowSpec spec;
          spec.parent = &parent;
          spec.rect = rect;
          ui::Window* window = ui::CreateWindow(spec);
          auto browser = com::MakeObject<FakeBrowser>(
              FakeBrowser::Options{web_,
                                   static_cast<platform::browser::WindowHandle>(
                                       static_cast<std::uintptr_t>(window->handle())),
                                   {},
                                   {}});
          auto recorder = com::MakeObject<contract::BrowserEventRecorder>(log_);
          std::uint32_t cookie = 0;
          (void)browser->Advise(recorder.get(), &cookie);
          windows_.push_back(window->handle());
          browsers_.push_back(browser);
          return ContentBrowser{window->handle(),
                                com::ComPtr<platform::browser::WebBrowser>(browser.get())};
        });
  }
  void TearDown() override {
    SearchBarTest::TearDown();
    InstallContentBrowserFactory(previous_factory_);
  }

  static std::string Cache(const std::string& url) {
    return CacheFileForUrl(url, FetchIfMissing::kNo, FeedCheck::kNone);
  }

  CSearchBar& MakeContentToolbar(const std::function<void(Options&)>& adjust = {},
                                 bool hold = false) {
    brand_ = std::make_unique<BrandConfiguration>(folder_);
    brand_->Read(options_);
    options_.Update([&](Options& o) {
      o.MyZip = "10001";
      if (adjust) adjust(o);
    });
    options_.Save();
    engines_.Load(folder_, nullptr);
    ui::Window* frame = ui::test::MakeFrame(nullptr, {0, 0, 1400, 28});
    frame_ = frame->handle();
    content_bar_ = std::make_unique<CSearchBar>(band_, brand_.get(), &options_, &engines_);
    if (hold) content_bar_->HoldContentControls();
    EXPECT_TRUE(content_bar_->Create(*frame));
    frame->Show();
    ui::ProcessPendingMessages();
    return *content_bar_;
  }
  ui::Toolbar& ContentBar() { return *content_bar_->toolbar(); }

  // Top-level navigations the controls were told to make, in order.
  std::vector<std::string> Navigations() const {
    std::vector<std::string> urls;
    for (const auto& seen : log_->events) {
      if (seen.dispid == kBeforeNavigate && seen.url != "about:blank") urls.push_back(seen.url);
    }
    return urls;
  }
  // Runs the window's queue until `done` holds; notices from the channel come within 100 ms.
  bool PumpUntil(const std::function<bool()>& done, int timeout_ms = 5000) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (std::chrono::steady_clock::now() < until) {
      ui::ProcessPendingMessages();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  void PumpFor(int ms) {
    PumpUntil([] { return false; }, ms);
  }
  ui::Rect ControlRect(std::size_t index) { return ui::FindWindow(windows_.at(index))->Geometry(); }
  std::string StoredSelection() {
    namespace reg = platform::registry;
    auto key =
        reg::Key::Open(reg::Hive::kCurrentUser, OptionsKeyPath("Options"), reg::Access::kRead);
    return key.ok() ? key->ReadString("TickerSelectedFeedUrl").value_or("") : "";
  }

  std::shared_ptr<contract::EventLog> log_ = std::make_shared<contract::EventLog>();
  std::vector<ui::WindowHandle> windows_;
  std::vector<com::ComPtr<FakeBrowser>> browsers_;
  ContentBrowserFactory previous_factory_;
  std::unique_ptr<CSearchBar> content_bar_;
};

// The ticker (with its arrow) and the weather button (with a zip code) get controls over their
// buttons; the ticker's is 13 pixels narrower. Each shows its local page.
TEST_F(SearchBarContentTest, ControlsCoverTheirButtonsAndShowTheirPages) {
  MakeContentToolbar();
  ASSERT_EQ(windows_.size(), 2u);
  const ui::Rect ticker = *ContentBar().ButtonRect(kCmdMyHeadlinesPage);
  const ui::Rect weather = *ContentBar().ButtonRect(kCmdWeatherButton);
  EXPECT_EQ(ControlRect(0), (ui::Rect{ticker.left, ticker.top, ticker.right - 13, ticker.bottom}));
  EXPECT_EQ(ControlRect(1), weather);
  EXPECT_EQ(ContentBar().ButtonByCommand(kCmdMyHeadlinesPage)->text,
            CSearchBar::PaddedLabel("My News", 250));
  EXPECT_EQ(ContentBar().ButtonByCommand(kCmdWeatherButton)->text,
            CSearchBar::PaddedLabel("Weather", 110));
  const std::vector<std::string> shown = Navigations();
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[shown.size() - 2],
            "file://" + folder_ + "ticker.htm?scrolldelay=40&scrolldir=hor&image=news.ico");
  EXPECT_EQ(shown.back(), "file://" + folder_ + "weather.htm");
  EXPECT_NE(testing_support::ReadFile(folder_ + "ticker.htm").find("World headline"),
            std::string::npos);
  EXPECT_EQ(testing_support::ReadFile(folder_ + "weather.htm"), "<html><body>Sunny</body></html>");

  // Without a zip code the weather button is plain again.
  options_.Update([](Options& o) { o.MyZip.clear(); });
  options_.Save();
  ui::SendMessage(content_bar_->handle(), {WM_APPLY_CONTENT_SETTINGS, 0, 0});
  EXPECT_FALSE(ui::IsWindow(windows_[1]));
  EXPECT_TRUE(ui::IsWindow(windows_[0]));
  EXPECT_EQ(ContentBar().ButtonByCommand(kCmdWeatherButton)->text, "Weather");
}

// Held controls keep their buttons' room and show nothing until released: a moment after the
// band's first page, or by themselves once the hold has lasted its limit.
TEST_F(SearchBarContentTest, HeldControlsComeAfterTheFirstPageOrTheLimit) {
  auto clock = std::make_shared<platform::time::ManualClock>(std::chrono::system_clock::now());
  auto previous = platform::time::InstallClock(clock);
  for (const bool page_shown : {true, false}) {
    SCOPED_TRACE(page_shown ? "after the first page" : "at the limit");
    windows_.clear();
    log_->events.clear();
    MakeContentToolbar({}, true);
    ui::SendMessage(content_bar_->handle(), {WM_APPLY_CONTENT_SETTINGS, 0, 0});
    EXPECT_TRUE(windows_.empty());
    EXPECT_TRUE(Navigations().empty());
    EXPECT_EQ(ContentBar().ButtonByCommand(kCmdMyHeadlinesPage)->text,
              CSearchBar::PaddedLabel("My News", 250));
    EXPECT_EQ(ContentBar().ButtonByCommand(kCmdWeatherButton)->text,
              CSearchBar::PaddedLabel("Weather", 110));
    if (page_shown) {
      ui::PostMessage(content_bar_->handle(), {WM_RELEASE_CONTENT_CONTROLS, 0, 0});
      ui::PostMessage(content_bar_->handle(), {WM_RELEASE_CONTENT_CONTROLS, 0, 0});
      ui::ProcessPendingMessages();
      clock->Advance(kContentControlsSettle - std::chrono::milliseconds(50));
      ui::ProcessPendingMessages();
      EXPECT_TRUE(windows_.empty());
      clock->Advance(std::chrono::milliseconds(100));
    } else {
      clock->Advance(kContentControlsHoldLimit - std::chrono::milliseconds(50));
      ui::ProcessPendingMessages();
      EXPECT_TRUE(windows_.empty());
      clock->Advance(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(PumpUntil([&] { return windows_.size() == 2; }));
    EXPECT_FALSE(content_bar_->content_controls_held());
    const std::vector<std::string> shown = Navigations();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0],
              "file://" + folder_ + "ticker.htm?scrolldelay=40&scrolldir=hor&image=news.ico");
    EXPECT_EQ(shown[1], "file://" + folder_ + "weather.htm");
    const ui::Rect ticker = *ContentBar().ButtonRect(kCmdMyHeadlinesPage);
    EXPECT_EQ(ControlRect(0),
              (ui::Rect{ticker.left, ticker.top, ticker.right - 13, ticker.bottom}));
    // Once released, the timer is gone: no second set of controls.
    clock->Advance(kContentControlsHoldLimit * 2);
    PumpFor(100);
    EXPECT_EQ(windows_.size(), 2u);
    content_bar_.reset();
  }
  platform::time::InstallClock(previous);
}

// A feed chosen in the ticker's menu is saved, its page made, and every window reloads.
TEST_F(SearchBarContentTest, TickerMenuChoiceSelectsTheFeed) {
  MakeContentToolbar();
  const auto ticker_loads = [&] {
    const std::vector<std::string> urls = Navigations();
    return std::count_if(urls.begin(), urls.end(), [](const std::string& url) {
      return url.find("ticker.htm") != std::string::npos;
    });
  };
  const auto loads_before = ticker_loads();
  MenuScript menus;
  menus.choose = [](ui::MenuTracking& tracking) {
    return ItemId(tracking.menu(), "Trevant Technology");
  };
  {
    ui::ScopedModalHandler scoped(menus.Handler());
    ContentBar().PressButton(kCmdMyHeadlinesPage, ui::Toolbar::Part::kArrow);
    ui::ProcessPendingMessages();
  }
  ASSERT_EQ(menus.shown.size(), 1u);
  const std::vector<std::string>& texts = menus.shown[0].texts;
  ASSERT_GE(texts.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(texts.end() - 3, texts.end()),
            (std::vector<std::string>{"-", "Trevant World News", "Trevant Technology"}));
  EXPECT_EQ(StoredSelection(), kTechnology);
  EXPECT_NE(testing_support::ReadFile(folder_ + "ticker.htm").find("Tech headline"),
            std::string::npos);
  // The choice reloads the ticker at once, and its notice, which may come back through the
  // channel before or after this point, once more.
  EXPECT_TRUE(PumpUntil([&] { return ticker_loads() >= loads_before + 2; }));
}

// The toolbar's own page in a control may send the page commands; the same element on a web
// page the control shows directly sends nothing.
TEST_F(SearchBarContentTest, OnlyOwnPagesSendPageCommands) {
  const std::string button =
      "<html><body><a id=\"ZeltToolbar_TurnTickerOn\" href=\"#\">stop</a></body></html>";
  web_->AddPage("file://" + folder_ + "weather.htm", button);
  web_->AddPage("http://127.0.0.1:8631/weather?zip=10001", button);
  MakeContentToolbar();
  ASSERT_EQ(browsers_.size(), 2u);
  ASSERT_EQ(browsers_[1]->Click("", "ZeltToolbar_TurnTickerOn", {}), com::S_OK);
  ASSERT_TRUE(PumpUntil([&] { return !options_.Snapshot().TickerScrollingEnabled; }));

  // The same button without local caching shows the service's page itself.
  WriteBrandFile("settings.xml", [&] {
    std::string text = testing_support::ReadFile(folder_ + "settings.xml");
    const std::string caching = "cachelocal=\"1\" cachettl=\"30\"";
    text.replace(text.find(caching), caching.size(), "");
    return text;
  }());
  content_bar_.reset();
  ui::DestroyWindow(frame_);
  browsers_.clear();
  windows_.clear();
  MakeContentToolbar();
  ASSERT_EQ(browsers_.size(), 2u);
  std::string location;
  ASSERT_EQ(browsers_[1]->GetLocationURL(&location), com::S_OK);
  ASSERT_EQ(location, "http://127.0.0.1:8631/weather?zip=10001");
  const bool before = options_.Snapshot().TickerScrollingEnabled;
  ASSERT_EQ(browsers_[1]->Click("", "ZeltToolbar_TurnTickerOn", {}), com::S_OK);
  PumpFor(300);
  EXPECT_EQ(options_.Snapshot().TickerScrollingEnabled, before);
}

// As a plain button the ticker has no control; its menu lists each feed's headlines, and a
// headline opens in the band's browser.
TEST_F(SearchBarContentTest, PlainButtonMenuOpensAHeadline) {
  MakeContentToolbar([](Options& o) { o.TickerAsButtonOnly = true; });
  ASSERT_EQ(windows_.size(), 1u);  // the weather control only
  EXPECT_EQ(ContentBar().ButtonByCommand(kCmdMyHeadlinesPage)->text, "My News");
  MenuScript menus;
  menus.choose = [](ui::MenuTracking& tracking) {
    for (const ui::MenuItem& item : tracking.menu().items()) {
      if (item.submenu && item.text == "Trevant Technology") {
        return ItemId(*item.submenu, "Tech headline ");
      }
    }
    return 0;
  };
  {
    ui::ScopedModalHandler scoped(menus.Handler());
    ContentBar().PressButton(kCmdMyHeadlinesPage, ui::Toolbar::Part::kArrow);
    ui::ProcessPendingMessages();
  }
  ASSERT_EQ(menus.shown.size(), 1u);
  EXPECT_EQ(std::find(menus.shown[0].texts.begin(), menus.shown[0].texts.end(), "Turn ticker off"),
            menus.shown[0].texts.end());
  EXPECT_EQ(band_.navigations, std::vector<std::string>{"http://127.0.0.1:8631/story"});
}

// Scrolling off: the option is saved for every window, the ticker narrows to 70 pixels and its
// page stands still.
TEST_F(SearchBarContentTest, TogglingTheTickerStopsItsPage) {
  MakeContentToolbar();
  ui::SendMessage(content_bar_->handle(),
                  {ui::msg::kCommand, ui::PackCommand(kCmdToggleTickerEnabled, 0), 0});
  ASSERT_TRUE(PumpUntil([&] {
    return ContentBar().ButtonByCommand(kCmdMyHeadlinesPage)->text ==
           CSearchBar::PaddedLabel("My News", 70);
  }));
  EXPECT_FALSE(options_.Snapshot().TickerScrollingEnabled);
  EXPECT_TRUE(PumpUntil([&] {
    const auto shown = Navigations();
    return !shown.empty() && shown[shown.size() - 2].ends_with("ticker.htm?stop=true");
  }));
}

// Fresh content for an address some button shows refreshes the controls once; an address no one
// shows refreshes nothing.
TEST_F(SearchBarContentTest, FreshContentRefreshesOnce) {
  MakeContentToolbar();
  PumpFor(300);
  const std::size_t start = Navigations().size();
  const auto other = RecordDownloadedAddress("http://127.0.0.1:8631/feeds/unknown.rss");
  ui::PostMessage(content_bar_->handle(), {WM_CONTENT_DOWNLOADED, 0, other});
  PumpFor(400);
  EXPECT_EQ(Navigations().size(), start);
  const auto weather =
      RecordDownloadedAddress(brand_->FindContentButton("WeatherButton")->buttoncontenturl);
  ui::PostMessage(content_bar_->handle(), {WM_CONTENT_DOWNLOADED, 0, weather});
  PumpFor(600);
  EXPECT_EQ(Navigations().size(), start + 2);  // the ticker and the weather control, once each
}

// With cycling every minute the ticker moves to the next feed; a second window's tick within the
// same half minute does not move it again.
TEST_F(SearchBarContentTest, CyclingMovesToTheNextFeedOncePerInterval) {
  auto clock = std::make_shared<platform::time::ManualClock>(std::chrono::system_clock::now());
  auto previous = platform::time::InstallClock(clock);
  MakeContentToolbar([](Options& o) {
    o.CycleFeeds = true;
    o.CycleFeedInterval = 1;
  });
  const auto tick = [&] {
    ui::SendMessage(content_bar_->handle(), {ui::msg::kTimer, kCycleFeedsTimerId, 0});
  };
  tick();
  EXPECT_EQ(StoredSelection(), kTechnology);
  clock->Advance(std::chrono::seconds(10));
  tick();
  EXPECT_EQ(StoredSelection(), kTechnology);
  clock->Advance(std::chrono::seconds(25));
  tick();
  EXPECT_EQ(StoredSelection(), kWorld);  // after the last feed comes the first
  content_bar_.reset();
  platform::time::InstallClock(previous);
}

// Holds a route's answer until the test lets it go (or 20 s pass), so that the content is
// missing for as long as the test needs.
struct Gate {
  void Open() {
    {
      std::lock_guard lock(mutex);
      open = true;
    }
    opened.notify_all();
  }
  void Wait() {
    std::unique_lock lock(mutex);
    (void)opened.wait_for(lock, std::chrono::seconds(20), [this] { return open; });
    answered = true;
  }
  std::mutex mutex;
  std::condition_variable opened;
  bool open = false;
  std::atomic<bool> answered = false;
};

// A weather page not cached yet shows the stand-in at once and its fetch runs on the download
// worker: while the server holds the answer back the window goes on handling its messages, and
// once the answer arrives the control shows the fetched page.
TEST_F(SearchBarContentTest, MissingContentIsFetchedOffTheWindowThread) {
  auto gate = std::make_shared<Gate>();
  testing_support::HttpServer server;
  server.Route("/weather", [gate](const testing_support::HttpRequest&) {
    gate->Wait();
    return testing_support::HttpResponse::Text(200, "<html><body>Rain</body></html>", "text/html");
  });
  ASSERT_TRUE(server.Start());
  struct OpenOnExit {
    std::shared_ptr<Gate> gate;
    ~OpenOnExit() { gate->Open(); }
  } open_on_exit{gate};
  std::string settings = testing_support::ReadFile(folder_ + "settings.xml");
  const std::string brand_address = "buttoncontenturl=\"&service;/weather?";
  ASSERT_NE(settings.find(brand_address), std::string::npos);
  settings.replace(settings.find(brand_address), brand_address.size(),
                   "buttoncontenturl=\"" + server.Url("/weather?"));
  WriteBrandFile("settings.xml", settings);

  CSearchBar& bar = MakeContentToolbar();
  const std::string page = folder_ + "weather.htm";
  const auto page_shows = [&] {
    const auto shown = Navigations();
    return std::count(shown.begin(), shown.end(), FileAddress(page));
  };
  EXPECT_FALSE(gate->answered);
  EXPECT_EQ(page_shows(), 1);
  EXPECT_NE(testing_support::ReadFile(page).find("not available"), std::string::npos);

  DownloadWorkerSettings worker;
  const BrandConfiguration* brand = brand_.get();
  UserOptions* options = &options_;
  worker.download.fill_placeholders = [options](std::string_view url) {
    return FillPlaceholders(url, options->Snapshot());
  };
  worker.download.publish = [brand, options](const std::string& url, const std::string& path) {
    PublishContentFile(*brand, options->Snapshot(), url, path);
  };
  worker.retry_pause = std::chrono::milliseconds(100);
  worker.mutex_name = "MissingContentTest_" + std::to_string(::getpid());
  AttachToolbarWindow(worker, bar.handle());
  StartDownloadWorker(worker);
  ASSERT_TRUE(PumpUntil([&] { return !server.Requests().empty(); }));

  // The worker waits on the server; the window still reacts to fresh content of another feed.
  const std::size_t before = Navigations().size();
  ui::PostMessage(bar.handle(), {WM_CONTENT_DOWNLOADED, 0, RecordDownloadedAddress(kWorld)});
  EXPECT_TRUE(PumpUntil([&] { return Navigations().size() > before; }));
  EXPECT_FALSE(gate->answered);
  EXPECT_EQ(page_shows(), 2);

  gate->Open();
  EXPECT_TRUE(PumpUntil([&] { return page_shows() == 3; }, 10000));
  EXPECT_EQ(testing_support::ReadFile(page), "<html><body>Rain</body></html>");
  content_bar_.reset();
  StopDownloadWorkers();
}

}  // namespace
}  // namespace search_bar_testing
