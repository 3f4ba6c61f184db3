#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::regex {

// A character of a pattern and the byte offset where it starts.
struct PatternChar {
  char32_t code = 0;
  std::size_t offset = 0;
};

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF. The matcher skips its
// own validation of subjects that pass this check, so it must be at least as strict as PCRE2's.
bool IsValidUtf8(std::string_view text);

// The code points of valid UTF-8 text.
std::vector<PatternChar> DecodeUtf8(std::string_view text);
// Each byte as one character (the ANSI code page read as Latin-1 values).
std::vector<PatternChar> DecodeBytes(std::string_view text);

// Appends the UTF-8 form of `code` (at most U+10FFFF, no surrogates).
void AppendUtf8(char32_t code, std::string& out);

}  // namespace platform::regex
