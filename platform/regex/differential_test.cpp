// Compares this engine with the script engine of Node.js on a table of patterns and subjects:
// whether the pattern is accepted, whether it matches, where, and what each group holds.

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/regex/regex.h"
#include "testing/child_process.h"
#include "testing/sandbox.h"

namespace platform::regex {
namespace {

// An empty entry in PATH means the current directory. Answers an empty string when no entry holds
// a regular file with the owner's execute bit set.
std::string FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path != nullptr ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const std::string candidate = (dir.empty() ? "." : dir) + "/" + program;
    struct stat info {};
    if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        (info.st_mode & S_IXUSR) != 0) {
      return candidate;
    }
  }
  return {};
}

// "=" stands for the empty string, because fields split at white space cannot carry an empty
// value. "4142" gives "AB".
std::string FromHex(const std::string& hex) {
  if (hex == "=") return {};
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  }
  return bytes;
}

// What one engine made of one case, written the way the node side writes it.
std::string Describe(std::string_view pattern, std::string_view subject) {
  auto regex = Regex::Compile(pattern);
  if (!regex.ok()) return "error";
  const std::optional<Match> match = regex->Search(subject);
  if (!match) return "nomatch";
  std::ostringstream out;
  out << "match " << match->offset << " [" << match->text << "]";
  for (const Group& group : match->groups) {
    // A group that took no part is written "-", which keeps it apart from one that matched the
    // empty text, "[]".
    out << (group.participated ? " [" + group.text + "]" : " -");
  }
  return out.str();
}

// Brings the rest of a result line into the form Describe writes, so that the two compare as plain
// strings: "match 0 62 - 62" becomes "match 0 [b] - [b]". A status other than "match" is passed on
// as it is. Since every remaining field is a group, a different number of groups shows up as a
// difference too.
std::string DescribeNodeLine(std::istringstream& fields) {
  std::string status;
  fields >> status;
  if (status != "match") return status;
  std::string index;
  std::string text;
  fields >> index >> text;
  std::string out = "match " + index + " [" + FromHex(text) + "]";
  for (std::string group; fields >> group;) {
    out += group == "-" ? " -" : " [" + FromHex(group) + "]";
  }
  return out;
}

TEST(RegexDifferential, AgreesWithTheScriptEngine) {
  const std::string node = FindOnPath("node");
  if (node.empty()) GTEST_SKIP() << "node is not on PATH";
  testing_support::Sandbox sandbox;
  const std::string dir = OSTRIN_REGEX_TESTDATA;
  const std::string results = sandbox.Path("results.txt");
  auto child = testing_support::ChildProcess::StartProgram(
      node, {dir + "/run_cases.js", dir + "/differential_cases.json", results});
  ASSERT_EQ(child.Wait(60000), 0) << "node did not run the cases";

  std::istringstream lines(testing_support::ReadFile(results));
  std::string header;
  std::size_t expected_count = 0;
  lines >> header >> expected_count;
  ASSERT_EQ(header, "cases");
  // Without this an empty table would pass with nothing compared.
  ASSERT_GT(expected_count, 0u);
  std::size_t compared = 0;
  for (std::string line; std::getline(lines, line);) {
    // Reading the count stops before its line end, so the first getline yields an empty rest of
    // the header line.
    if (line.empty()) continue;
    std::istringstream fields(line);
    std::string pattern_hex;
    std::string subject_hex;
    // Taking exactly two fields leaves the stream at the status, where DescribeNodeLine starts
    // reading.
    fields >> pattern_hex >> subject_hex;
    const std::string pattern = FromHex(pattern_hex);
    const std::string subject = FromHex(subject_hex);
    EXPECT_EQ(Describe(pattern, subject), DescribeNodeLine(fields))
        << "pattern /" << pattern << "/ on \"" << subject << "\"";
    ++compared;
  }
  // Catches a results file that ends before the number of cases its header announced.
  EXPECT_EQ(compared, expected_count);
}

}  // namespace
}  // namespace platform::regex
