/*
 * Tests history lists and last values through fields built from one engine description over one
 * shared store. Window makes a field and loads its list, and Search sends a typed value through
 * RunSearch. Stored and Store go to the registry directly, so a test can compare what was written
 * with what the field holds in memory. Making another window shows what a later load would see.
 */
#include "search/search_history.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "config/options.h"
#include "platform/registry/registry.h"
#include "search/fake_search_field.h"
#include "search/run_search.h"
#include "testing/sandbox.h"

namespace reg = platform::registry;

namespace {

std::string Stored(const std::string& key_path, const std::string& name) {
  auto key = reg::Key::Open(reg::Hive::kCurrentUser, key_path, reg::Access::kQueryValue);
  // Two markers tell a missing key from a missing or unreadable value;
  // NothingIsWrittenWhileHistoryIsOff depends on the difference.
  if (!key.ok()) return "<no key>";
  auto text = key->ReadString(name);
  return text.ok() ? *text : "<none>";
}

void Store(const std::string& key_path, const std::vector<std::string>& entries) {
  auto key = reg::Key::Create(reg::Hive::kCurrentUser, key_path, reg::Access::kAll);
  ASSERT_TRUE(key.ok());
  // Numbering starts at 1, as in SearchHistoryList::Write. Higher numbers already in the key are
  // left alone.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    ASSERT_TRUE(key->WriteString("SearchHist" + std::to_string(i + 1), entries[i]).ok());
  }
}

class SearchHistoryTest : public ::testing::Test {
 protected:
  SearchHistoryTest() {
    engine_.id = "web";
    engine_.url = "http://s/?q=%s";
    // `required` stays false, which lets a test search with an empty value.
    SearchFieldSpec terms;
    terms.name = "terms";
    terms.urlsubstitute = "%s";
    terms.persistlast = true;
    terms.historysize = 3;
    engine_.fields = {terms};
  }

  // One toolbar window's field; several may share the store at once.
  std::unique_ptr<FakeSearchField> Window() {
    // The query reads keep_ at each call, so a test can switch history off after the field exists.
    // The spec is copied at construction, so a test has to change historysize before calling
    // Window.
    auto field = std::make_unique<FakeSearchField>(engine_, 0, "", [this] { return keep_; });
    field->LoadHistory();
    return field;
  }

  void Search(FakeSearchField& field, const std::string& typed) {
    field.SetValue(typed);
    CSearchField* fields[] = {&field};
    ASSERT_TRUE(RunSearch(&engine_, fields, [](const std::string&) {}));
  }

  std::string Key() const { return FieldHistoryKeyPath("web", "terms"); }

  // Declared first, so it is set up before the other members and torn down after them.
  testing_support::Sandbox sandbox_;
  SearchEngine engine_;
  bool keep_ = true;
};

TEST_F(SearchHistoryTest, KeyPathsBelowTheOptionsRoot) {
  EXPECT_EQ(HistoryKeyPath(), OptionsKeyPath("History"));
  EXPECT_EQ(Key(), OptionsKeyPath("History") + "\\web-terms");
  EXPECT_EQ(Window()->HistoryKey(), Key());
}

TEST_F(SearchHistoryTest, LastValueIsWrittenOnlyWhenKeptAndPresent) {
  auto window = Window();
  EXPECT_EQ(window->LoadLastValue(), "");

  Search(*window, "first");
  EXPECT_EQ(Window()->LoadLastValue(), "first");

  keep_ = false;
  Search(*window, "second");
  EXPECT_EQ(Window()->LoadLastValue(), "first");
  // The list is checked as well as the last value, since the option has to hold back both writes.
  EXPECT_EQ(Stored(Key(), "SearchHist1"), "first");

  keep_ = true;
  CSearchField* fields[] = {window.get()};
  // keep_ is on again, so only the missing value can stop the write.
  window->SetValue("");
  (void)BuildSearchAddress(engine_, fields);  // not required, so it searches with no value
  EXPECT_EQ(Window()->LoadLastValue(), "first");
}

TEST_F(SearchHistoryTest, MostRecentFirstWithoutDuplicates) {
  auto window = Window();
  // Another window wrote three entries after this one loaded its (empty) list.
  Store(Key(), {"p", "q", "r"});
  // The first search leaves {a}, writes SearchHist1 and deletes the other window's 2 and 3. The
  // next two give {b, a} and then {a, b}, the older a being erased before the new one goes on top.
  for (const char* typed : {"a", "b", "a"}) Search(*window, typed);
  EXPECT_EQ(window->history().entries(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Stored(Key(), "SearchHist1"), "a");
  EXPECT_EQ(Stored(Key(), "SearchHist2"), "b");
  EXPECT_EQ(Stored(Key(), "SearchHist3"), "<none>");
  // A second window sees the list when its field is made.
  EXPECT_EQ(Window()->history().entries(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(SearchHistoryTest, DeletionStopsAtTheHistorySize) {
  engine_.fields[0].historysize = 2;
  auto window = Window();
  Store(Key(), {"p", "q", "r"});
  // One entry is written, so deletion starts at 2, which is within the size.
  Search(*window, "a");
  EXPECT_EQ(Stored(Key(), "SearchHist1"), "a");
  EXPECT_EQ(Stored(Key(), "SearchHist2"), "<none>");
  EXPECT_EQ(Stored(Key(), "SearchHist3"), "r");  // beyond the size: no window loads it
}

TEST_F(SearchHistoryTest, ChosenEntryMovesToTheTop) {
  Store(Key(), {"a", "b", "c"});
  auto window = Window();
  window->history().Choose(2);  // picked from the drop-down
  // The field answers Value from the chosen entry, so the search below needs no typed text.
  EXPECT_EQ(window->Value(), "c");
  CSearchField* fields[] = {window.get()};
  ASSERT_TRUE(RunSearch(&engine_, fields, [](const std::string&) {}));
  EXPECT_EQ(window->history().entries(), (std::vector<std::string>{"c", "a", "b"}));
  // The choice moves with the entry from index 2 to 0.
  EXPECT_EQ(window->history().chosen(), 0u);
  EXPECT_EQ(Stored(Key(), "SearchHist1"), "c");
  EXPECT_EQ(Stored(Key(), "SearchHist2"), "a");
  EXPECT_EQ(Stored(Key(), "SearchHist3"), "b");
  EXPECT_EQ(Stored(Key(), "LastValue"), "c");
}

TEST_F(SearchHistoryTest, LoadingKeepsToTheSizeAndTheListMayOutgrowIt) {
  engine_.fields[0].historysize = 5;
  Store(Key(), {"1", "2", "3", "4", "5", "6", "7", "8"});
  auto window = Window();
  EXPECT_EQ(window->history().entries().size(), 5u);
  // The list becomes {new, 1, 2, 3, 4, 5}. Its six entries overwrite numbers 1 to 6, while 7 and 8
  // lie above the size of 5 and so are not deleted.
  Search(*window, "new");
  EXPECT_EQ(window->history().entries().size(), 6u);
  EXPECT_EQ(Stored(Key(), "SearchHist1"), "new");
  EXPECT_EQ(Stored(Key(), "SearchHist6"), "5");
  EXPECT_EQ(Stored(Key(), "SearchHist7"), "7");
  EXPECT_EQ(Stored(Key(), "SearchHist8"), "8");
}

TEST_F(SearchHistoryTest, LoadingSkipsMissingNumbersAndIgnoresTheOption) {
  auto key = reg::Key::Create(reg::Hive::kCurrentUser, Key(), reg::Access::kAll);
  ASSERT_TRUE(key.ok());
  ASSERT_TRUE(key->WriteString("SearchHist1", "one").ok());
  ASSERT_TRUE(key->WriteString("SearchHist3", "three").ok());
  ASSERT_TRUE(key->WriteDword("SearchHist2", 2).ok());  // not text: skipped
  // Load doesn't consult the option, so both text entries still arrive with it off.
  keep_ = false;
  EXPECT_EQ(Window()->history().entries(), (std::vector<std::string>{"one", "three"}));
}

TEST_F(SearchHistoryTest, NothingIsWrittenWhileHistoryIsOff) {
  keep_ = false;
  auto window = Window();
  Search(*window, "secret");
  // The key itself must be missing, not just the value: loading opens it without creating it, and
  // the search must not create it either.
  EXPECT_EQ(Stored(Key(), "SearchHist1"), "<no key>");
  EXPECT_EQ(window->history().entries().size(), 0u);
}

TEST_F(SearchHistoryTest, ClearDeletesEveryFieldsKeyButNothingElse) {
  Store(Key(), {"a"});
  Store(FieldHistoryKeyPath("images", "terms"), {"b"});
  WriteLastValue(FieldHistoryKeyPath("news", "region"), "uk");
  // This key sits beside History under the same root, to show that the tree deletion reaches no
  // further than History.
  auto options =
      reg::Key::Create(reg::Hive::kCurrentUser, OptionsKeyPath("Options"), reg::Access::kAll);
  ASSERT_TRUE(options.ok());
  ASSERT_TRUE(options->WriteString("MyZip", "12345").ok());

  auto window = Window();
  // Without a loaded entry, the check for an empty list below would prove nothing.
  ASSERT_EQ(window->history().entries().size(), 1u);
  CSearchField* fields[] = {window.get()};
  int refreshes = 0;
  ClearSearchHistory(fields, [&] { ++refreshes; });

  // Comparing the code keeps a key that exists but can't be opened from passing as deleted.
  EXPECT_EQ(reg::Key::Open(reg::Hive::kCurrentUser, HistoryKeyPath(), reg::Access::kRead).code(),
            platform::kErrorFileNotFound);
  EXPECT_TRUE(window->history().entries().empty());
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(Stored(OptionsKeyPath("Options"), "MyZip"), "12345");
  // Clearing again, with nothing stored, is harmless.
  ClearSearchHistory(fields, nullptr);
  EXPECT_EQ(Window()->history().entries().size(), 0u);
}

}  // namespace
