#include "feeds/list/brand_feed_merge.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "feeds/list/feed_list.h"
#include "feeds/list/feed_list_entry_printer.h"
#include "testing/sandbox.h"

namespace {

CFeedListEntry Entry(std::string url, std::string name, int minutes, bool disabled = false) {
  CFeedListEntry entry;
  entry.Url = std::move(url);
  entry.Name = std::move(name);
  entry.TimeToLive = minutes;
  entry.Disabled = disabled;
  return entry;
}

BrandFeed Brand(std::string url, std::string name, std::uint32_t minutes = 60,
                bool disabled = false) {
  return BrandFeed{std::move(url), std::move(name), minutes, disabled};
}

struct MergeCase {
  const char* label;
  std::optional<std::vector<CFeedListEntry>> user;  // nullopt: no list file yet
  std::vector<BrandFeed> brand;
  std::vector<CFeedListEntry> merged;
  bool saved;  // whether the merge wrote the file
};

class BrandFeedMergeTest : public testing::TestWithParam<MergeCase> {};

TEST_P(BrandFeedMergeTest, MergesIntoTheUsersList) {
  testing_support::Sandbox sandbox;
  const std::string path = sandbox.Path("feedlist.xml");
  if (GetParam().user) {
    auto list = CFeedList::Create(path);
    ASSERT_TRUE(list.ok());
    (*list)->entries() = *GetParam().user;
    ASSERT_TRUE((*list)->Save().ok());
    // Marked with a comment of our own, so that any save by the merge shows.
    testing_support::WriteFile(path, testing_support::ReadFile(path) + "<!-- as saved -->\n");
  }
  const std::string before = GetParam().user ? testing_support::ReadFile(path) : "";

  MergeBrandFeeds(path, GetParam().brand);

  auto list = CFeedList::Create(path);
  ASSERT_TRUE(list.ok());
  const bool exists = (*list)->Load() == FeedListLoad::kSuccess;
  EXPECT_EQ((*list)->entries(), GetParam().merged);
  if (GetParam().saved) {
    EXPECT_TRUE(exists);
    EXPECT_NE(testing_support::ReadFile(path), before);
  } else if (GetParam().user) {
    EXPECT_EQ(testing_support::ReadFile(path), before);
  } else {
    EXPECT_FALSE(exists);
  }
}

const MergeCase kMergeCases[] = {
    {"NoListYet",
     std::nullopt,
     {Brand("http://news.example/rss", "News"),
      Brand("http://sport.example/rss", "Sport", 15, true)},
     {Entry("http://news.example/rss", "News", 60),
      Entry("http://sport.example/rss", "Sport", 15, true)},
     true},
    {"UserHasTheAddressAsTheyLikeIt",
     std::vector{Entry("http://news.example/rss", "My news", 5, true)},
     {Brand("http://news.example/rss", "News")},
     {Entry("http://news.example/rss", "My news", 5, true)},
     false},
    {"ChangedAddressReplacesTheFirstOfTheName",
     std::vector{Entry("http://old.example/rss", "News", 5, true),
                 Entry("http://x.example/", "News", 1)},
     {Brand("http://new.example/rss", "News")},
     {Entry("http://new.example/rss", "News", 60), Entry("http://x.example/", "News", 1)},
     true},
    {"NewFeedGoesAtTheEnd",
     std::vector{Entry("http://mine.example/", "Mine", 30)},
     {Brand("http://news.example/rss", "News")},
     {Entry("http://mine.example/", "Mine", 30), Entry("http://news.example/rss", "News", 60)},
     true},
    {"NamesCompareExactly",
     std::vector{Entry("http://old.example/rss", "news", 30)},
     {Brand("http://new.example/rss", "News")},
     {Entry("http://old.example/rss", "news", 30), Entry("http://new.example/rss", "News", 60)},
     true},
    {"MinutesBeyondTheEntryRangeAreCapped",
     std::nullopt,
     {Brand("http://news.example/rss", "News", 4000000000u)},
     {Entry("http://news.example/rss", "News", 2147483647)},
     true},
};

INSTANTIATE_TEST_SUITE_P(Lists, BrandFeedMergeTest, testing::ValuesIn(kMergeCases),
                         [](const auto& test_info) { return std::string(test_info.param.label); });

TEST(BrandFeedMergeDamageTest, ADamagedListFileIsLeftAsItIs) {
  testing_support::Sandbox sandbox;
  const std::string path = sandbox.Path("feedlist.xml");
  for (const std::string& damaged :
       {std::string("<FeedList><Entry><Url>http://mine.example/</Url><Name>Mine</Name>"
                    "<TimeToLive>30</TimeToLive><Disabled>no</Disabled></Entry></FeedList>"),
        std::string("<FeedList><Entry><Url>http://mine.example/</Url>")}) {
    testing_support::WriteFile(path, damaged);
    MergeBrandFeeds(path, {Brand("http://news.example/rss", "News")});
    EXPECT_EQ(testing_support::ReadFile(path), damaged);
  }
}

std::vector<CFeedListEntry> Loaded(const std::string& path) {
  auto list = CFeedList::Create(path);
  if (!list.ok() || (*list)->Load() != FeedListLoad::kSuccess) return {};
  return (*list)->entries();
}

// Puts the file's last write a minute back, as a list saved at an earlier start.
void Age(const std::string& path) {
  std::filesystem::last_write_time(
      path, std::filesystem::last_write_time(path) - std::chrono::minutes(1));
}

// Writes `to` over `from` (as long) inside the file itself and puts its last-write time back: a
// change that leaves the file as the merge record knows it.
void EditUnseen(const std::string& path, const std::string& from, const std::string& to) {
  ASSERT_EQ(from.size(), to.size());
  const auto written = std::filesystem::last_write_time(path);
  const std::string text = testing_support::ReadFile(path);
  const std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos);
  std::FILE* file = std::fopen(path.c_str(), "r+");
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(std::fseek(file, static_cast<long>(at), SEEK_SET), 0);
  ASSERT_EQ(std::fwrite(to.data(), 1, to.size(), file), to.size());
  ASSERT_EQ(std::fclose(file), 0);
  std::filesystem::last_write_time(path, written);
}

// A list that holds the brand's feeds since their last merge is not read again; a list saved
// since, a list just written and other brand feeds are merged as before.
TEST(BrandFeedMergeRecordTest, OnlyAListUnchangedSinceItsMergeIsLeftUnread) {
  testing_support::Sandbox sandbox;
  const std::string path = sandbox.Path("feedlist.xml");
  const std::vector<BrandFeed> brand{Brand("http://news.example/rss", "News")};
  const auto news = Entry("http://news.example/rss", "News", 60);

  MergeBrandFeeds(path, brand);
  // Written just now: a later write could share its time, so the merge is not taken as lasting.
  EditUnseen(path, "news.example", "nows.example");
  MergeBrandFeeds(path, brand);
  EXPECT_EQ(Loaded(path), std::vector{news});  // the brand feed took its name's place again

  Age(path);
  MergeBrandFeeds(path, brand);  // finds the feed, and records the list as it stands
  EditUnseen(path, "news.example", "nows.example");
  MergeBrandFeeds(path, brand);
  EXPECT_EQ(Loaded(path), std::vector{Entry("http://nows.example/rss", "News", 60)});  // unread

  const std::vector<BrandFeed> more{Brand("http://news.example/rss", "News"),
                                    Brand("http://sport.example/rss", "Sport", 15)};
  MergeBrandFeeds(path, more);
  const auto sport = Entry("http://sport.example/rss", "Sport", 15);
  EXPECT_EQ(Loaded(path), (std::vector{news, sport}));

  // The user takes a brand feed out, in a save of its own: the next start brings it back.
  Age(path);
  MergeBrandFeeds(path, more);
  auto list = CFeedList::Create(path);
  ASSERT_TRUE(list.ok());
  ASSERT_TRUE((*list)
                  ->Modify([](std::vector<CFeedListEntry>& entries) {
                    entries.pop_back();
                    return true;
                  })
                  .ok());
  Age(path);
  MergeBrandFeeds(path, more);
  EXPECT_EQ(Loaded(path), (std::vector{news, sport}));
}

TEST(BrandFeedMergeDamageTest, TheBrandConfigurationHandsItsFeedsToTheInstalledMerge) {
  testing_support::Sandbox sandbox;
  const std::string folder = sandbox.Path("user/");
  testing_support::WriteFile(
      folder + "settings.xml",
      "<settings><newsfeeds><feed name=\"News\" url=\"news.example/rss\" ttl=\"20\"/>"
      "<feed name=\"Sport\" url=\"http://sport.example/rss\" disabled=\"1\"/>"
      "</newsfeeds></settings>");
  InstallFeedListBrandMerge();
  BrandConfiguration brand(folder);
  UserOptions options;
  brand.Read(options);
  InstallBrandFeedMerger(nullptr);

  auto list = CFeedList::Create(folder + "feedlist.xml");
  ASSERT_TRUE(list.ok());
  ASSERT_EQ((*list)->Load(), FeedListLoad::kSuccess);
  EXPECT_EQ((*list)->entries(),
            (std::vector{Entry("http://news.example/rss", "News", 20),
                         Entry("http://sport.example/rss", "Sport", 60, true)}));
}

}  // namespace
