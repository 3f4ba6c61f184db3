/*
 * Checks that addresses survive the round trip through building and parsing, and that malformed
 * ones are refused.
 */
#include "platform/office/uno/command_address.h"

#include <gtest/gtest.h>

namespace platform::office::uno {
namespace {

TEST(CommandAddress, NamesTheBarAndTheCaptionEscaped) {
  const std::string address = CommandAddress({"Text", "Trevant Glimmet & more?"});
  EXPECT_EQ(address, "vnd.ostrin.office:Text?caption=Trevant%20Glimmet%20%26%20more%3F");
  const auto parsed = ParseCommandAddress(address);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->bar, "Text");
  EXPECT_EQ(parsed->caption, "Trevant Glimmet & more?");
  // A caption that holds the separator itself stays whole.
  const auto tricky = ParseCommandAddress(CommandAddress({"Te?xt", "a?caption=b"}));
  ASSERT_TRUE(tricky);
  EXPECT_EQ(tricky->bar, "Te?xt");
  EXPECT_EQ(tricky->caption, "a?caption=b");
}

// The cases cover a foreign protocol, a missing separator, an empty bar or caption, cut-off
// escapes, a non-hex digit and a protocol in the wrong case, since the prefix match is
// case-sensitive.
TEST(CommandAddress, AnythingElseNamesNoCommand) {
  for (const char* address :
       {"", ".uno:Copy", "vnd.ostrin.office:", "vnd.ostrin.office:Text",
        "vnd.ostrin.office:?caption=Go", "vnd.ostrin.office:Text?caption=",
        "vnd.ostrin.office:Text?caption=%4", "vnd.ostrin.office:Text?caption=%",
        "vnd.ostrin.office:Text?caption=%G1", "VND.OSTRIN.OFFICE:Text?caption=Go"}) {
    EXPECT_FALSE(ParseCommandAddress(address)) << address;
  }
}

}  // namespace
}  // namespace platform::office::uno
