#include "search/substitute.h"

#include <gtest/gtest.h>

#include "search/placeholder.h"

namespace {

TEST(ReplacePlaceholder, LeftToRightWithoutOverlapOrRescan) {
  const struct {
    const char *address, *placeholder, *text, *expected;
  } cases[] = {
      {"q=%s&r=%s", "%s", "v", "q=v&r=v"},
      {"aaa", "aa", "X", "Xa"},
      {"%s", "%s", "%s%s", "%s%s"},  // inserted text is not scanned by the same replacement
      {"q=%S", "%s", "v", "q=%S"},
      {"q=%s", "", "v", "q=%s"},
      {"%s%s", "%s", "", ""},
      {"caf\xC3\xA9=%s", "%s", "\xC3\xA9", "caf\xC3\xA9=\xC3\xA9"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReplacePlaceholder(c.address, c.placeholder, c.text), c.expected)
        << c.address << " / " << c.placeholder;
  }
}

TEST(FillSearchFieldPlaceholder, InsertsThePrimaryValueAsItIs) {
  EXPECT_EQ(FillSearchFieldPlaceholder("http://h/?q=%TOOLBAR_SEARCH_FIELD%&x=1", "a b&c"),
            "http://h/?q=a b&c&x=1");
  EXPECT_EQ(FillSearchFieldPlaceholder("http://h/?q=%TOOLBAR_SEARCH_FIELD%", ""), "http://h/?q=");
}

TEST(SplitLastCommaFirst, CommaSpaceAndSingleWord) {
  const struct {
    const char *value, *first, *last;
  } cases[] = {
      {"Smith, John", "John", "Smith"},
      {"John Smith", "John", "Smith"},
      {"Smith", "", "Smith"},
      {"one two three", "one", "two three"},
      {"  Smith \t,  John  ", "John", "Smith"},
      {"a, b, c", "b, c", "a"},
      {"de la Cruz, Ana", "Ana", "de la Cruz"},
      {"tab\tsep", "", "tab\tsep"},  // only a space splits without a comma
      {"", "", ""},
      {" \t ", "", ""},
  };
  for (const auto& c : cases) {
    const NameParts parts = SplitLastCommaFirst(c.value);
    EXPECT_EQ(parts.first, c.first) << '"' << c.value << '"';
    EXPECT_EQ(parts.last, c.last) << '"' << c.value << '"';
  }
}

TEST(Substitute, FlagsDecideEncodingAndPlaceholders) {
  constexpr std::uint32_t kPlain = 0;
  const struct {
    std::uint32_t flags;
    const char* placeholder;
    const char* value;
    const char* address;
    const char* expected;
  } cases[] = {
      {kPlain, "%s", "a b&c", "q=%s&again=%s", "q=a+b%26c&again=a+b%26c"},
      {kFieldNoUrlEncode, "%s", "a b&c", "q=%s", "q=a b&c"},
      {kPlain, "%s", "", "q=%s", "q="},
      {kPlain, "", "v", "q=%s", "q=%s"},
      {kFieldLastCommaFirst, "%n", "last, first", "f=%n_first&l=%n_last&n=%n",
       "f=first&l=last&n=%n"},
      {kFieldLastCommaFirst, "%n", "first last", "f=%n_first&l=%n_last", "f=first&l=last"},
      {kFieldLastCommaFirst, "%n", "word", "f=%n_first&l=%n_last", "f=&l=word"},
      {kFieldLastCommaFirst, "%n", "one two three", "f=%n_first&l=%n_last", "f=one&l=two+three"},
      {kFieldLastCommaFirst, "%n", "", "f=%n_first&l=%n_last", "f=&l="},
      // nourlencode does not reach the name parts.
      {kFieldLastCommaFirst | kFieldNoUrlEncode, "%n", "O'Brien, Mary Ann", "f=%n_first&l=%n_last",
       "f=Mary+Ann&l=O%27Brien"},
      // With no placeholder the suffixes alone are not placeholders.
      {kFieldLastCommaFirst, "", "a b", "x_first_last", "x_first_last"},
  };
  for (const auto& c : cases) {
    SearchFieldSpec spec;
    spec.urlsubstitute = c.placeholder;
    spec.flags = c.flags;
    EXPECT_EQ(Substitute(spec, c.value, c.address), c.expected)
        << "flags " << c.flags << " value \"" << c.value << '"';
  }
}

}  // namespace
