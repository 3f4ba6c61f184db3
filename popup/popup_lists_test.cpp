#include "popup/popup_lists.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/registry/registry.h"
#include "popup/numbered_values.h"
#include "testing/sandbox.h"

namespace reg = platform::registry;

namespace {

using Strings = std::vector<std::string>;

class PopupListsTest : public ::testing::Test {
 protected:
  void CreateOptionsKey() {
    ASSERT_TRUE(reg::Key::Create(reg::Hive::kCurrentUser, keys_.options, reg::Access::kAll).ok());
  }
  Strings Stored(const std::string& key_path, const char* prefix) {
    return LoadNumberedValues(key_path, prefix);
  }

  testing_support::Sandbox sandbox_;
  PopupListKeys keys_ = DefaultPopupListKeys();
  PopupLists lists_{keys_};
};

TEST_F(PopupListsTest, KeysLieUnderTheOptionRoot) {
  EXPECT_EQ(keys_.allow_list, keys_.options + "\\Whitelist");
  EXPECT_EQ(keys_.block_list, keys_.options + "\\Blacklist");
  EXPECT_TRUE(keys_.history.ends_with("\\PopupBlockerHistory"));
  EXPECT_TRUE(keys_.options.starts_with("Software\\"));
}

TEST_F(PopupListsTest, ReloadMergesBrandDefaultsThatNeitherListContains) {
  SaveNumberedValues(keys_.allow_list, "Allowed", {"user.test", "example.org"});
  SaveNumberedValues(keys_.block_list, "Blocked", {"held-back.example"});
  lists_.SetBrandDefaults({"news.example.org", "held-back.example", "brand.test", "brand.test"});
  lists_.ReloadSiteLists();

  // news.example.org is already covered by example.org; the second brand.test is covered by the
  // first once that is merged.
  EXPECT_EQ(lists_.AllowedSites(), (Strings{"user.test", "example.org", "brand.test"}));
  EXPECT_TRUE(lists_.IsHostAllowed("www.brand.test"));
  EXPECT_FALSE(lists_.IsHostAllowed("held-back.example"));
  // The merge is in memory until the next save.
  EXPECT_EQ(Stored(keys_.allow_list, "Allowed"), (Strings{"user.test", "example.org"}));
  lists_.SaveSiteLists();
  EXPECT_EQ(Stored(keys_.allow_list, "Allowed"), lists_.AllowedSites());
}

TEST_F(PopupListsTest, BlockingAndAllowingAroundABrandDefault) {
  lists_.SetBrandDefaults({"example.org", "unrelated.test"});
  lists_.ReloadSiteLists();
  ASSERT_EQ(lists_.AllowedSites(), (Strings{"example.org", "unrelated.test"}));

  // Blocking a site under a brand default takes the default off the allow list and onto the
  // block list, so the next reload leaves it off.
  lists_.BlockHost("news.example.org");
  lists_.SaveSiteLists();
  lists_.ReloadSiteLists();
  EXPECT_EQ(lists_.AllowedSites(), Strings{"unrelated.test"});
  EXPECT_EQ(lists_.BlockedSites(), Strings{"example.org"});
  EXPECT_FALSE(lists_.IsHostAllowed("news.example.org"));

  // Allowing the site again clears the block list, and the reload merges the default back.
  lists_.AllowHost("news.example.org");
  lists_.SaveSiteLists();
  lists_.ReloadSiteLists();
  EXPECT_TRUE(lists_.BlockedSites().empty());
  EXPECT_EQ(lists_.AllowedSites(), (Strings{"unrelated.test", "news.example.org", "example.org"}));
  EXPECT_EQ(Stored(keys_.block_list, "Blocked"), Strings{});
}

TEST_F(PopupListsTest, BlockingASiteOnlyOnTheAllowListLeavesTheBlockListAlone) {
  SaveNumberedValues(keys_.allow_list, "Allowed", {"mine.test", "other.test"});
  lists_.ReloadSiteLists();
  lists_.BlockHost("www.MINE.test");
  lists_.BlockHost("www.mine.test");  // blocking twice changes nothing more
  EXPECT_EQ(lists_.AllowedSites(), Strings{"other.test"});
  EXPECT_TRUE(lists_.BlockedSites().empty());

  // The host is appended as given, even when an entry already covers it.
  lists_.AllowHost("other.test");
  EXPECT_EQ(lists_.AllowedSites(), (Strings{"other.test", "other.test"}));
}

TEST_F(PopupListsTest, HistoryKeepsTheNewestTwentyWithoutDuplicates) {
  CreateOptionsKey();
  for (int i = 1; i <= 21; ++i) lists_.RecordBlockedHost("site" + std::to_string(i) + ".test");
  Strings newest_first;
  for (int i = 21; i >= 2; --i) newest_first.push_back("site" + std::to_string(i) + ".test");
  EXPECT_EQ(Stored(keys_.history, "Blocked"), newest_first);

  // An older site blocked again moves to the front; the comparison is exact, so another
  // spelling is an entry of its own.
  lists_.RecordBlockedHost("site5.test");
  lists_.RecordBlockedHost("SITE5.test");
  const Strings history = Stored(keys_.history, "Blocked");
  ASSERT_EQ(history.size(), kBlockedHistoryLimit);
  EXPECT_EQ(history[0], "SITE5.test");
  EXPECT_EQ(history[1], "site5.test");
  EXPECT_EQ(history[2], "site21.test");
  EXPECT_EQ(std::count(history.begin(), history.end(), "site5.test"), 1);
  EXPECT_EQ(lists_.BlockedHistory(), history);
  EXPECT_EQ(lists_.BlockedCount(), 23u);
}

TEST_F(PopupListsTest, RecordingRereadsWhatOtherProcessesWrote) {
  CreateOptionsKey();
  lists_.RecordBlockedHost("first.test");
  // Another instance adds to the history and the count meanwhile.
  SaveNumberedValues(keys_.history, "Blocked", {"theirs.test", "first.test"});
  ASSERT_TRUE(reg::Key::Open(reg::Hive::kCurrentUser, keys_.options, reg::Access::kSetValue)
                  ->WriteDword("BlockedPopupCount", 10)
                  .ok());

  lists_.RecordBlockedHost("first.test");
  EXPECT_EQ(Stored(keys_.history, "Blocked"), (Strings{"first.test", "theirs.test"}));
  EXPECT_EQ(lists_.BlockedCount(), 11u);

  // An empty host counts but is not remembered.
  lists_.RecordBlockedHost("");
  EXPECT_EQ(Stored(keys_.history, "Blocked"), (Strings{"first.test", "theirs.test"}));
  std::uint32_t stored = 0;
  ASSERT_TRUE(reg::Key::Open(reg::Hive::kCurrentUser, keys_.options, reg::Access::kRead)
                  ->ReadDword("BlockedPopupCount", &stored)
                  .ok());
  EXPECT_EQ(stored, 12u);
}

TEST_F(PopupListsTest, CountIsNotWrittenBeforeTheOptionsKeyExists) {
  lists_.RecordBlockedHost("");
  EXPECT_EQ(lists_.BlockedCount(), 1u);
  EXPECT_FALSE(reg::Key::Open(reg::Hive::kCurrentUser, keys_.options, reg::Access::kRead).ok());

  CreateOptionsKey();
  lists_.SaveBlockedCount();
  PopupLists other(keys_);
  other.LoadBlockedCount();
  EXPECT_EQ(other.BlockedCount(), 1u);
}

TEST_F(PopupListsTest, CountOfAnotherTypeLeavesTheCountInMemory) {
  CreateOptionsKey();
  lists_.RecordBlockedHost("");
  lists_.RecordBlockedHost("");
  auto key = reg::Key::Open(reg::Hive::kCurrentUser, keys_.options, reg::Access::kAll);
  ASSERT_TRUE(key->WriteString("BlockedPopupCount", "99").ok());
  lists_.LoadBlockedCount();
  EXPECT_EQ(lists_.BlockedCount(), 2u);

  lists_.ClearBlockedCount();
  std::uint32_t stored = 7;
  ASSERT_TRUE(key->ReadDword("BlockedPopupCount", &stored).ok());
  EXPECT_EQ(stored, 0u);
  EXPECT_EQ(lists_.BlockedCount(), 0u);
}

}  // namespace
