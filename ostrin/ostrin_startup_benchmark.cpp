// Time from the browser's start to its first page loaded with the Trevant toolbar installed
// (band construction, brand files, toolbar window, the feed freshness check), against the same
// browser with no band, started alternately in the same run: with the brand's feeds only, and
// with 1,000 feeds of the user's own, none of them cached, and the freshness check due. The
// freshness check runs on a thread of its own, beside the window's start.
#include <chrono>
#include <string>
#include <thread>

#include "config/data_folders.h"
#include "feeds/download/file_download_queue.h"
#include "ostrin/toolbar_benchmark_support.h"
#include "platform/fs/file_system.h"
#include "testing/e2e/browser_session.h"

namespace {

using namespace toolbar_benchmark;

// The user's feeds at addresses that fail at once without a resolver or a server, so that the
// download worker's attempts stay on this machine.
void WriteUserFeeds(int count) {
  auto folder = UserDataFolder();
  if (!folder.ok()) return;
  std::string list = "<?xml version=\"1.0\"?>\n<FeedList>\n";
  for (int i = 0; i < count; ++i) {
    list += "<Entry><Url>http://feed" + std::to_string(i) + ".invalid/rss.xml</Url><Name>Feed " +
            std::to_string(i) +
            "</Name><TimeToLive>60</TimeToLive><Disabled>false</Disabled></Entry>\n";
  }
  testing_support::WriteFile(*folder + "feedlist.xml", list + "</FeedList>\n");
}

// Makes the next start's freshness check find everything due again: the timer run out and
// nothing queued yet.
void MakeCheckDue() {
  auto options =
      reg::Key::Open(reg::Hive::kCurrentUser, OptionsKeyPath("Options"), reg::Access::kAll);
  if (options.ok()) (void)options->DeleteValue("CheckExpiredFeeds_set");
  if (auto folder = UserDataFolder(); folder.ok()) {
    (void)platform::fs::DeleteFile(*folder + kDownloadQueueFileName);
  }
}

// Two starts with the toolbar before any is measured, as earlier sessions leave the user's data:
// the first merges the brand's feeds into the list, the second, once that save is old enough to
// tell from a later one, finds them there and records it, so that an ordinary start no longer
// reads the list for the merge.
bool SettleFeedList(benchmark::State& state, const std::string& page) {
  for (int start = 0; start < 2; ++start) {
    if (start > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    testing_support::BrowserSession browser({OSTRIN_BROWSER_PROGRAM, "file://" + page});
    if (!browser.Send("wait-loaded 30000", 30000)) {
      state.SkipWithError(browser.last_error().c_str());
      return false;
    }
    browser.Quit();
  }
  return true;
}

void BrowserStartup(benchmark::State& state, int user_feeds) {
  InstalledToolbar toolbar;
  const std::string page = toolbar.sandbox().Path("start.html");
  testing_support::WriteFile(page,
                             "<html><head><title>Startup</title></head><body>page</body></html>");
  if (user_feeds > 0) WriteUserFeeds(user_feeds);
  if (toolbar.ok() && !SettleFeedList(state, page)) return;
  Interleave(state, toolbar, [&](bool with_toolbar) -> std::optional<double> {
    if (with_toolbar) MakeCheckDue();
    const Clock::time_point start = Clock::now();
    testing_support::BrowserSession browser({OSTRIN_BROWSER_PROGRAM, "file://" + page});
    if (!browser.Send("wait-loaded 30000", 30000)) {
      state.SkipWithError(browser.last_error().c_str());
      return std::nullopt;
    }
    const double elapsed = MillisecondsSince(start);
    // A figure for the toolbar counts only when the toolbar was really there.
    const auto bands = browser.Send("bands");
    if (with_toolbar && (!bands || bands->find(" shown ") == std::string::npos)) {
      state.SkipWithError("the toolbar was not shown");
      return std::nullopt;
    }
    browser.Quit();
    return elapsed;
  });
}

const int kRounds = QuickRun() ? 1 : 6;

BENCHMARK_CAPTURE(BrowserStartup, brand_feeds, 0)
    ->UseManualTime()
    ->Iterations(kRounds)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BrowserStartup, user_feeds_1000_check_due, 1000)
    ->UseManualTime()
    ->Iterations(kRounds)
    ->Unit(benchmark::kMillisecond);

}  // namespace
