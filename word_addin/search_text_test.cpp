/*
 * Pins the output of PrepareSearchText by exact strings, from short selections to the cut at the
 * limit. Expected values follow two encodings with the marks dropped in between: "&" becomes
 * "%26", then "%2526".
 */
#include "word_addin/search_text.h"

#include <string>

#include <gtest/gtest.h>

#include "resources/glimmetword/strings.h"
#include "search/encoder/query_encoder.h"

namespace {

struct Case {
  const char* name;
  std::string selection;
  std::string appended;
};

TEST(SearchText, SelectionsBecomeTwiceEncodedWordsWithoutTheMarks) {
  // The mark strings are split because "\x01b" would read the "b" as another hex digit. In the
  // literal case the first encoding gives "%2501x%2507y%25ff%25FF"; matching is case-sensitive, so
  // "%25FF" stays and turns into "%2525FF".
  const Case cases[] = {
      {"two words", "two words", "two%2Bwords"},
      {"table cell end mark", "cell\a", "cell"},
      {"marks 1, 2 and 3 inside",
       "a\x01"
       "b\x02"
       "c\x03"
       "d",
       "abcd"},
      {"paragraph end", "line\r", "line%2B"},
      {"literal texts of the marks", "%01x%07y%ff%FF", "xy%2525FF"},
      {"other punctuation", "a&b=c", "a%2526b%253Dc"},
      {"UTF-8 letters byte by byte", "\xC3\xA9t\xC3\xA9", "%25C3%25A9t%25C3%25A9"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PrepareSearchText(c.selection), c.appended) << c.name;
  }
}

TEST(SearchText, TheRedirectsDecodingGivesBackTheOnceEncodedWords) {
  EXPECT_EQ(DecodeQueryValue(PrepareSearchText("two words")), "two+words");
}

TEST(SearchText, LongSelectionsAreCutToExactlyTheLimit) {
  // A page of letters: each stays one character, so the cut falls after 1000 of them.
  const std::string pages(5000, 'w');
  EXPECT_EQ(PrepareSearchText(pages), std::string(kMaxSearchTextLength, 'w'));
  // A space becomes three characters ("+", then "%2B"); the cut may fall inside an escape.
  const std::string spaced(2000, ' ');
  // 2000 spaces encode to 6000 characters; the cut at 1000 keeps 333 whole escapes and a lone "%".
  const std::string appended = PrepareSearchText(spaced);
  EXPECT_EQ(appended.size(), kMaxSearchTextLength);
  EXPECT_EQ(appended.substr(0, 6), "%2B%2B");
  // 999 letters and "%2B" make 1002 characters, so just the "%" of the escape fits.
  EXPECT_EQ(PrepareSearchText(std::string(999, 'x') + " "), std::string(999, 'x') + "%");
}

TEST(SearchText, TheAddressIsTheBrandsSearchAddressWithTheWords) {
  const std::string base =
      resources::glimmetword::ResourceString(resources::glimmetword::kIdsSearchAddress);
  ASSERT_TRUE(base.starts_with("http://127.0.0.1:8631/adclick?")) << base;
  ASSERT_TRUE(base.ends_with("rawto=http://127.0.0.1:8631/glimmet/search?qkw=")) << base;
  EXPECT_EQ(SearchAddressFor("two words"), base + "two%2Bwords");
}

}  // namespace
