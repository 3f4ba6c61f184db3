#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/regex/char_set.h"
#include "platform/regex/regex.h"

namespace platform::regex {

// A script-syntax pattern rewritten into the engine's syntax, in which every construct is spelt
// out so that none of the engine's own defaults (what "." or \s means, "]" first in a class,
// named groups, octal escapes, possessive quantifiers) can change a match.
struct Translation {
  std::string pattern;
  // For each byte of `pattern`, the byte offset in the source pattern it was made from, so that
  // the engine's own complaints point into the caller's text.
  std::vector<std::size_t> source_offsets;
  std::size_t group_count = 0;
  std::vector<std::pair<std::string, std::size_t>> group_names;  // name, group number
};

// Translates `pattern` for matching in `mode`. In kUtf8 mode the pattern must be valid UTF-8 and
// is read as code points; in kBytes mode each byte is one character. Syntax errors answer the
// message and the byte offset in `pattern`.
std::variant<Translation, CompileError> TranslatePattern(std::string_view pattern, CharMode mode);

}  // namespace platform::regex
