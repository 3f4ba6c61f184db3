/*
 * Runs SplitCommandLine over a table of lines and expected words, covering quotes, backslashes,
 * empty words and input that ends inside a quote.
 */
#include <gtest/gtest.h>

#include "platform/shell/process.h"

namespace platform::shell {
namespace {

TEST(SplitCommandLine, FollowsTheQuotingRules) {
  struct Case {
    const char* line;
    std::vector<std::string> words;
  };
  // Lines that hold backslashes or quotes are raw strings and read as the splitter gets them:
  // a\\\"b is three backslashes and a quote, and gives a\"b.
  const Case cases[] = {
      {"", {}},
      {"   \t ", {}},
      {"regsvr -u -s", {"regsvr", "-u", "-s"}},
      {"  lead\tand   trail  ", {"lead", "and", "trail"}},
      {R"("/opt/my tools/regsvr" /u "/opt/lib/x.so")",
       {"/opt/my tools/regsvr", "/u", "/opt/lib/x.so"}},
      {R"(a"b c"d)", {"ab cd"}},
      {R"("" x)", {"", "x"}},
      {R"(a "" "")", {"a", "", ""}},
      {R"(C:\dir\file)", {R"(C:\dir\file)"}},
      {R"(a\\b)", {R"(a\\b)"}},
      {R"(say \"hi\")", {"say", R"("hi")"}},
      {R"("a\\" b)", {R"(a\)", "b"}},
      {R"(a\\\"b)", {R"(a\"b)"}},
      {R"("he said ""yes""")", {R"(he said "yes")"}},
      {R"("unterminated quote)", {"unterminated quote"}},
      {R"(trailing\)", {R"(trailing\)"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SplitCommandLine(c.line), c.words) << c.line;
  }
}

}  // namespace
}  // namespace platform::shell
