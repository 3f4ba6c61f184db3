/*
 * Rewrites a script-style regular expression into the matching engine's syntax, or answers the
 * first error with its place in the source. A first pass counts the groups and collects their
 * names, because a reference may stand before its group. A recursive descent then moves pos_
 * through the decoded characters and writes through Emit, which maps each output byte back to a
 * source offset. A parse function returns false only once Fail has recorded an error, so callers
 * just pass the false on.
 */
#include "platform/regex/pattern_translator.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/regex/utf8.h"

namespace platform::regex {
namespace {

// The engine refuses larger counts in a {} quantifier.
constexpr std::uint32_t kMaxRepeat = 65535;
// Groups nest by recursion here, so outside input must not decide how deep; the engine itself
// stops at the same depth.
constexpr std::size_t kMaxNesting = 250;

bool IsDigit(char32_t c) {
  return c >= U'0' && c <= U'9';
}
bool IsOctalDigit(char32_t c) {
  return c >= U'0' && c <= U'7';
}
bool IsAsciiLetter(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

int HexValue(char32_t c) {
  if (IsDigit(c)) return static_cast<int>(c - U'0');
  if (c >= U'a' && c <= U'f') return static_cast<int>(c - U'a' + 10);
  if (c >= U'A' && c <= U'F') return static_cast<int>(c - U'A' + 10);
  return -1;
}

// Group names take ASCII letters, digits (not first), "$" and "_"; every character beyond ASCII
// is accepted as a letter, which is looser than the script's identifier rules but refuses no
// name the script accepts.
bool IsNameStart(char32_t c) {
  return IsAsciiLetter(c) || c == U'$' || c == U'_' || c >= 0x80;
}
bool IsNamePart(char32_t c) {
  return IsNameStart(c) || IsDigit(c);
}

// An unset max means no upper bound: "{2,}" has min 2 and no max, while "{2}" has both at 2.
struct Quantifier {
  std::uint32_t min = 0;
  std::optional<std::uint32_t> max;
  std::size_t end = 0;  // index just past the closing "}"
};

// What one atom of a character class stands for: a single character (which may start or end a
// range) or a class escape such as \d (which may not).
struct ClassAtom {
  // Decides which of the other two fields counts: `set` when true, `code` when false.
  bool is_set = false;
  char32_t code = 0;
  CharSet set;
};

// Holds the state of one translation. Positions are indexes into chars_, not bytes; OffsetOf turns
// them into source offsets.
class Translator {
 public:
  Translator(std::string_view source, CharMode mode)
      : source_size_(source.size()),
        mode_(mode),
        chars_(mode == CharMode::kUtf8 ? DecodeUtf8(source) : DecodeBytes(source)) {}

  std::variant<Translation, CompileError> Run();

 private:
  // Reading.
  bool AtEnd(std::size_t ahead = 0) const { return pos_ + ahead >= chars_.size(); }
  // Past the end this answers 0, which a NUL in the pattern also gives, so code that must tell the
  // two apart asks AtEnd as well.
  char32_t Peek(std::size_t ahead = 0) const {
    return AtEnd(ahead) ? 0 : chars_[pos_ + ahead].code;
  }
  bool LookingAt(std::u32string_view text) const;
  // An index past the last character maps to the source size, so an error there points just behind
  // the pattern.
  std::size_t OffsetOf(std::size_t index) const {
    return index < chars_.size() ? chars_[index].offset : source_size_;
  }
  bool Fail(std::string message, std::size_t index);
  void AppendName(char32_t code, std::string& name) const;

  // Writing.
  void Emit(std::string_view text, std::size_t index);
  void EmitChar(char32_t code, std::size_t index);
  void EmitSet(const CharSet& set, std::size_t index) { Emit(set.ToPattern(mode_), index); }

  // The first pass: how many groups there are and whether any has a name, which decides how
  // \1..\9 and \k read.
  void ScanGroups();
  std::size_t SkipClass(std::size_t at) const;

  bool ParseDisjunction();
  bool ParseAlternative();
  bool ParseTerm();
  bool ParseAssertion(bool& handled);
  bool ParseAtom();
  bool ParseGroup();
  bool ParseGroupBody();
  bool ParseGroupName(std::string& name);
  bool ParseQuantifierIfAny();
  std::optional<Quantifier> ReadBracedQuantifier(std::size_t at) const;
  bool ParseAtomEscape();
  bool ParseNamedReference();
  bool ParseClass();
  bool ParseClassAtom(ClassAtom& atom);
  std::optional<CharSet> ReadClassEscape(char32_t letter) const;
  char32_t ReadCharacterEscape();
  char32_t ReadLegacyOctal();
  std::optional<char32_t> ReadHex(std::size_t digits);

  std::size_t source_size_;
  CharMode mode_;
  std::vector<PatternChar> chars_;
  std::size_t pos_ = 0;
  std::size_t depth_ = 0;
  bool has_named_groups_ = false;
  // The number the next capturing group gets, counted from 1 in the order of opening parentheses.
  std::size_t next_group_ = 1;
  // Every named group found by the first pass. out_.group_names instead grows during the parse,
  // which is what lets ParseGroupName spot a duplicate.
  std::vector<std::pair<std::string, std::size_t>> scanned_names_;
  Translation out_;
  std::optional<CompileError> error_;
};

bool Translator::LookingAt(std::u32string_view text) const {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (AtEnd(i) || Peek(i) != text[i]) return false;
  }
  return true;
}

// Keeps the first error and ignores later ones. The constant false lets callers fail and return in
// one statement.
bool Translator::Fail(std::string message, std::size_t index) {
  if (!error_) error_ = CompileError{std::move(message), OffsetOf(index)};
  return false;
}

void Translator::AppendName(char32_t code, std::string& name) const {
  if (mode_ == CharMode::kUtf8) {
    AppendUtf8(code, name);
  } else {
    name += static_cast<char>(code);
  }
}

// The only place that appends to the pattern, so that source_offsets keeps one entry for each
// output byte. A "." at offset 3 turns into a whole class whose bytes all map to 3.
void Translator::Emit(std::string_view text, std::size_t index) {
  out_.pattern += text;
  out_.source_offsets.insert(out_.source_offsets.end(), text.size(), OffsetOf(index));
}

void Translator::EmitChar(char32_t code, std::size_t index) {
  Emit(IsMatchable(code, mode_) ? EscapeCodePoint(code) : "(?:(?!))", index);
}

std::variant<Translation, CompileError> Translator::Run() {
  ScanGroups();
  // A successful parse stops at the end or at a ")". Groups consume their own, so one left over
  // here has no partner.
  if (ParseDisjunction() && !AtEnd()) Fail("unmatched ')'", pos_);
  if (error_) return *error_;
  // Until here the field held the first pass's count, which ParseAtomEscape needs; now it takes
  // the number of groups the parse has numbered.
  out_.group_count = next_group_ - 1;
  return std::move(out_);
}

// Takes the index of "[" and answers that of the closing "]", or an index past the last character
// if there is none. A "]" directly after "[" closes the class, as it does in ParseClass.
std::size_t Translator::SkipClass(std::size_t at) const {
  for (++at; at < chars_.size(); ++at) {
    if (chars_[at].code == U'\\') {
      ++at;
    } else if (chars_[at].code == U']') {
      return at;
    }
  }
  return at;
}

// Escaped characters and classes are skipped, since a "(" there opens nothing. In
// "(a)\((?:b)(?<n>c)" the count is 2 and "n" is group 2.
void Translator::ScanGroups() {
  std::size_t count = 0;
  for (std::size_t at = 0; at < chars_.size(); ++at) {
    const char32_t c = chars_[at].code;
    const auto next = [&](std::size_t k) {
      return at + k < chars_.size() ? chars_[at + k].code : 0;
    };
    if (c == U'\\') {
      ++at;
    } else if (c == U'[') {
      at = SkipClass(at);
    } else if (c == U'(' && next(1) != U'?') {
      // Lookbehinds also begin with "(?<", so the next test excludes "=" and "!" after it.
      ++count;
    } else if (c == U'(' && next(2) == U'<' && next(3) != U'=' && next(3) != U'!') {
      ++count;
      has_named_groups_ = true;
      std::string name;
      // The name is taken as it stands; ParseGroupName checks it in the second pass.
      for (std::size_t i = at + 3; i < chars_.size() && chars_[i].code != U'>'; ++i) {
        AppendName(chars_[i].code, name);
      }
      scanned_names_.emplace_back(std::move(name), count);
    }
  }
  out_.group_count = count;
}

bool Translator::ParseDisjunction() {
  if (!ParseAlternative()) return false;
  while (!AtEnd() && Peek() == U'|') {
    Emit("|", pos_++);
    if (!ParseAlternative()) return false;
  }
  return true;
}

// Zero terms are allowed, which is how "a|" and "()" are accepted.
bool Translator::ParseAlternative() {
  while (!AtEnd() && Peek() != U'|' && Peek() != U')') {
    if (!ParseTerm()) return false;
  }
  return true;
}

bool Translator::ParseTerm() {
  const char32_t c = Peek();
  // A "{" counts here only when it begins a complete quantifier; in "{a" it goes on to ParseAtom
  // as a literal.
  if (c == U'*' || c == U'+' || c == U'?' || (c == U'{' && ReadBracedQuantifier(pos_))) {
    return Fail("nothing to repeat", pos_);
  }
  bool handled = false;
  if (!ParseAssertion(handled)) return false;
  if (handled) return true;
  return ParseAtom() && ParseQuantifierIfAny();
}

// Anchors, word boundaries and lookbehinds take no quantifier; lookaheads do (they are atoms).
bool Translator::ParseAssertion(bool& handled) {
  const std::size_t start = pos_;
  // The return value says whether parsing may go on, `handled` whether an assertion was consumed.
  // When `handled` comes back false, pos_ has not moved.
  handled = true;
  if (Peek() == U'^') {
    Emit("^", pos_++);
  } else if (Peek() == U'$') {
    // In Perl-style engines "$" can also match before a final newline; \z matches at the very end
    // alone.
    Emit("\\z", pos_++);
  } else if (LookingAt(U"\\b") || LookingAt(U"\\B")) {
    Emit(Peek(1) == U'b' ? "\\b" : "\\B", pos_);
    pos_ += 2;
  } else if (LookingAt(U"(?<=") || LookingAt(U"(?<!")) {
    if (!ParseGroup()) return false;
  } else {
    handled = false;
    return true;
  }
  const char32_t c = Peek();
  if (c == U'*' || c == U'+' || c == U'?' || (c == U'{' && ReadBracedQuantifier(pos_))) {
    // Reported at the assertion, not at the quantifier: "^*" fails at offset 0.
    return Fail("nothing to repeat", start);
  }
  return true;
}

bool Translator::ParseAtom() {
  const std::size_t start = pos_;
  switch (Peek()) {
    case U'.':
      ++pos_;
      EmitSet(CharSet::LineTerminators().Complement(mode_), start);
      return true;
    case U'(':
      return ParseGroup();
    case U'[':
      return ParseClass();
    case U'\\':
      return ParseAtomEscape();
    default:
      // Also takes "]", "}" and a "{" that starts no quantifier as literals; EmitChar escapes
      // them.
      ++pos_;
      EmitChar(chars_[start].code, start);
      return true;
  }
}

// Groups of every kind, lookarounds included, pass through here, so depth_ bounds the whole
// recursion.
bool Translator::ParseGroup() {
  if (depth_ == kMaxNesting) return Fail("parentheses are too deeply nested", pos_);
  ++depth_;
  const bool parsed = ParseGroupBody();
  --depth_;
  return parsed;
}

bool Translator::ParseGroupBody() {
  const std::size_t start = pos_;
  ++pos_;
  std::string name;
  if (LookingAt(U"?:") || LookingAt(U"?=") || LookingAt(U"?!")) {
    const bool lookahead = Peek(1) != U':';
    // A lookahead gets a plain group around it, so that a quantifier applies to the group:
    // "(?=a)*" becomes "(?:(?=a))*". That is why two parentheses are written at its end.
    Emit(Peek(1) == U':' ? "(?:" : Peek(1) == U'=' ? "(?:(?=" : "(?:(?!", start);
    pos_ += 2;
    if (!ParseDisjunction()) return false;
    if (AtEnd()) return Fail("missing ')'", start);
    Emit(lookahead ? "))" : ")", pos_++);
    return true;
  }
  // Must be tested before the bare "?<", or the "=" or "!" would be read as the start of a group
  // name and refused.
  if (LookingAt(U"?<=") || LookingAt(U"?<!")) {
    Emit(Peek(2) == U'=' ? "(?<=" : "(?<!", start);
    pos_ += 3;
  } else if (LookingAt(U"?<")) {
    pos_ += 2;
    if (!ParseGroupName(name)) return false;
    // The engine sees a plain numbered group; the name goes to group_names alone. ParseGroupName
    // records next_group_ as the number, so the increment has to follow it.
    Emit("(", start);
    ++next_group_;
  } else if (Peek() == U'?') {
    return Fail("invalid group", start);
  } else {
    Emit("(", start);
    // Counted before the body is parsed, so an outer group gets the lower number: in "((a)b)" the
    // outer is 1 and the inner 2.
    ++next_group_;
  }
  if (!ParseDisjunction()) return false;
  if (AtEnd()) return Fail("missing ')'", start);
  Emit(")", pos_++);
  return true;
}

bool Translator::ParseGroupName(std::string& name) {
  const std::size_t start = pos_;
  while (!AtEnd() && Peek() != U'>') {
    const char32_t c = Peek();
    if (!(name.empty() ? IsNameStart(c) : IsNamePart(c))) break;
    AppendName(c, name);
    ++pos_;
  }
  // A character not allowed in a name ends the loop with pos_ still on it, so it fails the ">"
  // test here.
  if (name.empty() || AtEnd() || Peek() != U'>') return Fail("invalid capture group name", start);
  ++pos_;
  for (const auto& [existing, number] : out_.group_names) {
    if (existing == name) return Fail("duplicate capture group name", start);
  }
  out_.group_names.emplace_back(name, next_group_);
  return true;
}

// Only looks ahead from the "{" at `at`; the caller moves pos_ to `end`. Anything but "{n}",
// "{n,}" or "{n,m}" gives nothing, so "{,3}" is no quantifier.
std::optional<Quantifier> Translator::ReadBracedQuantifier(std::size_t at) const {
  const auto code = [&](std::size_t i) { return i < chars_.size() ? chars_[i].code : 0; };
  const auto read_number = [&](std::size_t& i) {
    std::uint64_t value = 0;
    // Stops growing at UINT32_MAX, so a long run of digits cannot wrap round to a small count and
    // slip under kMaxRepeat.
    for (; IsDigit(code(i)); ++i)
      value = std::min<std::uint64_t>(value * 10 + (code(i) - U'0'), UINT32_MAX);
    return static_cast<std::uint32_t>(value);
  };
  Quantifier q;
  std::size_t i = at + 1;
  if (!IsDigit(code(i))) return std::nullopt;
  q.min = read_number(i);
  q.max = q.min;
  if (code(i) == U',') {
    ++i;
    q.max = IsDigit(code(i)) ? std::optional<std::uint32_t>(read_number(i)) : std::nullopt;
  }
  if (code(i) != U'}') return std::nullopt;
  q.end = i + 1;
  return q;
}

bool Translator::ParseQuantifierIfAny() {
  const std::size_t start = pos_;
  const char32_t c = Peek();
  if (c == U'*' || c == U'+' || c == U'?') {
    Emit(std::string(1, static_cast<char>(c)), pos_++);
  } else if (c == U'{') {
    const std::optional<Quantifier> q = ReadBracedQuantifier(pos_);
    if (!q) return true;  // a "{" that starts no quantifier is a literal, read as the next atom
    if (q->max && *q->max < q->min) return Fail("numbers out of order in {} quantifier", start);
    if (q->min > kMaxRepeat || (q->max && *q->max > kMaxRepeat)) {
      return Fail("number too big in {} quantifier", start);
    }
    std::string text = "{" + std::to_string(q->min);
    // An unset max differs from any min, so "{3,}" keeps its comma, while "{3,3}" shortens to
    // "{3}".
    if (q->max != q->min) text += "," + (q->max ? std::to_string(*q->max) : std::string());
    Emit(text + "}", start);
    pos_ = q->end;
  } else {
    return true;
  }
  // A lazy mark is copied; anything else after a quantifier (such as the engine's possessive
  // "+") starts a new term and is refused there as having nothing to repeat.
  if (!AtEnd() && Peek() == U'?') Emit("?", pos_++);
  return true;
}

// The order of the tests matters: class escapes and references come first, because
// ReadCharacterEscape would take their letters and digits as characters.
bool Translator::ParseAtomEscape() {
  const std::size_t start = pos_;
  ++pos_;
  if (AtEnd()) return Fail("\\ at end of pattern", start);
  const char32_t c = Peek();
  if (std::optional<CharSet> set = ReadClassEscape(c)) {
    ++pos_;
    EmitSet(*set, start);
    return true;
  }
  if (c >= U'1' && c <= U'9') {
    std::size_t end = pos_;
    std::uint64_t number = 0;
    for (; end < chars_.size() && IsDigit(chars_[end].code); ++end) {
      number = std::min<std::uint64_t>(number * 10 + (chars_[end].code - U'0'), UINT32_MAX);
    }
    // Compares with the groups of the whole pattern, so a reference may precede its group. With
    // one group, "\10" is no reference and is read as octal 10, character 8.
    if (number <= out_.group_count) {
      // The braces keep a digit written next, for example from "\x30", out of the group number.
      Emit("\\g{" + std::to_string(number) + "}", start);
      pos_ = end;
      return true;
    }
    // Not a group: \8 and \9 stand for the digits, \1..\7 start an octal escape.
  }
  // Without named groups "\k" falls through and stands for the letter "k".
  if (c == U'k' && has_named_groups_) return ParseNamedReference();
  if (c == U'c' && !IsAsciiLetter(Peek(1))) {
    EmitChar(U'\\', start);  // the backslash stands for itself and "c" is read next
    return true;
  }
  EmitChar(ReadCharacterEscape(), start);
  return true;
}

bool Translator::ParseNamedReference() {
  // pos_ is on the "k" here, so this is the index of the backslash.
  const std::size_t start = pos_ - 1;
  ++pos_;
  if (AtEnd() || Peek() != U'<') return Fail("invalid named reference", start);
  ++pos_;
  std::string name;
  while (!AtEnd() && Peek() != U'>') AppendName(Peek(), name), ++pos_;
  if (AtEnd()) return Fail("invalid named reference", start);
  ++pos_;
  // Names may be defined after the reference, so they come from the first pass.
  for (const auto& [existing, number] : scanned_names_) {
    if (existing == name) {
      Emit("\\g{" + std::to_string(number) + "}", start);
      return true;
    }
  }
  return Fail("invalid named capture referenced", start);
}

// Only looks the letter up; the caller steps over it when a set comes back.
std::optional<CharSet> Translator::ReadClassEscape(char32_t letter) const {
  switch (letter) {
    case U'd':
      return CharSet::Digits();
    case U'D':
      return CharSet::Digits().Complement(mode_);
    case U'w':
      return CharSet::WordChars();
    case U'W':
      return CharSet::WordChars().Complement(mode_);
    case U's':
      return CharSet::WhiteSpace();
    case U'S':
      return CharSet::WhiteSpace().Complement(mode_);
    default:
      return std::nullopt;
  }
}

// Reads the escape whose letter is at pos_ (the backslash is behind) and answers the character
// it stands for. Letters without a meaning stand for themselves.
char32_t Translator::ReadCharacterEscape() {
  const char32_t c = Peek();
  switch (c) {
    case U'f':
      return ++pos_, U'\f';
    case U'n':
      return ++pos_, U'\n';
    case U'r':
      return ++pos_, U'\r';
    case U't':
      return ++pos_, U'\t';
    case U'v':
      return ++pos_, U'\v';
    case U'c': {
      const char32_t letter = Peek(1);
      pos_ += 2;
      // Both "A" (65) and "a" (97) leave 1. ParseClassAtom also lets digits and "_" through to
      // here: "[\c1]" holds 49 % 32 = 17.
      return static_cast<char32_t>(letter % 32);
    }
    case U'x':
    case U'u': {
      ++pos_;
      // With too few hex digits the letter stands for itself and what follows is read afresh:
      // "\x4g" matches "x4g".
      return ReadHex(c == U'x' ? 2 : 4).value_or(c);
    }
    default:
      if (IsOctalDigit(c)) return ReadLegacyOctal();
      ++pos_;
      return c;
  }
}

char32_t Translator::ReadLegacyOctal() {
  const char32_t first = Peek();
  // A first digit above 3 allows just one more, which keeps the value within 0xFF: "\377" is 255,
  // but "\400" is "\40" (32) followed by a literal "0".
  const std::size_t max_digits = first <= U'3' ? 3 : 2;
  char32_t value = 0;
  for (std::size_t n = 0; n < max_digits && !AtEnd() && IsOctalDigit(Peek()); ++n, ++pos_) {
    value = value * 8 + (Peek() - U'0');
  }
  return value;
}

std::optional<char32_t> Translator::ReadHex(std::size_t digits) {
  char32_t value = 0;
  for (std::size_t i = 0; i < digits; ++i) {
    const int digit = AtEnd(i) ? -1 : HexValue(Peek(i));
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<char32_t>(digit);
  }
  // Moves only after all the digits have been read, so a failed attempt leaves pos_ where the
  // caller's fallback needs it.
  pos_ += digits;
  return value;
}

bool Translator::ParseClass() {
  const std::size_t start = pos_;
  ++pos_;
  const bool negated = !AtEnd() && Peek() == U'^';
  if (negated) ++pos_;
  CharSet set;
  // The loop may run zero times: "[]" then matches nothing, and "[^]" matches every character of
  // the mode.
  while (!AtEnd() && Peek() != U']') {
    ClassAtom first;
    if (!ParseClassAtom(first)) return false;
    // A "-" just before "]" bounds no range. In "[a-]" the "a" is added alone and the dash is read
    // as the next atom.
    if (AtEnd() || Peek() != U'-' || AtEnd(1) || Peek(1) == U']') {
      first.is_set ? set.Add(first.set) : set.Add(first.code);
      continue;
    }
    const std::size_t dash = pos_++;
    ClassAtom last;
    if (!ParseClassAtom(last)) return false;
    if (first.is_set || last.is_set) {
      // A class escape cannot bound a range: both ends and the dash are members.
      first.is_set ? set.Add(first.set) : set.Add(first.code);
      set.Add(U'-');
      last.is_set ? set.Add(last.set) : set.Add(last.code);
    } else if (first.code > last.code) {
      return Fail("range out of order in character class", dash);
    } else {
      set.Add(first.code, last.code);
    }
  }
  if (AtEnd()) return Fail("missing terminating ] for character class", start);
  ++pos_;
  EmitSet(negated ? set.Complement(mode_) : set, start);
  return true;
}

// Reads one member and moves past it. There are no group references inside a class, so "\1" is
// octal here even when group 1 exists.
bool Translator::ParseClassAtom(ClassAtom& atom) {
  const char32_t c = Peek();
  if (c != U'\\') {
    atom.code = c;
    ++pos_;
    return true;
  }
  const std::size_t start = pos_++;
  if (AtEnd()) return Fail("\\ at end of pattern", start);
  const char32_t letter = Peek();
  if (std::optional<CharSet> set = ReadClassEscape(letter)) {
    ++pos_;
    atom.is_set = true;
    atom.set = std::move(*set);
    return true;
  }
  if (letter == U'k' && has_named_groups_) return Fail("invalid escape", start);
  const char32_t control = Peek(1);
  if (letter == U'c' && !IsAsciiLetter(control) && !IsDigit(control) && control != U'_') {
    atom.code = U'\\';  // the backslash stands for itself and "c" is read next
    return true;
  }
  // Inside a class "\b" is the backspace character, not a word boundary.
  if (letter == U'b') {
    ++pos_;
    atom.code = U'\b';
    return true;
  }
  // ParseClass looks for a bare "-", so an escaped one is an ordinary member: "[a\-z]" holds three
  // characters, not a range.
  if (letter == U'-') {
    ++pos_;
    atom.code = U'-';
    return true;
  }
  atom.code = ReadCharacterEscape();
  return true;
}

}  // namespace

// Each call needs its own Translator, because Run moves the result out of it.
std::variant<Translation, CompileError> TranslatePattern(std::string_view pattern, CharMode mode) {
  return Translator(pattern, mode).Run();
}

}  // namespace platform::regex
