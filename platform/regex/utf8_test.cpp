#include "platform/regex/utf8.h"

#include <string>

#include <gtest/gtest.h>

namespace platform::regex {
namespace {

// The matcher trusts this check instead of validating subjects itself, so everything the engine
// would refuse must be refused here.
TEST(Utf8, RefusesEveryIllFormedSequence) {
  const std::string ill_formed[] = {
      "\x80",              // stray continuation byte
      "\xC0\x80",          // overlong NUL
      "\xC1\xBF",          // overlong ASCII
      "\xE0\x80\x80",      // overlong three-byte form
      "\xED\xA0\x80",      // a surrogate
      "\xF0\x80\x80\x80",  // overlong four-byte form
      "\xF4\x90\x80\x80",  // above U+10FFFF
      "\xF5\x80\x80\x80",  // lead byte past the range
      "\xE2\x80",          // truncated
      "a\xE2\x28\xA1",     // bad continuation
      "\xFF",
  };
  for (const std::string& text : ill_formed)
    EXPECT_FALSE(IsValidUtf8(text)) << testing::PrintToString(text);
}

TEST(Utf8, DecodesTheBoundariesOfEachLength) {
  const std::string text =
      "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xF0\x90\x80\x80\xF4\x8F\xBF\xBF";
  ASSERT_TRUE(IsValidUtf8(text));
  const std::vector<PatternChar> chars = DecodeUtf8(text);
  const std::vector<char32_t> expected = {0x7F,   0x80,   0x7FF,   0x800,
                                          0xD7FF, 0xE000, 0x10000, 0x10FFFF};
  ASSERT_EQ(chars.size(), expected.size());
  std::string again;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    EXPECT_EQ(chars[i].code, expected[i]);
    EXPECT_EQ(text.substr(0, chars[i].offset), again);
    AppendUtf8(chars[i].code, again);
  }
  EXPECT_EQ(again, text);
}

}  // namespace
}  // namespace platform::regex
