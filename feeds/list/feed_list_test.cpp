/*
 * Exercises the feed list on files in a sandbox: which contents load, what Save writes, how
 * look-ups match and when Modify writes. The LoadCase rows drive one parameterised test that puts
 * kEarlier in the list before loading, so a row expecting kEarlier proves the load left the
 * entries alone, and a row expecting no entries proves it cleared them. Tests of saving check the
 * result through a second CFeedList, a fresh load or the file's raw text, because the entries in
 * memory alone would not show what was written.
 */
#include "feeds/list/feed_list.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "feeds/list/brand_feed_merge.h"
#include "feeds/list/feed_list_entry_printer.h"
#include "feeds/list/file_mutex_name.h"
#include "platform/fs/file_system.h"
#include "platform/sync/named_event.h"
#include "testing/sandbox.h"

namespace {

// A list entry as the file format holds it: the four fields in order.
std::string EntryXml(const std::string& url, const std::string& name, const std::string& minutes,
                     const std::string& disabled) {
  // The arguments go in unescaped, so callers pass XML text: kGood spells its ampersand as an
  // entity to get the name "A & B". It also lets a case use values that AppendEntry would not
  // write, such as "TRUE".
  return "<Entry><Url>" + url + "</Url><Name>" + name + "</Name><TimeToLive>" + minutes +
         "</TimeToLive><Disabled>" + disabled + "</Disabled></Entry>";
}

// The default of 30 minutes matches CFeedListEntry's own, and Image stays empty, as it does after
// a load.
CFeedListEntry Entry(std::string url, std::string name, int minutes = 30, bool disabled = false) {
  CFeedListEntry entry;
  entry.Url = std::move(url);
  entry.Name = std::move(name);
  entry.TimeToLive = minutes;
  entry.Disabled = disabled;
  return entry;
}

// What a list held before a load, to show which loads leave it alone.
const CFeedListEntry kEarlier = Entry("http://earlier.example/", "Earlier", 5, true);

std::unique_ptr<CFeedList> MakeList(const std::string& path) {
  auto list = CFeedList::Create(path);
  EXPECT_TRUE(list.ok());
  // GoogleTest's ASSERT macros need a function returning void, so a failure is recorded with
  // EXPECT and answered with null, for the caller to check.
  return list.ok() ? std::move(*list) : nullptr;
}

// The entries are what the list must hold after the load, not just what the file contains: where
// the load does not touch the list, they are kEarlier.
struct LoadCase {
  // Becomes part of the test's name, so it must be unique and hold letters, digits or underscores,
  // without spaces.
  const char* label;
  std::optional<std::string> content;  // nullopt: no file at all
  FeedListLoad result;
  std::vector<CFeedListEntry> entries;
};

class FeedListLoadTest : public testing::TestWithParam<LoadCase> {};

TEST_P(FeedListLoadTest, ReadsTheFileAsTheFormatSays) {
  testing_support::Sandbox sandbox;
  const std::string path = sandbox.Path("feedlist.xml");
  // No file and an empty file are different cases: nullopt writes nothing, while an empty string
  // creates a file of zero bytes.
  if (GetParam().content) testing_support::WriteFile(path, *GetParam().content);
  auto list = MakeList(path);
  ASSERT_TRUE(list);
  list->entries() = {kEarlier};
  EXPECT_EQ(list->Load(), GetParam().result);
  EXPECT_EQ(list->entries(), GetParam().entries);
}

const std::string kGood = EntryXml("http://a.example/rss", "A &amp; B", "60", "false");
const std::string kSecond = EntryXml("http://b.example/rss", "B", "15", "true");

// Objects at namespace scope in one file are initialised in the order they are defined, so
// kEarlier, kGood and kSecond must stay above this table, which copies them. In
// FieldsInAnotherOrder the broken Entry stands between kGood and kSecond, and the expected list
// holds kGood's entry alone: the read keeps what came before the break and does not resume after
// it.
const LoadCase kLoadCases[] = {
    {"TwoEntries",
     "<FeedList>" + kGood + kSecond + "</FeedList>",
     FeedListLoad::kSuccess,
     {Entry("http://a.example/rss", "A & B", 60), Entry("http://b.example/rss", "B", 15, true)}},
    {"IndentedWithDeclaration",
     "<?xml version=\"1.0\"?>\n<FeedList>\n  <Entry>\n    <Url>http://a.example/</Url>\n"
     "    <Name>A</Name>\n    <TimeToLive>7</TimeToLive>\n"
     "    <Disabled>false</Disabled>\n  </Entry>\n</FeedList>\n",
     FeedListLoad::kSuccess,
     {Entry("http://a.example/", "A", 7)}},
    {"EmptyRoot", "<FeedList/>", FeedListLoad::kSuccess, {}},
    {"SameUrlTwice",
     "<FeedList>" + EntryXml("http://a.example/", "One", "1", "false") +
         EntryXml("http://a.example/", "Two", "2", "false") + "</FeedList>",
     FeedListLoad::kSuccess,
     {Entry("http://a.example/", "One", 1), Entry("http://a.example/", "Two", 2)}},
    {"MinutesNotANumber",
     "<FeedList>" + EntryXml("u", "n", "soon", "false") + "</FeedList>",
     FeedListLoad::kSuccess,
     {Entry("u", "n", 30)}},
    {"MinutesFollowedByLetters",
     "<FeedList>" + EntryXml("u", "n", "15min", "false") + "</FeedList>",
     FeedListLoad::kSuccess,
     {Entry("u", "n", 15)}},
    {"MinutesBeyond32Bits",
     "<FeedList>" + EntryXml("u", "n", "99999999999", "false") + "</FeedList>",
     FeedListLoad::kSuccess,
     {Entry("u", "n", 30)}},
    {"FieldsInAnotherOrder",
     "<FeedList>" + kGood +
         "<Entry><Name>n</Name><Url>u</Url><TimeToLive>1</TimeToLive>"
         "<Disabled>false</Disabled></Entry>" +
         kSecond + "</FeedList>",
     FeedListLoad::kFailed,
     {Entry("http://a.example/rss", "A & B", 60)}},
    {"DisabledInCapitals",
     "<FeedList>" + kGood + EntryXml("u", "n", "1", "TRUE") + "</FeedList>",
     FeedListLoad::kFailed,
     {Entry("http://a.example/rss", "A & B", 60)}},
    {"DisabledAsDigit",
     "<FeedList>" + EntryXml("u", "n", "1", "1") + "</FeedList>",
     FeedListLoad::kFailed,
     {}},
    {"ThreeFields",
     "<FeedList><Entry><Url>u</Url><Name>n</Name><TimeToLive>1</TimeToLive></Entry></FeedList>",
     FeedListLoad::kFailed,
     {}},
    {"OtherRoot", "<feedlist>" + kGood + "</feedlist>", FeedListLoad::kFailed, {kEarlier}},
    {"NotWellFormed", "<FeedList>" + kGood, FeedListLoad::kAborted, {kEarlier}},
    {"EmptyFile", "", FeedListLoad::kAborted, {kEarlier}},
    {"DocumentTypeWithEntity",
     "<!DOCTYPE FeedList [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><FeedList><Entry><Url>&x;"
     "</Url><Name>n</Name><TimeToLive>1</TimeToLive><Disabled>false</Disabled></Entry></FeedList>",
     FeedListLoad::kSuccess,
     {Entry("", "n", 1)}},
    {"NoFile", std::nullopt, FeedListLoad::kAborted, {kEarlier}},
};

INSTANTIATE_TEST_SUITE_P(Files, FeedListLoadTest, testing::ValuesIn(kLoadCases),
                         [](const auto& test_info) { return std::string(test_info.param.label); });

TEST(FeedListTest, SaveWritesEveryEntryAndLoadsThemBackWithoutTheImage) {
  testing_support::Sandbox sandbox;
  const std::string path = sandbox.Path("feedlist.xml");
  auto list = MakeList(path);
  ASSERT_TRUE(list);
  // Covers what a round trip could damage: characters XML has to escape, a two-byte UTF-8 letter
  // and negative minutes. The second entry adds an empty name, zero minutes and a repeated Url.
  CFeedListEntry branded =
      Entry("http://a.example/?x=1&y=<2>", "Nachrichten \xC3\xBC & \"more\"", -5, true);
  branded.Image = "ticker.png";
  list->entries() = {branded, Entry("http://a.example/?x=1&y=<2>", "", 0)};
  ASSERT_TRUE(list->Save().ok());

  auto again = MakeList(path);
  ASSERT_EQ(again->Load(), FeedListLoad::kSuccess);
  // Image is not saved, so the expected copy drops it before the comparison.
  branded.Image.clear();
  EXPECT_EQ(again->entries(),
            (std::vector<CFeedListEntry>{branded, Entry("http://a.example/?x=1&y=<2>", "", 0)}));
  // Searches the raw text, because a reader that skips unknown content would give equal entries
  // even if the image had been written.
  EXPECT_EQ(testing_support::ReadFile(path).find("Image"), std::string::npos);
  EXPECT_EQ(testing_support::ReadFile(path).find("ticker.png"), std::string::npos);
}

TEST(FeedListTest, SavingAnEmptyListWritesAnEmptyRootThatLoads) {
  testing_support::Sandbox sandbox;
  const std::string path = sandbox.Path("feedlist.xml");
  auto list = MakeList(path);
  ASSERT_TRUE(list->Save().ok());
  EXPECT_NE(testing_support::ReadFile(path).find("<FeedList/>"), std::string::npos);
  // The list was already empty, so an entry is put in first; the empty result can then come only
  // from the load.
  list->entries() = {kEarlier};
  EXPECT_EQ(list->Load(), FeedListLoad::kSuccess);
  EXPECT_TRUE(list->entries().empty());
}

TEST(FeedListTest, SaveIntoAMissingFolderFailsAndWritesNothing) {
  testing_support::Sandbox sandbox;
  auto list = MakeList(sandbox.Path("no/such/folder/feedlist.xml"));
  list->entries() = {kEarlier};
  // The mutex name is made from the path's text, so Create succeeds without the folder and the
  // failure first shows in Save.
  EXPECT_EQ(list->Save().code(), platform::kErrorPathNotFound);
}

TEST(FeedListTest, LookUpsCompareExactly) {
  testing_support::Sandbox sandbox;
  auto list = MakeList(sandbox.Path("feedlist.xml"));
  // Both entries share a Name, so the replacement can show that only the first match is
  // overwritten.
  list->entries() = {Entry("http://a.example/", "Same", 1), Entry("http://b.example/", "Same", 2)};
  EXPECT_TRUE(list->ContainsUrl("http://a.example/"));
  EXPECT_FALSE(list->ContainsUrl("HTTP://a.example/"));
  // URLs are not normalised: a different case in the scheme or a missing final slash makes another
  // URL.
  EXPECT_FALSE(list->ContainsUrl("http://a.example"));

  CFeedListEntry replacement = Entry("http://c.example/", "Same", 9, true);
  // ReplaceByName assigns the whole struct, so Image is carried over in memory although Save
  // leaves it out.
  replacement.Image = "c.png";
  EXPECT_TRUE(list->ReplaceByName(replacement));
  EXPECT_EQ(list->entries(),
            (std::vector<CFeedListEntry>{replacement, Entry("http://b.example/", "Same", 2)}));
  const auto before = list->entries();
  EXPECT_FALSE(list->ReplaceByName(Entry("http://d.example/", "same")));
  EXPECT_EQ(list->entries(), before);
}

TEST(FeedListTest, MutexNameUsesForwardSlashes) {
  EXPECT_EQ(FileMutexName("C:\\Data\\feedlist.xml"), "ZeltToolbar_C:/Data/feedlist.xml");
  EXPECT_EQ(FileMutexName("/home/u/feedlist.xml"), "ZeltToolbar_/home/u/feedlist.xml");
}

TEST(FeedListTest, WithoutItsMutexTheListCannotBeHadAndTheMergeSkips) {
  testing_support::Sandbox sandbox;
  const std::string path = sandbox.Path("feedlist.xml");
  // The name taken by an object of another kind.
  auto event = platform::sync::NamedEvent::Create(FileMutexName(path));
  // The event must live to the end of the test: while it occupies the name, no mutex can be
  // created under it, and the merge on the same path must leave no file behind.
  ASSERT_TRUE(event.ok());
  EXPECT_FALSE(CFeedList::Create(path).ok());
  MergeBrandFeeds(path, {BrandFeed{"http://news.example/rss", "News"}});
  EXPECT_FALSE(platform::fs::Exists(path));
}

TEST(FeedListTest, ModifySavesOnlyAChangeAndLeavesADamagedFileAlone) {
  testing_support::Sandbox sandbox;
  const std::string path = sandbox.Path("feedlist.xml");
  auto list = MakeList(path);
  // Counts the runs of the change, to tell a Modify that refused the file from one that ran the
  // change and then failed.
  int calls = 0;
  auto append = [&](std::vector<CFeedListEntry>& entries) {
    ++calls;
    entries.push_back(kEarlier);
    return true;
  };
  ASSERT_TRUE(list->Modify(append).ok());  // no file yet: an empty list
  // This call replaces the entry in memory with the one from the file and then appends, giving 1 +
  // 1 = 2. A load that added to the old entries would give 3.
  ASSERT_TRUE(list->Modify(append).ok());
  auto reader = MakeList(path);
  ASSERT_EQ(reader->Load(), FeedListLoad::kSuccess);
  EXPECT_EQ(reader->entries(), (std::vector<CFeedListEntry>{kEarlier, kEarlier}));

  const std::string saved = testing_support::ReadFile(path);
  EXPECT_TRUE(list->Modify([](std::vector<CFeedListEntry>&) { return false; }).ok());
  EXPECT_EQ(testing_support::ReadFile(path), saved);

  // A well-formed list too large to read is as much the user's as a damaged one.
  std::string too_large = saved;
  // XML allows comments after the root, so the text stays well-formed. Each round adds 1,048,576
  // spaces and 7 delimiter characters; fifteen rounds stay below the 16,777,216 limit, and the
  // sixteenth passes it.
  while (too_large.size() <= CFeedList::kMaxFileBytes) {
    too_large += "<!--" + std::string(1 << 20, ' ') + "-->";
  }
  // One file for each way to be refused: an Entry lacking fields (kFailed), text cut off after 60
  // bytes (kAborted as malformed) and the oversized list (kAborted by its size).
  for (const std::string& damaged :
       {std::string("<FeedList><Entry><Url>u</Url></Entry></FeedList>"), saved.substr(0, 60),
        too_large}) {
    testing_support::WriteFile(path, damaged);
    calls = 0;
    EXPECT_EQ(list->Modify(append).code(), platform::kErrorInvalidData);
    EXPECT_EQ(calls, 0);
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both strings on failure, more than
    // 16 MiB each for the large case.
    EXPECT_TRUE(testing_support::ReadFile(path) == damaged) << damaged.substr(0, 80);
  }
}

}  // namespace
