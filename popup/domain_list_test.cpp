#include "popup/domain_list.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/registry/registry.h"
#include "testing/sandbox.h"

namespace reg = platform::registry;

namespace {

constexpr const char* kListKey = "Software\\Test\\Options\\Whitelist";

struct MatchCase {
  const char* entry;
  const char* host;
  bool matches;
};

// One table for the rule wherever it decides: DomainMatches, and a list's Contains and
// RemoveMatching, which the new-window decision and the allow and block commands use.
TEST(DomainMatchesTest, HostEndsWithEntryWithoutRegardToCaseOrDots) {
  const MatchCase cases[] = {
      {"example.org", "example.org", true},
      {"example.org", "news.example.org", true},
      {"example.org", "NEWS.EXAMPLE.ORG", true},
      {"EXAMPLE.org", "news.example.ORG", true},
      {"example.org", "badexample.org", true},  // no dot boundary
      {"ample.org", "example.org", true},
      {"example.org", "example.or", false},
      {"example.org", "example.org.evil.test", false},
      {"news.example.org", "example.org", false},  // entry longer than the host
      {"", "anything.test", true},
      {"", "", true},
      {"example.org", "", false},
      {"bücher.de", "www.bücher.de", true},
      {"ücher.de", "www.bÜcher.de", false},  // only ASCII letters fold
  };
  for (const MatchCase& c : cases) {
    SCOPED_TRACE(std::string(c.entry) + " / " + c.host);
    EXPECT_EQ(DomainMatches(c.entry, c.host), c.matches);
    CDomainList list(kListKey, "Allowed");
    list.Append("unrelated.invalid");
    list.Append(c.entry);
    EXPECT_EQ(list.Contains(c.host), c.matches);
    list.RemoveMatching(c.host);
    EXPECT_EQ(list.entries().size(), c.matches ? 1u : 2u);
  }
}

TEST(DomainListTest, ContainsAndRemoveMatchingFollowTheSameRule) {
  CDomainList list(kListKey, "Allowed");
  for (const char* entry : {"example.org", "other.test", "news.example.org", "Example.ORG"}) {
    list.Append(entry);
  }
  EXPECT_TRUE(list.Contains("WWW.OTHER.TEST"));
  EXPECT_FALSE(list.Contains("example.net"));

  // Removing a sub-domain also removes the broader entries that match it.
  list.RemoveMatching("news.EXAMPLE.org");
  EXPECT_EQ(list.entries(), std::vector<std::string>{"other.test"});
  EXPECT_FALSE(list.Contains("example.org"));
}

class DomainListStoreTest : public ::testing::Test {
 protected:
  reg::Key ListKey() {
    auto key = reg::Key::Create(reg::Hive::kCurrentUser, kListKey, reg::Access::kAll);
    EXPECT_TRUE(key.ok());
    return *key;
  }
  std::vector<std::string> StoredNames() {
    std::vector<std::string> names;
    reg::Key key = ListKey();
    for (std::uint32_t i = 0;; ++i) {
      auto value = key.EnumValue(i);
      if (!value) break;
      names.push_back(value->name);
    }
    return names;
  }

  testing_support::Sandbox sandbox_;
};

TEST_F(DomainListStoreTest, MissingKeyLoadsEmptyAndSaveCreatesIt) {
  CDomainList list(kListKey, "Allowed");
  list.Append("stale.test");
  list.Load();
  EXPECT_TRUE(list.entries().empty());

  list.Append("a.test");
  list.Append("a.test");  // duplicates are kept
  list.Save();
  CDomainList reread(kListKey, "Allowed");
  reread.Load();
  EXPECT_EQ(reread.entries(), (std::vector<std::string>{"a.test", "a.test"}));
  auto stored = ListKey().QueryValue("Allowed1");
  ASSERT_TRUE(stored.ok());
  EXPECT_EQ(stored->type, reg::ValueType::kString);
  EXPECT_EQ(stored->data, (std::vector<std::uint8_t>{'a', '.', 't', 'e', 's', 't', 0}));
}

TEST_F(DomainListStoreTest, ReadingStopsAtTheFirstGapOrValueThatIsNotText) {
  struct Case {
    const char* name;
    reg::Value second;  // stored as Allowed2, between good Allowed1 and Allowed3
    std::vector<std::string> loaded;
  };
  const std::vector<std::uint8_t> unterminated = {'b', '.', 't'};
  const Case cases[] = {
      {"expand string counts", {reg::ValueType::kExpandString, {'b', 0}}, {"one", "b", "three"}},
      {"dword ends it", {reg::ValueType::kDword, {1, 0, 0, 0}}, {"one"}},
      {"binary ends it", {reg::ValueType::kBinary, {'b', 0}}, {"one"}},
      {"unterminated text ends it", {reg::ValueType::kString, unterminated}, {"one"}},
      {"empty text is an entry", {reg::ValueType::kString, {0}}, {"one", "", "three"}},
  };
  for (const Case& c : cases) {
    reg::Key key = ListKey();
    ASSERT_TRUE(key.WriteString("Allowed1", "one").ok());
    ASSERT_TRUE(key.SetValue("Allowed2", c.second.type, c.second.data).ok());
    ASSERT_TRUE(key.WriteString("Allowed3", "three").ok());
    CDomainList list(kListKey, "Allowed");
    list.Load();
    EXPECT_EQ(list.entries(), c.loaded) << c.name;
  }

  // A missing number ends the list, and a save stops deleting there too: Allowed3 stays behind.
  reg::Key key = ListKey();
  ASSERT_TRUE(key.DeleteValue("Allowed2").ok());
  CDomainList list(kListKey, "Allowed");
  list.Load();
  EXPECT_EQ(list.entries(), std::vector<std::string>{"one"});
  list.Save();
  EXPECT_EQ(*ListKey().ReadString("Allowed3"), "three");
}

// Lists are read in one pass over the key, so the numbers are matched the way a lookup by name
// matches them: any case, written without leading zeros, however large.
TEST_F(DomainListStoreTest, NumbersAreFoundAsTheirNamesWouldBe) {
  reg::Key key = ListKey();
  ASSERT_TRUE(key.WriteString("allowed2", "two").ok());
  ASSERT_TRUE(key.WriteString("Allowed02", "not two").ok());
  ASSERT_TRUE(key.WriteString("Allowed999999999", "far away").ok());
  ASSERT_TRUE(key.WriteString("Allowed99999999999999999999", "too long a number").ok());
  ASSERT_TRUE(key.WriteString("ALLOWED1", "one").ok());
  ASSERT_TRUE(key.WriteString("Allowed", "no number").ok());
  CDomainList list(kListKey, "Allowed");
  list.Load();
  EXPECT_EQ(list.entries(), (std::vector<std::string>{"one", "two"}));

  // A save changes only what differs, under the names as first written, and deletes from the
  // end of the list on up to the first gap.
  ASSERT_TRUE(key.WriteString("Allowed3", "three").ok());
  const std::vector<std::uint8_t> expandable = {'o', 'n', 'e', 0};
  ASSERT_TRUE(key.SetValue("Allowed1", reg::ValueType::kExpandString, expandable).ok());
  list.RemoveMatching("two");
  list.Append("second");
  list.Save();
  EXPECT_EQ(StoredNames(),
            (std::vector<std::string>{"allowed2", "Allowed02", "Allowed999999999",
                                      "Allowed99999999999999999999", "ALLOWED1", "Allowed"}));
  EXPECT_EQ(ListKey().QueryValue("Allowed1")->type, reg::ValueType::kString);
  EXPECT_EQ(*ListKey().ReadString("Allowed2"), "second");
}

TEST_F(DomainListStoreTest, ShorterSaveDeletesWhatTheLongerListLeft) {
  reg::Key key = ListKey();
  ASSERT_TRUE(key.WriteString("Unrelated", "kept").ok());
  for (int i = 1; i <= 5; ++i) {
    ASSERT_TRUE(key.WriteString("Allowed" + std::to_string(i), "site" + std::to_string(i)).ok());
  }
  CDomainList list(kListKey, "Allowed");
  list.Load();
  ASSERT_EQ(list.entries().size(), 5u);
  list.RemoveMatching("site4");
  list.RemoveMatching("site5");
  list.Save();

  EXPECT_EQ(StoredNames(),
            (std::vector<std::string>{"Unrelated", "Allowed1", "Allowed2", "Allowed3"}));
  CDomainList reread(kListKey, "Allowed");
  reread.Load();
  EXPECT_EQ(reread.entries(), (std::vector<std::string>{"site1", "site2", "site3"}));
}

}  // namespace
