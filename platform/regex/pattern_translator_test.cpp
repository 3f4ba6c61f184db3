/*
 * Checks the text, the group table and the offset map that TranslatePattern returns, without
 * running the engine on them. The tests go through MustTranslate, which records a refused pattern
 * as a failure and hands back an empty Translation. Expected patterns are compared as exact
 * strings, so a rewrite that means the same but is spelt differently also fails.
 */
#include "platform/regex/pattern_translator.h"

#include <string>

#include <gtest/gtest.h>

namespace platform::regex {
namespace {

Translation MustTranslate(std::string_view pattern, CharMode mode) {
  auto result = TranslatePattern(pattern, mode);
  if (auto* error = std::get_if<CompileError>(&result)) {
    ADD_FAILURE() << pattern << ": " << error->message;
    return {};
  }
  return std::get<Translation>(std::move(result));
}

struct TranslationCase {
  const char* pattern;
  CharMode mode;
  const char* expected;
};

// The rewrites that carry a difference between the two syntaxes.
TEST(PatternTranslator, SpellsOutWhatTheEngineWouldReadDifferently) {
  const TranslationCase cases[] = {
      {"a$", CharMode::kUtf8, R"(a\z)"},
      {"[]", CharMode::kUtf8, "(?:(?!))"},
      {"[^]", CharMode::kUtf8, R"([\x{0}-\x{d7ff}\x{e000}-\x{10ffff}])"},
      {"[^]", CharMode::kBytes, R"([\x{0}-\x{ff}])"},
      {".", CharMode::kBytes, R"([\x{0}-\x{9}\x{b}-\x{c}\x{e}-\x{ff}])"},
      {R"(\s)", CharMode::kBytes, R"([\x{9}-\x{d}\x{20}\x{a0}])"},
      {R"(\d\w)", CharMode::kUtf8, R"([0-9][0-9A-Z\x{5f}a-z])"},
      {R"(\1(a))", CharMode::kUtf8, R"(\g{1}(a))"},
      {R"(\k<n>(?<n>a))", CharMode::kUtf8, R"(\g{1}(a))"},
      {R"((?=a)*)", CharMode::kUtf8, R"((?:(?=a))*)"},
      {"a{,5}", CharMode::kUtf8, R"(a\x{7b}\x{2c}5\x{7d})"},
      {"a{2,}?b{3}", CharMode::kUtf8, "a{2,}?b{3}"},
      {R"(\u0100)", CharMode::kUtf8, R"(\x{100})"},
      {R"(\u0100)", CharMode::kBytes, "(?:(?!))"},
      {R"(\ud800)", CharMode::kUtf8, "(?:(?!))"},
      {R"(\c)", CharMode::kUtf8, R"(\x{5c}c)"},
      {"\xC3\xA9", CharMode::kUtf8, R"(\x{e9})"},
      {"\xC3\xA9", CharMode::kBytes, R"(\x{c3}\x{a9})"},
  };
  for (const TranslationCase& c : cases) {
    EXPECT_EQ(MustTranslate(c.pattern, c.mode).pattern, c.expected)
        << c.pattern << (c.mode == CharMode::kBytes ? " (bytes)" : "");
  }
}

TEST(PatternTranslator, CountsGroupsAndNamesThemInOrderOfOpening) {
  // By opening parenthesis a is 1, x is 2, d is 3 and y is 4: `(?:` and `(?=` take no number, but
  // the group inside the lookahead does.
  const Translation t = MustTranslate(R"((a)(?:b)(?<x>c)(?=(d))(?<y>e)\k<y>)", CharMode::kUtf8);
  EXPECT_EQ(t.group_count, 4u);
  ASSERT_EQ(t.group_names.size(), 2u);
  EXPECT_EQ(t.group_names[0], (std::pair<std::string, std::size_t>("x", 2)));
  EXPECT_EQ(t.group_names[1], (std::pair<std::string, std::size_t>("y", 4)));
}

TEST(PatternTranslator, MapsEveryOutputByteBackToItsSourceByte) {
  const Translation t = MustTranslate("\xC3\xA9(?<=a+)", CharMode::kUtf8);
  ASSERT_EQ(t.source_offsets.size(), t.pattern.size());
  // The source has é at bytes 0-1, so the lookbehind opens at 2 and closes at 8, whatever length é
  // takes in the output.
  const std::size_t lookbehind = t.pattern.find("(?<=");
  ASSERT_NE(lookbehind, std::string::npos);
  EXPECT_EQ(t.source_offsets[0], 0u);
  EXPECT_EQ(t.source_offsets[lookbehind], 2u);
  EXPECT_EQ(t.source_offsets.back(), 8u);  // the closing ")"
}

}  // namespace
}  // namespace platform::regex
