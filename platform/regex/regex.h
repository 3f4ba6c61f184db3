#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/result.h"

namespace platform::regex {

// Why a pattern was refused: a readable message and the byte offset in the pattern (as the caller
// wrote it) where the problem was seen.
struct CompileError {
  std::string message;
  std::size_t offset = 0;
};

// One capture group of a match. A group that took no part in the match has `participated` false
// and empty text; a group that matched the empty string has `participated` true.
struct Group {
  bool participated = false;
  std::size_t offset = 0;  // byte offset in the subject; 0 when the group took no part
  std::string text;
};

// The first match of a pattern in a subject. Offsets are byte offsets into the subject.
struct Match {
  std::size_t offset = 0;
  std::string text;
  std::vector<Group> groups;  // groups[0] is capture group 1, in the order of their "("

  // The text of capture group `number` (1-based): empty when the group took no part or does not
  // exist.
  std::string_view GroupText(std::size_t number) const;
};

enum class SearchOutcome {
  kMatch,
  kNoMatch,
  // The match ran into the step, depth or memory limits (a pathological pattern or subject).
  // Callers treat it as no match.
  kLimitExceeded,
  // The engine failed for another reason; also treated as no match.
  kError,
};

struct SearchResult {
  SearchOutcome outcome = SearchOutcome::kNoMatch;
  std::optional<Match> match;  // set only for kMatch
};

// Whether the compiled pattern may use the machine-code compiler. kOff is there so the
// interpreter's path can be exercised; the interpreter is also what runs where the machine-code
// compiler is unavailable.
enum class Jit { kIfAvailable, kOff };

// A compiled ECMAScript-style regular expression (the syntax of browser script without flags):
// case-sensitive, "^" and "$" only at the very start and end of the subject, "." any character
// but a line terminator (\n, \r, U+2028, U+2029), \d \w \b ASCII, \s the script's white space,
// unset groups read as empty in back references.
//
// Subjects and patterns are byte strings. When both are valid UTF-8 the match works on Unicode
// code points; otherwise each byte is one character (the ANSI code page, with 0xA0 as a no-break
// space). A pattern that is not valid UTF-8 always matches byte-wise.
//
// Every search is bounded in steps, depth and memory, so no pattern or subject can hang or crash
// the caller; running into a bound answers kLimitExceeded.
//
// Where this engine and the script engine part ways:
// - refused here: a lookbehind whose branches vary in length, a {} count above 65535, a group
//   name written with \u escapes;
// - matched differently: groups inside a repeated group keep what an earlier iteration captured,
//   and an iteration that matched empty ends the repetition and keeps its captures (the
//   script engine rejects such an iteration and backtracks into it);
//   "." and classes take whole code points, so a character beyond U+FFFF counts as one, and
//   \uD800-\uDFFF escapes match nothing.
//
// Threads: a Regex is immutable after Compile; Search may be called from any number of threads
// at once. Move-only; a moved-from Regex may only be assigned to or destroyed.
class Regex {
 public:
  // Compiles `pattern`. A pattern the syntax rejects, or one that this engine cannot run (for
  // example a lookbehind of varying length), answers kErrorInvalidParameter and, when `error` is
  // given, the message and offset; running out of memory answers kErrorNotEnoughMemory.
  static platform::Result<Regex> Compile(std::string_view pattern, CompileError* error = nullptr,
                                         Jit jit = Jit::kIfAvailable);

  Regex(Regex&&) noexcept;
  Regex& operator=(Regex&&) noexcept;
  Regex(const Regex&) = delete;
  Regex& operator=(const Regex&) = delete;
  ~Regex();

  // The number of capture groups of the pattern.
  std::size_t GroupCount() const;
  // The number (1-based) of the group named `name` with (?<name>...), or 0 when there is none.
  std::size_t GroupNumber(std::string_view name) const;

  // The first match in `subject`, or nothing (no match, a limit hit or an engine failure).
  std::optional<Match> Search(std::string_view subject) const;
  // The same search, telling apart why there was no match.
  SearchResult Execute(std::string_view subject) const;

 private:
  struct Compiled;
  explicit Regex(std::unique_ptr<Compiled> compiled);
  std::unique_ptr<Compiled> compiled_;
};

}  // namespace platform::regex
