/*
 * Runs one refresh from end to end: a brand file and the registry are seeded, the brand is read,
 * and a new PopupLists must then show the merged allow list and the stored count.
 */
#include "popup/popup_data_refresh.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/brand_configuration.h"
#include "config/brand_test_support.h"
#include "config/options.h"
#include "platform/registry/registry.h"
#include "popup/numbered_values.h"
#include "popup/popup_lists.h"

namespace {

namespace reg = platform::registry;
using Strings = std::vector<std::string>;

TEST(PopupDataRefreshTest, BrandAllowListMergesBesideTheUsersListsAndCount) {
  BrandSandbox brand_files;
  brand_files.WriteSettings(
      "<popupblockerwhitelist><allow domain='brand.test'/><allow/>"
      "<allow domain='example.org'/><allow domain='held.test'/></popupblockerwhitelist>");
  BrandConfiguration brand(brand_files.folder());
  UserOptions options;
  brand.Read(options);

  const PopupListKeys keys = DefaultPopupListKeys();
  // An entry covers hosts beneath it, not its parent, so this one does not stop the default
  // example.org from being merged.
  SaveNumberedValues(keys.allow_list, "Allowed", {"news.example.org"});
  SaveNumberedValues(keys.block_list, "Blocked", {"held.test"});
  // Loading the count only opens this key and never creates it, so it must exist beforehand.
  auto options_key = reg::Key::Create(reg::Hive::kCurrentUser, keys.options, reg::Access::kAll);
  ASSERT_TRUE(options_key.ok());
  ASSERT_TRUE(options_key->WriteDword("BlockedPopupCount", 4).ok());

  PopupLists lists(keys);
  RefreshPopupLists(lists, brand);
  // In document order; the element without a domain adds nothing, the blocked default stays off.
  EXPECT_EQ(lists.AllowedSites(), (Strings{"news.example.org", "brand.test", "example.org"}));
  EXPECT_EQ(lists.BlockedCount(), 4u);
}

}  // namespace
