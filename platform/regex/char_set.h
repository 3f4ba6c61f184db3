#pragma once

#include <string>
#include <vector>

namespace platform::regex {

// How the subject's characters are counted: Unicode code points of UTF-8 text, or single bytes.
enum class CharMode { kUtf8, kBytes };

// A set of characters as sorted, disjoint, non-adjacent closed ranges. Character classes of a
// pattern are built here and written out as explicit ranges, so that the engine's own notion of
// \s, \w or "." never enters a match.
class CharSet {
 public:
  struct Range {
    char32_t first;
    char32_t last;
  };

  static CharSet Digits();
  static CharSet WordChars();
  static CharSet WhiteSpace();       // the script's white space and line terminators
  static CharSet LineTerminators();  // \n \r U+2028 U+2029

  void Add(char32_t first, char32_t last);
  void Add(char32_t code) { Add(code, code); }
  void Add(const CharSet& other);

  // Everything the mode can match that is not in this set.
  CharSet Complement(CharMode mode) const;
  // The ranges the mode can match: the bytes 0-0xFF, or every code point but the surrogates.
  CharSet ClippedTo(CharMode mode) const;

  const std::vector<Range>& ranges() const { return ranges_; }
  bool empty() const { return ranges_.empty(); }

  // The set as a self-contained atom of the engine's syntax: "[...]" with \x{..} escapes, or a
  // group that never matches when the set holds nothing the mode can match.
  std::string ToPattern(CharMode mode) const;

 private:
  std::vector<Range> ranges_;
};

// `code` written so that the engine reads it as that one literal character.
std::string EscapeCodePoint(char32_t code);

// Whether a subject in this mode can hold the character at all.
bool IsMatchable(char32_t code, CharMode mode);

}  // namespace platform::regex
