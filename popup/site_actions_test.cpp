#include "popup/site_actions.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "popup/band_fixture.h"
#include "popup/numbered_values.h"

namespace {

using popup_testing::kNewsPage;
using Strings = std::vector<std::string>;

class SiteActionsTest : public popup_testing::BandFixture {
 protected:
  Strings StoredAllowList() { return LoadNumberedValues(keys_.allow_list, "Allowed"); }
  Strings StoredBlockList() { return LoadNumberedValues(keys_.block_list, "Blocked"); }

  PopupListKeys keys_ = DefaultPopupListKeys();
};

TEST_F(SiteActionsTest, AllowingTheCurrentSiteKeepsWhatOthersStoredAndLetsWindowsThrough) {
  Open(kNewsPage);
  ASSERT_FALSE(ScriptPopup());
  // Another instance allowed a site since this one last read the list.
  SaveNumberedValues(keys_.allow_list, "Allowed", {"theirs.test"});

  EXPECT_TRUE(AllowCurrentSite(band_));
  EXPECT_EQ(StoredAllowList(), (Strings{"theirs.test", "news.example.org"}));
  EXPECT_TRUE(ScriptPopup());

  // Already allowed: nothing more is added.
  EXPECT_TRUE(AllowCurrentSite(band_));
  EXPECT_EQ(StoredAllowList(), (Strings{"theirs.test", "news.example.org"}));
}

TEST_F(SiteActionsTest, BlockingTheCurrentSiteUnderABrandDefault) {
  lists_.SetBrandDefaults({"example.org"});
  lists_.ReloadSiteLists();
  Open(kNewsPage);
  ASSERT_TRUE(ScriptPopup());

  EXPECT_TRUE(BlockCurrentSite(band_));
  EXPECT_EQ(StoredAllowList(), Strings{});
  EXPECT_EQ(StoredBlockList(), Strings{"example.org"});
  EXPECT_FALSE(ScriptPopup());

  // A later reload (another window's notice) keeps the default off the allow list.
  lists_.ReloadSiteLists();
  EXPECT_FALSE(ScriptPopup());

  EXPECT_TRUE(AllowCurrentSite(band_));
  EXPECT_EQ(StoredBlockList(), Strings{});
  lists_.ReloadSiteLists();
  EXPECT_EQ(lists_.AllowedSites(), (Strings{"news.example.org", "example.org"}));
}

TEST_F(SiteActionsTest, PagesWithoutAHostCannotBeAllowedOrBlocked) {
  Open(("https://bank.test/" + std::string(300, 'p')).c_str());
  EXPECT_FALSE(AllowCurrentSite(band_));
  EXPECT_FALSE(BlockCurrentSite(band_));
  EXPECT_EQ(StoredAllowList(), Strings{});

  // Without a browser there is no address to read; allowing answers "already allowed".
  BandPopupState unattached(lists_, [] { return PopupBlockerSettings{}; });
  EXPECT_FALSE(BlockCurrentSite(unattached));
  EXPECT_TRUE(AllowCurrentSite(unattached));
  EXPECT_EQ(StoredAllowList(), Strings{});
}

}  // namespace
