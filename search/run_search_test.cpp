#include "search/run_search.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "search/fake_search_field.h"

namespace {

SearchFieldSpec Spec(const std::string& name, const std::string& placeholder, bool required,
                     std::uint32_t flags = 0) {
  SearchFieldSpec spec;
  spec.name = name;
  spec.urlsubstitute = placeholder;
  spec.required = required;
  spec.flags = flags;
  return spec;
}

// An engine and one fake field per spec, with the given values.
struct Toolbar {
  Toolbar(std::string url, std::vector<SearchFieldSpec> specs, std::vector<std::string> values) {
    engine.id = "web";
    engine.url = std::move(url);
    engine.fields = std::move(specs);
    for (std::size_t i = 0; i < values.size(); ++i) {
      owned.push_back(std::make_unique<FakeSearchField>(engine, i, values[i]));
      fields.push_back(owned.back().get());
    }
  }
  FakeSearchField& field(std::size_t i) { return *owned[i]; }

  SearchEngine engine;
  std::vector<std::unique_ptr<FakeSearchField>> owned;
  std::vector<CSearchField*> fields;
};

TEST(RunSearch, FirstEmptyRequiredFieldTakesTheFocusAndNothingIsSearched) {
  Toolbar toolbar("http://s/?a=%a&b=%b&c=%c",
                  {Spec("a", "%a", false), Spec("b", "%b", true), Spec("c", "%c", true)},
                  {"x", "", ""});
  int navigations = 0;
  EXPECT_FALSE(
      RunSearch(&toolbar.engine, toolbar.fields, [&](const std::string&) { ++navigations; }));
  EXPECT_EQ(navigations, 0);
  EXPECT_EQ(toolbar.field(1).focus_taken, 1);
  EXPECT_EQ(toolbar.field(2).focus_taken, 0);
  // No field's memory is touched by a search that did not start.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(toolbar.field(i).searches, 0) << i;
  EXPECT_EQ(BuildSearchAddress(toolbar.engine, toolbar.fields).missingField, 1u);
}

TEST(RunSearch, FieldsReplaceInTurnOnTheWholeAddress) {
  // The first field is inserted as it is and carries the second field's placeholder, which the
  // second field then replaces too.
  Toolbar toolbar("http://s/?q=%q&w=%w&q2=%q",
                  {Spec("q", "%q", true, kFieldNoUrlEncode), Spec("w", "%w", false)},
                  {"x %w", "a b&c"});
  std::vector<std::string> opened;
  EXPECT_TRUE(RunSearch(&toolbar.engine, toolbar.fields,
                        [&](const std::string& address) { opened.push_back(address); }));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "http://s/?q=x a+b%26c&w=a+b%26c&q2=x a+b%26c");
  EXPECT_EQ(toolbar.field(0).searches, 1);
  EXPECT_EQ(toolbar.field(1).searches, 1);
}

TEST(RunSearch, NoEngineDoesNothing) {
  int navigations = 0;
  EXPECT_FALSE(RunSearch(nullptr, {}, [&](const std::string&) { ++navigations; }));
  EXPECT_EQ(navigations, 0);
}

TEST(FindPrimaryField, FirstPrimaryTextBoxThatWasMade) {
  SearchFieldSpec combo = Spec("c", "%c", false);
  combo.type = FieldType::Combobox;
  combo.primary = true;
  SearchFieldSpec plain = Spec("p", "%p", false);
  SearchFieldSpec primary = Spec("t", "%t", false);
  primary.primary = true;
  SearchFieldSpec second_primary = primary;
  second_primary.name = "t2";
  Toolbar toolbar("u", {combo, plain, primary, second_primary}, {"c", "p", "t", "t2"});
  EXPECT_EQ(FindPrimaryField(toolbar.engine, toolbar.fields), toolbar.fields[2]);

  // When the primary spec's field could not be made there is no primary field, even though a
  // later spec is primary too.
  std::vector<CSearchField*> without_it = {toolbar.fields[0], toolbar.fields[1], toolbar.fields[3]};
  EXPECT_EQ(FindPrimaryField(toolbar.engine, without_it), nullptr);
}

}  // namespace
