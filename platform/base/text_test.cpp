/*
 * Checks case folding at its edges: bytes above ASCII, unequal lengths, and a prefix or suffix
 * longer than the text.
 */
#include "platform/base/text.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(TextTest, FoldsOnlyAsciiLetters) {
  // Z is no hex digit, so the escape ends at C4 and the Z still has to fold.
  EXPECT_EQ(AsciiLower("Software\\Nexaro\xC4Z"), "software\\nexaro\xC4z");
  EXPECT_TRUE(EqualsIgnoreCase("InprocServer32", "INPROCSERVER32"));
  EXPECT_FALSE(EqualsIgnoreCase("\xC4", "\xE4"));  // Latin-1 letters are not folded
  EXPECT_FALSE(EqualsIgnoreCase("abc", "abcd"));
  EXPECT_TRUE(StartsWithIgnoreCase("Global\\name", "GLOBAL\\"));
  EXPECT_FALSE(StartsWithIgnoreCase("Glo", "Global\\"));
  EXPECT_TRUE(EndsWithIgnoreCase("/opt/x/DEBUG", "debug"));
  EXPECT_FALSE(EndsWithIgnoreCase("g", "debug"));
}

}  // namespace
}  // namespace platform
