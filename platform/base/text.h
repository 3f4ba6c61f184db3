#pragma once

#include <string>
#include <string_view>

namespace platform {

// Case-insensitive comparisons in the system's sense: ASCII letters fold, other bytes compare as
// they are (key and value names, file patterns, scheme names).
char AsciiToLower(char c);
std::string AsciiLower(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);
bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix);

}  // namespace platform
