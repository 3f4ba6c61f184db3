/*
 * Checks how a query is split into words, and what the word buttons and the highlighting make of
 * those words. The splitting and button rules are tables run in a loop, so a new case is one more
 * row, and the failure message shows the row's input.
 */
#include "search/search_word.h"

#include <gtest/gtest.h>

#include "search/word_buttons.h"

namespace {

using Words = std::vector<std::string>;

// A closing quote ends its word even with no space after it, so "a"b gives a and b.
TEST(SearchWord, QuotesSpacesAndEnds) {
  const struct {
    std::string text;
    Words words;
  } cases[] = {
      {"\"new york\" pizza", {"new york", "pizza"}},
      {"a \"\" b", {"a", "b"}},
      {"   ", {}},
      {"", {}},
      {"  two   words ", {"two", "words"}},
      {"a \"b c", {"a", "b c"}},  // unclosed: the rest is one word
      {"a \"b \"c d", {"a", "b ", "c", "d"}},
      {"a \"", {"a"}},  // a quote as the last character ends the words
      {"a \"\"", {"a"}},
      {"\"\"x", {"x"}},
      {"\"a\"b", {"a", "b"}},
      {"it\"s ok\"", {"it\"s", "ok\""}},      // quotes inside an unquoted word belong to it
      {"tab\tis part", {"tab\tis", "part"}},  // a tab separates nothing
      {"\ttab\t \t", {"\ttab\t", "\t"}},
  };
  for (const auto& c : cases) {
    // The brackets make leading and trailing spaces visible in a failure message.
    EXPECT_EQ(SearchWords(c.text), c.words) << '[' << c.text << ']';
  }
}

TEST(PlanWordButtons, ButtonsAndHighlightFollowTheWords) {
  const struct {
    const char* value;
    bool show_words, show_highlight;
    Words words;
    // Identifiers count up from 11000, so this is 10999 plus the number of planned words: 11001
    // for two, 10999 for none.
    std::int32_t last_id;
    // In these rows `enabled` follows the value, not the buttons: "a b" with show_words off plans
    // no words yet stays enabled. `visible` needs show_highlight and a word in the value.
    bool enabled, visible;
  } cases[] = {
      {"\"new york\" pizza", true, true, {"new york", "pizza"}, 11001, true, true},
      {"a b", false, true, {}, 10999, true, true},
      {"a", true, false, {"a"}, 11000, true, false},
      {"  ", true, true, {}, 10999, false, false},
      {"cats\tdogs", true, true, {"cats\tdogs"}, 11000, true, true},  // one button, tab and all
  };
  for (const auto& c : cases) {
    const WordButtonPlan plan = PlanWordButtons(c.value, c.show_words, c.show_highlight);
    EXPECT_EQ(plan.words, c.words) << c.value;
    EXPECT_EQ(plan.lastWordButtonId, c.last_id) << c.value;
    EXPECT_EQ(plan.highlightEnabled, c.enabled) << c.value;
    EXPECT_EQ(plan.highlightVisible, c.visible) << c.value;
  }
}

TEST(PlanWordButtons, ButtonsStopBeforeTheAddressMenuIdentifiers) {
  std::string value;
  // 1200 words exceed the limit: identifiers 11000 to 11999 make 1000 buttons, and w999 is the
  // thousandth word because counting starts at w0.
  for (int i = 0; i < 1200; ++i) value += "w" + std::to_string(i) + " ";
  const WordButtonPlan plan = PlanWordButtons(value, true, true);
  EXPECT_EQ(plan.words.size(), kMaxWordButtons);
  EXPECT_EQ(plan.lastWordButtonId, 11999);
  EXPECT_EQ(plan.words.back(), "w999");
}

TEST(HighlightColourAt, FiveColoursInTurn) {
  // Seven entries for five colours, so that indexes 5 and 6 check the return to the start.
  const Words expected = {"aqua",   "chartreuse", "yellow",    "lightpink",
                          "violet", "aqua",       "chartreuse"};
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(HighlightColourAt(i), expected[i]) << i;
}

TEST(DecideHighlight, SourceAndPressedState) {
  EXPECT_EQ(DecideHighlight(HighlightSource::kButton, true), HighlightAction::kHighlight);
  EXPECT_EQ(DecideHighlight(HighlightSource::kButton, false), HighlightAction::kRemove);
  // For kOther the same flag gives the opposite action: pressed removes, not pressed highlights.
  EXPECT_EQ(DecideHighlight(HighlightSource::kOther, true), HighlightAction::kRemove);
  EXPECT_EQ(DecideHighlight(HighlightSource::kOther, false), HighlightAction::kHighlight);
}

}  // namespace
