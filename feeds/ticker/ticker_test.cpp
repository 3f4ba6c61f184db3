/*
 * Checks the ticker's page address, its menu and its feed cycling. The page and menu tests mostly
 * fill in an Options value and compare the result with literal strings and identifiers; the
 * address test alone needs files, which it places in a sandbox. The cycling tests first count
 * minutes within one process, then start child processes with a fixed clock, because the last
 * switch is shared between processes and cannot be tested fully from one.
 */
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/options.h"
#include "feeds/content/content_test_support.h"
#include "feeds/download/cache_file.h"
#include "feeds/ticker/ticker_cycle.h"
#include "feeds/ticker/ticker_menu.h"
#include "feeds/ticker/ticker_page.h"
#include "platform/time/clock.h"
#include "testing/child_process.h"

namespace {

using testing_support::ChildProcess;

TEST(TickerPageTest, QueryFollowsTheScrollOptions) {
  struct Case {
    unsigned speed;
    unsigned direction;
    bool scrolling;
    const char* image;
    const char* query;
  };
  // Speed 4 is outside the table, so the delay is 0 but the direction is still named. Direction 3
  // gives a delay of 0 and no direction, which leaves the "&" at the end. With scrolling off, the
  // image is dropped along with everything else.
  const Case cases[] = {
      {2, 2, true, "", "scrolldelay=200&scrolldir=vert"},
      {1, 1, true, "news.ico", "scrolldelay=60&scrolldir=hor&image=news.ico"},
      {3, 1, true, "", "scrolldelay=15&scrolldir=hor"},
      {3, 2, true, "", "scrolldelay=80&scrolldir=vert"},
      {1, 2, true, "", "scrolldelay=350&scrolldir=vert"},
      {4, 1, true, "", "scrolldelay=0&scrolldir=hor"},
      {2, 3, true, "", "scrolldelay=0&"},
      {2, 1, false, "news.ico", "stop=true"},
  };
  for (const Case& c : cases) {
    Options options;
    options.TickerSpeed = c.speed;
    options.TickerScrollDirection = c.direction;
    options.TickerScrollingEnabled = c.scrolling;
    EXPECT_EQ(TickerPageQuery(options, c.image), c.query) << c.speed << "/" << c.direction;
  }
}

TEST(TickerPageTest, WidthBySizeAndScrolling) {
  struct Case {
    unsigned size;
    bool scrolling;
    int width;
  };
  // Size 7 falls back to the medium width, and the last row shows that switched-off scrolling
  // overrides even the large size.
  for (const Case& c : {Case{1, true, 150}, Case{2, true, 250}, Case{3, true, 400},
                        Case{7, true, 250}, Case{3, false, 70}}) {
    Options options;
    options.TickerSize = c.size;
    options.TickerScrollingEnabled = c.scrolling;
    EXPECT_EQ(TickerWidth(options), c.width) << c.size;
  }
}

// The address is the ticker page of the user data folder, made from the selected feed's cache
// (here already fetched) when it is missing, with the brand feed's image.
TEST(TickerPageTest, AddressMakesThePageFromTheCachedFeed) {
  TrevantSandbox sandbox;
  sandbox.Read();
  Options options = sandbox.options().Snapshot();
  options.TickerSelectedFeedUrl = "http://127.0.0.1:8631/feeds/world.rss";
  // Writes the feed where the cache lookup will find it, so the page can be made without a
  // download. FetchIfMissing::kNo makes this call ask for the file name only.
  testing_support::WriteFile(
      CacheFileForUrl(options.TickerSelectedFeedUrl, FetchIfMissing::kNo, FeedCheck::kNone),
      "<rss><channel><title>W</title><item><title>Cached headline</title>"
      "<link>http://127.0.0.1:8631/a</link></item></channel></rss>");
  // The sandbox's options have medium speed and horizontal scrolling, hence the delay of 40. The
  // image is the one the sandbox's brand lists under the selected address.
  EXPECT_EQ(
      TickerPageAddress(sandbox.brand(), options, {}),
      "file://" + sandbox.Path("ticker.htm") + "?scrolldelay=40&scrolldir=hor&image=news.ico");
  // The address alone would not show that the page was written; the headline in it proves that it
  // came from the cached feed.
  EXPECT_NE(testing_support::ReadFile(sandbox.Path("ticker.htm")).find("Cached headline"),
            std::string::npos);
}

// Names and addresses carry the entry's index, so a test can tell which entries were kept. The
// default of -1 matches no index and leaves every feed enabled.
std::vector<CFeedListEntry> Feeds(int count, int disabled_index = -1) {
  std::vector<CFeedListEntry> feeds;
  for (int i = 0; i < count; ++i) {
    CFeedListEntry entry;
    entry.Url = "http://feeds.test/" + std::to_string(i);
    entry.Name = "Feed " + std::to_string(i);
    entry.Disabled = i == disabled_index;
    feeds.push_back(entry);
  }
  return feeds;
}

// A separator has an empty caption; the dash makes its place visible in the expected lists.
std::vector<std::string> Captions(const std::vector<TickerMenuItem>& items) {
  std::vector<std::string> captions;
  for (const TickerMenuItem& item : items) {
    captions.push_back(item.kind == TickerMenuItem::Kind::kSeparator ? "-" : item.caption);
  }
  return captions;
}

TEST(TickerMenuTest, FeedItemsKeepTheSelectionOrFallBackToTheFirstEnabled) {
  Options options;
  options.TickerSelectedFeedUrl = "http://feeds.test/2";
  // Feed 1 is disabled. The separator takes 15000 and feeds 0, 2 and 3 take 15001 to 15003, so the
  // end is 15004 and the selected feed 2 has 15002.
  TickerMenu menu = BuildTickerMenu(options, Feeds(4, 1), {}, 15000);
  EXPECT_EQ(Captions(menu.items), (std::vector<std::string>{"-", "Feed 0", "Feed 2", "Feed 3"}));
  EXPECT_EQ(menu.first_feed_id, 15001);
  EXPECT_EQ(menu.end_feed_id, 15004);
  EXPECT_EQ(menu.selected_id, 15002);
  EXPECT_FALSE(menu.selection_changed);
  ASSERT_NE(menu.Find(15002), nullptr);
  EXPECT_EQ(menu.Find(15002)->url, "http://feeds.test/2");

  // The selected feed was disabled: the first enabled one takes its place.
  menu = BuildTickerMenu(options, Feeds(4, 2), {}, 15000);
  // Feed 0 now comes first and gets 15001. The options still name feed 2, so the build reports a
  // changed selection for the caller to save.
  EXPECT_EQ(menu.selected_id, 15001);
  EXPECT_EQ(menu.selected_url, "http://feeds.test/0");
  EXPECT_TRUE(menu.selection_changed);

  // A feed name with "&" shows it once in the menu.
  std::vector<CFeedListEntry> named = Feeds(1);
  named[0].Name = "R&D News";
  EXPECT_EQ(Captions(BuildTickerMenu(options, named, {}, 15000).items),
            (std::vector<std::string>{"-", "R&&D News"}));

  // Nothing enabled: no selection, and no separator without entries.
  menu = BuildTickerMenu(options, Feeds(1, 0), {}, 15000);
  // The separator depends on there being an entry, not on one being enabled, so a single disabled
  // feed still brings it.
  EXPECT_EQ(Captions(menu.items), std::vector<std::string>{"-"});
  EXPECT_EQ(menu.selected_url, "");
  menu = BuildTickerMenu(options, {}, {}, 15000);
  EXPECT_TRUE(menu.items.empty());
}

TEST(TickerMenuTest, LongNamesAreShortened) {
  std::vector<CFeedListEntry> feeds = Feeds(1);
  feeds[0].Name = std::string(120, 'n');
  const TickerMenu menu = BuildTickerMenu(Options{}, feeds, {}, 15000);
  ASSERT_EQ(menu.items.size(), 2u);
  // The caption keeps the first 100 of the 120 characters and adds three dots, while the help text
  // keeps the full name.
  EXPECT_EQ(menu.items[1].caption, std::string(100, 'n') + "...");
  EXPECT_EQ(menu.items[1].help, feeds[0].Name);
}

// As a plain button the menu lists each enabled feed with its headlines; ampersands are doubled
// so that the menu shows them once, and a feed that does not parse has an empty submenu.
TEST(TickerMenuTest, PlainButtonListsHeadlines) {
  Options options;
  options.TickerAsButtonOnly = true;
  std::vector<CFeedListEntry> feeds = Feeds(3, 1);
  feeds[0].Name = "News & Views";
  // Answers only for feed 0. Feed 2 stands for a document that does not parse, and feed 1 is
  // disabled and gets no submenu.
  const HeadlineReader reader = [](const CFeedListEntry& feed, std::vector<CFeedHeadline>* out) {
    if (feed.Url != "http://feeds.test/0") return false;
    *out = {{"Salt & pepper", "About food", "http://feeds.test/s", "Mon"},
            {"Second", "", "http://feeds.test/t", ""}};
    return true;
  };
  const TickerMenu menu = BuildTickerMenu(options, feeds, reader, 15000);
  EXPECT_EQ(Captions(menu.items), (std::vector<std::string>{"-", "News && Views", "Feed 2"}));
  // The caption is the title, a space and the date, so a headline without a date ends in a space.
  EXPECT_EQ(Captions(menu.items[1].children),
            (std::vector<std::string>{"Salt && pepper Mon", "Second "}));
  EXPECT_TRUE(menu.items[2].children.empty());
  // The headline sits inside a submenu, so finding it shows that the search goes below the top
  // level.
  const TickerMenuItem* headline = menu.Find(menu.items[1].children[0].id);
  ASSERT_NE(headline, nullptr);
  EXPECT_EQ(headline->kind, TickerMenuItem::Kind::kHeadline);
  EXPECT_EQ(headline->url, "http://feeds.test/s");
  EXPECT_EQ(headline->help, "About food");
}

TEST(TickerMenuTest, NextCycleFeed) {
  struct Case {
    int feeds;
    const char* selected;
    const char* next;
  };
  const Case cases[] = {
      {1, "http://feeds.test/0", ""},  // a single feed never changes
      {3, "http://feeds.test/2", "http://feeds.test/0"},
      {3, "http://feeds.test/0", "http://feeds.test/1"},
      {2, "http://feeds.test/1", "http://feeds.test/0"},
  };
  for (const Case& c : cases) {
    Options options;
    options.TickerSelectedFeedUrl = c.selected;
    // Goes through a real build, so the selected identifier that the cycle starts from is the one
    // the menu worked out.
    EXPECT_EQ(NextCycleFeed(BuildTickerMenu(options, Feeds(c.feeds), {}, 15000)), c.next)
        << c.feeds << " " << c.selected;
  }
}

TEST(TickerCycleTest, MinutesCountOnlyWhileCyclingApplies) {
  // Scrolling on and the plain button off are the defaults this test relies on; only the cycling
  // options need setting.
  Options options;
  options.CycleFeeds = true;
  options.CycleFeedInterval = 3;
  std::uint32_t counter = 0;
  EXPECT_FALSE(CountCycleMinute(options, counter));
  EXPECT_FALSE(CountCycleMinute(options, counter));
  EXPECT_TRUE(CountCycleMinute(options, counter));
  // The counter is back at 0 after the third minute, so the next interval is again a full three
  // minutes.
  EXPECT_EQ(counter, 0u);
  // The unary plus turns each lambda into a plain function pointer, which gives the list a single
  // element type.
  for (auto off : {+[](Options& o) { o.CycleFeeds = false; },
                   +[](Options& o) { o.TickerScrollingEnabled = false; },
                   +[](Options& o) { o.TickerAsButtonOnly = true; }}) {
    Options changed = options;
    off(changed);
    // One short of the interval: a minute counted by mistake would answer true and reset the
    // counter. Staying at 2 shows that it is neither advanced nor cleared.
    counter = 2;
    EXPECT_FALSE(CountCycleMinute(changed, counter));
    EXPECT_EQ(counter, 2u);
  }
}

// A window in another process at the wall time (milliseconds) in argv[1]: exit 1 when it
// switched, 0 when another window had switched within the last 30 seconds.
OSTRIN_TEST_CHILD(CycleWindow) {
  const auto at =
      std::chrono::system_clock::time_point(std::chrono::milliseconds(std::atoll(argv[1])));
  // Installed before TrySwitch reads the time, so every child started with the same argument
  // decides at exactly the same moment, however long its start takes.
  platform::time::InstallClock(std::make_shared<platform::time::ManualClock>(at));
  CTickerCycle cycle;
  return cycle.TrySwitch([] {}) ? 1 : 0;
}

// Starts that many child processes, all given the same wall time, and answers how many of them
// switched.
int SwitchesAmong(int windows, std::chrono::system_clock::time_point at) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch());
  std::vector<ChildProcess> children;
  // All children are started before any is waited for, so they can meet at the mutex instead of
  // running one after another.
  for (int i = 0; i < windows; ++i) {
    children.push_back(ChildProcess::Start("CycleWindow", {std::to_string(ms.count())}));
  }
  int switched = 0;
  for (ChildProcess& child : children) {
    const int code = child.Wait(30000);
    // Any other exit code means that the child did not reach its answer, and must not pass as "did
    // not switch".
    EXPECT_TRUE(code == 0 || code == 1) << code;
    switched += code == 1 ? 1 : 0;
  }
  return switched;
}

// Windows of several processes whose interval ends within the same 30 seconds switch once
// between them; after 30 seconds the next one may switch again.
TEST(TickerCycleTest, ProcessesShareTheLastSwitch) {
  testing_support::Sandbox sandbox;
  // This process keeps the shared value alive between the rounds, as a running browser does.
  CTickerCycle keeper;
  const auto start = std::chrono::system_clock::now();
  // The first child to get the mutex finds no earlier switch and stores `start`. The other two
  // then read that time, which is less than 30 seconds old, and refuse.
  EXPECT_EQ(SwitchesAmong(3, start), 1);
  // At 29 seconds the stored time is still too recent. A refusal stores nothing, so the time stays
  // at `start` for the next round.
  EXPECT_EQ(SwitchesAmong(2, start + std::chrono::seconds(29)), 0);
  // At 31 seconds one child may switch and stores the new time, which in turn stops the other.
  EXPECT_EQ(SwitchesAmong(2, start + std::chrono::seconds(31)), 1);
}

}  // namespace
