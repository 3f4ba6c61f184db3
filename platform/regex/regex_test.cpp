/*
 * Runs Regex from pattern to match and checks outcomes, captures, error offsets and resource
 * bounds. The byte-wise and limit tests run with both Jit settings, since the machine-code and
 * interpreter paths must agree. Subjects are chosen to steer Execute: a stray byte such as \xFF
 * makes a subject invalid UTF-8 and so selects the byte-wise code. Tables of cases feed the
 * parameterized tests, whose names come from each case.
 */
#include "platform/regex/regex.h"

#include <atomic>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace platform::regex {
namespace {

Regex MustCompile(std::string_view pattern, Jit jit = Jit::kIfAvailable) {
  auto regex = Regex::Compile(pattern, nullptr, jit);
  EXPECT_TRUE(regex.ok()) << pattern;
  return std::move(regex).value();
}

TEST(Regex, TellsAGroupThatTookNoPartFromOneThatMatchedEmpty) {
  // At offset 1 the first branch fails on "c", then `b*` matches nothing and "c" completes the
  // second. Group 2 is therefore an empty match at offset 1, while group 1 stays unset in the
  // engine's offset vector.
  const Regex regex = MustCompile("(a)|(b*)c");
  const std::optional<Match> match = regex.Search("xc");
  ASSERT_TRUE(match);
  EXPECT_EQ(match->offset, 1u);
  EXPECT_EQ(match->text, "c");
  ASSERT_EQ(match->groups.size(), 2u);
  EXPECT_FALSE(match->groups[0].participated);
  EXPECT_EQ(match->GroupText(1), "");
  EXPECT_TRUE(match->groups[1].participated);
  EXPECT_EQ(match->groups[1].offset, 1u);
  EXPECT_EQ(match->GroupText(2), "");
  EXPECT_EQ(match->GroupText(3), "");  // no such group
}

TEST(Regex, NumbersNamedGroupsAmongThePlainOnes) {
  // The greedy host group takes "example.org" whole and `$` already holds, so the optional tld
  // group takes no part. It still has number 3, because numbers come from the pattern and not from
  // the match.
  const Regex regex = MustCompile(R"((\w+)(?:@)(?<host>[\w.]+)(?<tld>\.\w+)?$)");
  EXPECT_EQ(regex.GroupCount(), 3u);
  EXPECT_EQ(regex.GroupNumber("host"), 2u);
  EXPECT_EQ(regex.GroupNumber("tld"), 3u);
  EXPECT_EQ(regex.GroupNumber("user"), 0u);
  const std::optional<Match> match = regex.Search("mail me: joe@example.org");
  ASSERT_TRUE(match);
  EXPECT_EQ(match->GroupText(1), "joe");
  EXPECT_EQ(match->GroupText(2), "example.org");
}

// Subjects that are not UTF-8 (ANSI text) match byte by byte, and so does a pattern that is not
// UTF-8 itself; UTF-8 subjects match by code point (also covered against the script engine).
struct ByteCase {
  // Doubles as the suffix of the generated test name, so it must be unique in the table and made
  // of letters, digits or underscores.
  const char* name;
  std::string pattern;
  std::string subject;
  std::optional<std::string> expected;
  // GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw
  // members, which may hold unprintable bytes.
  friend void PrintTo(const ByteCase& c, std::ostream* os) { *os << c.name; }
};

class RegexBytes : public testing::TestWithParam<ByteCase> {};

TEST_P(RegexBytes, MatchesByteWise) {
  const ByteCase& c = GetParam();
  for (Jit jit : {Jit::kIfAvailable, Jit::kOff}) {
    const std::optional<Match> match = MustCompile(c.pattern, jit).Search(c.subject);
    // Has to be an ASSERT: past it both optionals are known to agree, so `*c.expected` holds a
    // value whenever `match` does.
    ASSERT_EQ(match.has_value(), c.expected.has_value());
    if (match) {
      EXPECT_EQ(match->text, *c.expected);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RegexBytes,
    testing::Values(
        ByteCase{"DotTakesOneByte", "caf.$", "caf\xE9", "caf\xE9"},
        ByteCase{"CountsBytesAsCharacters", "^.{4}$", "caf\xE9", "caf\xE9"},
        ByteCase{"DotStillStopsAtLineEnds", "a.b", "a\rb\xE9", std::nullopt},
        ByteCase{"NoBreakSpaceIsWhiteSpace", "a\\sb",
                 "a\xA0"
                 "b\xFF",
                 "a\xA0"
                 "b"},
        ByteCase{"HighBytesAreNoWordCharacters", "\\w+", "\xE9t\xE9", "t"},
        ByteCase{"HighBytesMakeAWordBoundary", "\\bt\\b", "\xE9t\xE9", "t"},
        ByteCase{"EscapeBelow256NamesTheByte", "\\u00e9+", "caf\xE9\xE9", "\xE9\xE9"},
        ByteCase{"EscapeAbove255NeverMatches", "\\u2028|x", "\xE2\x80\xA8\xFFx", "x"},
        ByteCase{"ClassAbove255IsClipped", "[\\u00ff-\\uffff]+", "a\xFE\xFF", "\xFF"},
        ByteCase{"NegatedClassTakesHighBytes", "[^a]+", "a\xFF\xFE", "\xFF\xFE"},
        ByteCase{"Utf8PatternOnAnsiSubjectMatchesItsBytes", "\xC3\xA9", "caf\xC3\xA9\xFF",
                 "\xC3\xA9"},
        ByteCase{"Utf8PatternDoesNotMeetAnsiCharacter", "caf\xC3\xA9", "caf\xE9", std::nullopt},
        ByteCase{"AnsiPatternMatchesAnsiSubject", "\xE9+", "caf\xE9\xE9", "\xE9\xE9"},
        ByteCase{"AnsiPatternStaysByteWiseOnUtf8", "^caf.$|\xFF", "caf\xC3\xA9", std::nullopt},
        ByteCase{"EncodedSurrogateIsThreeBytes", "^...$", "\xED\xA0\x80", "\xED\xA0\x80"}),
    [](const testing::TestParamInfo<ByteCase>& param_info) { return param_info.param.name; });

// Equal in characters, unequal in bytes: the lookbehind only compiles for UTF-8 subjects.
TEST(Regex, PatternWhoseByteFormCannotCompileStillServesUtf8Subjects) {
  // é is two bytes and "a" is one, so the byte-wise compile fails and leaves that code null. The
  // offset 5 below counts bytes: three for "caf" and two for é. "ax\xFF" needs the byte-wise code,
  // so Execute answers kError before any matching, though "ax" looks like a hit.
  const Regex regex = MustCompile("(?<=(?:\xC3\xA9|a))x");
  const std::optional<Match> match = regex.Search("caf\xC3\xA9x");
  ASSERT_TRUE(match);
  EXPECT_EQ(match->offset, 5u);
  const SearchResult ansi = regex.Execute("ax\xFF");
  EXPECT_EQ(ansi.outcome, SearchOutcome::kError);
  EXPECT_FALSE(ansi.match);
}

struct ErrorCase {
  const char* name;
  std::string pattern;
  // Only a fragment is compared, since the message may come from the translator or from the engine
  // and its full wording is not the point.
  std::string message_part;
  std::size_t offset;
  friend void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }
};

class RegexErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(RegexErrors, ReportsMessageAndOffsetInTheCallersPattern) {
  const ErrorCase& c = GetParam();
  CompileError error;
  auto regex = Regex::Compile(c.pattern, &error);
  ASSERT_FALSE(regex.ok());
  EXPECT_EQ(regex.code(), kErrorInvalidParameter);
  EXPECT_NE(error.message.find(c.message_part), std::string::npos) << error.message;
  EXPECT_EQ(error.offset, c.offset) << error.message;
}

// Offsets are zero-based bytes of the caller's pattern. Two é before a parenthesis put it at 4,
// while two single ANSI bytes before a bracket put it at 2. In the nesting case 250 is the 251st
// parenthesis, and in the lookbehind case 1 is the start of the whole assertion rather than the
// `+` inside it.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegexErrors,
    testing::Values(ErrorCase{"UnclosedGroup", "ab(cd", "missing", 2},
                    ErrorCase{"UnmatchedParen", "ab)", "unmatched", 2},
                    ErrorCase{"RangeOutOfOrder", "x[z-a]", "out of order", 3},
                    ErrorCase{"OffsetsCountBytesOfUtf8", "\xC3\xA9\xC3\xA9(", "missing", 4},
                    ErrorCase{"OffsetsCountBytesOfAnsi", "\xE9\xE9[", "missing terminating ]", 2},
                    ErrorCase{"NothingToRepeat", "a|*", "nothing to repeat", 2},
                    ErrorCase{"NestingTooDeep", std::string(100000, '('), "too deeply nested", 250},
                    ErrorCase{"RepeatCountBeyondTheEngine", "ab{70000}", "too big", 2},
                    // The engine's own complaint, pointed back into the caller's text.
                    ErrorCase{"VariableLookbehind", "x(?<=a+)b",
                              "lookbehind assertion is not fixed length", 1}),
    [](const testing::TestParamInfo<ErrorCase>& param_info) { return param_info.param.name; });

// Catastrophic backtracking and very long subjects end in bounded time (the test's time-out is
// the outer bound) in both the machine-code and the interpreter path.
class RegexLimits : public testing::TestWithParam<Jit> {};

// Forty letters can be split into runs in 2^39 ways, about 550 billion, and the final "b" makes
// each one fail. That is far above the 5,000,000 steps of kMatchLimit. Search reports the same
// event as a plain absence of a match.
TEST_P(RegexLimits, ExponentialBacktrackingStopsAtTheLimit) {
  const Regex regex = MustCompile("(a+)+$", GetParam());
  const SearchResult result = regex.Execute(std::string(40, 'a') + "b");
  EXPECT_EQ(result.outcome, SearchOutcome::kLimitExceeded);
  EXPECT_FALSE(result.match);
  EXPECT_FALSE(regex.Search(std::string(40, 'a') + "b"));
}

TEST_P(RegexLimits, OrdinaryPatternFindsItsMatchAtTheEndOfAMegabyteAddress) {
  const std::string address = "http://example.com/search?x=" + std::string(1 << 20, 'y') + "&q=end";
  const std::optional<Match> match = MustCompile("[?&]q=([^&]*)", GetParam()).Search(address);
  ASSERT_TRUE(match);
  EXPECT_EQ(match->GroupText(1), "end");
  // "&q=end" is six bytes long and the match begins at its "&".
  EXPECT_EQ(match->offset, address.size() - 6);
}

TEST_P(RegexLimits, DeepRecursionOverAMegabyteEndsWithoutCrashing) {
  // The subject does fit the pattern, so only a resource bound can give this outcome. Each of the
  // 1,048,576 iterations leaves a point to backtrack to. Which bound trips first may differ
  // between the engines, but IsLimitError folds them into one outcome.
  const SearchResult result =
      MustCompile("^(a|b)*$", GetParam()).Execute(std::string(1 << 20, 'a'));
  EXPECT_EQ(result.outcome, SearchOutcome::kLimitExceeded);
}

INSTANTIATE_TEST_SUITE_P(Engines, RegexLimits, testing::Values(Jit::kIfAvailable, Jit::kOff),
                         [](const testing::TestParamInfo<Jit>& param_info) {
                           return param_info.param == Jit::kOff ? "Interpreter" : "MachineCode";
                         });

TEST(Regex, OneCompiledPatternServesSeveralThreadsAtOnce) {
  const Regex regex = MustCompile("[?&]q=([^&]*)");
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // `t` is captured by value because the loop goes on changing it; the references stay valid
    // because the threads are joined before the locals go away.
    threads.emplace_back([&regex, &wrong, t] {
      for (int i = 0; i < 2000; ++i) {
        // With i below 2000, the ranges of the threads never overlap (0-1999, 100000-101999 and so
        // on), so a capture leaking from another thread's search would show as a wrong value.
        const std::string value = std::to_string(t * 100000 + i);
        const std::optional<Match> match = regex.Search("http://e.com/s?a=1&q=" + value + "&z");
        if (!match || match->GroupText(1) != value) ++wrong;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
}  // namespace platform::regex
