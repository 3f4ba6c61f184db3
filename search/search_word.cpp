#include "search/search_word.h"

#include <algorithm>

namespace {

// The word that starts at or after *pos, moving *pos past it; nothing when the text holds no
// further word.
std::optional<std::string> NextWord(std::string_view text, std::size_t* pos) {
  std::size_t at = *pos;
  for (;;) {
    while (at < text.size() && text[at] == ' ') ++at;
    *pos = text.size();
    if (at >= text.size()) return std::nullopt;
    if (text[at] != '"') {
      const std::size_t end = std::min(text.find(' ', at), text.size());
      *pos = end;
      return std::string(text.substr(at, end - at));
    }
    if (at + 1 == text.size()) return std::nullopt;
    const std::size_t close = text.find('"', at + 1);
    if (close == std::string_view::npos) return std::string(text.substr(at + 1));
    if (close > at + 1) {
      *pos = close + 1;
      return std::string(text.substr(at + 1, close - at - 1));
    }
    at = close + 1;  // "" is no word
  }
}

}  // namespace

std::vector<std::string> SearchWords(std::string_view text) {
  std::vector<std::string> words;
  std::size_t pos = 0;
  while (std::optional<std::string> word = NextWord(text, &pos)) words.push_back(*word);
  return words;
}
