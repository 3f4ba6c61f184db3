/*
 * Folds A to Z byte by byte, whatever the locale, and builds the equality, prefix and suffix tests
 * on that one folding.
 */
#include "platform/base/text.h"

#include <algorithm>

namespace platform {

char AsciiToLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string AsciiLower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), AsciiToLower);
  return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  // std::equal is given no end for b, so the sizes must match before it runs.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return AsciiToLower(x) == AsciiToLower(y);
         });
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix) {
  // Checked first because a shorter text would wrap the subtraction and make substr throw.
  return text.size() >= suffix.size() &&
         EqualsIgnoreCase(text.substr(text.size() - suffix.size()), suffix);
}

}  // namespace platform
