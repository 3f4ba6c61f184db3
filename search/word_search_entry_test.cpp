#include "search/word_search_entry.h"

#include <gtest/gtest.h>

#include "config/data_folders.h"
#include "platform/registry/registry.h"
#include "testing/sandbox.h"

namespace {

using platform::registry::Access;
using platform::registry::Hive;
using platform::registry::Key;

TEST(WordSearchEntry, EnableWritesOneEntryDisableRemovesIt) {
  testing_support::Sandbox sandbox;
  EXPECT_EQ(WordSearchEntryKeyPath(),
            "Software\\Microsoft\\Internet Explorer\\MenuExt\\Trevant Glimmet");
  EXPECT_FALSE(IsWordSearchEntryPresent());

  EnableWordSearchEntry();
  EnableWordSearchEntry();
  EXPECT_TRUE(IsWordSearchEntryPresent());
  auto key = Key::Open(Hive::kCurrentUser, WordSearchEntryKeyPath(), Access::kRead);
  ASSERT_TRUE(key.ok());
  EXPECT_EQ(key->ReadString("").value_or(""), *CommonDataFolder() + "contextsearch.htm");
  std::uint32_t contexts = 0;
  EXPECT_TRUE(key->ReadDword("Contexts", &contexts).ok());
  EXPECT_EQ(contexts, 0x30u);
  EXPECT_EQ(key->QueryInfo()->values, 2u);

  // A stray sub key goes with the entry.
  ASSERT_TRUE(
      Key::Create(Hive::kCurrentUser, WordSearchEntryKeyPath() + "\\Extra", Access::kWrite).ok());
  DisableWordSearchEntry();
  EXPECT_FALSE(IsWordSearchEntryPresent());
  EXPECT_TRUE(Key::Open(Hive::kCurrentUser, "Software\\Microsoft\\Internet Explorer\\MenuExt",
                        Access::kRead)
                  .ok());
  DisableWordSearchEntry();
  EXPECT_FALSE(IsWordSearchEntryPresent());
}

}  // namespace
