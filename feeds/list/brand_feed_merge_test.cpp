#include "feeds/list/brand_feed_merge.h"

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
