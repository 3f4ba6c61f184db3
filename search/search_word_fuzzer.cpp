// Search words come from whatever reached the primary field, smart-matched addresses included.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "search/search_word.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto words = SearchWords(text);
  if (words.size() > size) std::abort();
  // Every word is a non-empty piece of the text, and the pieces come in the text's order.
  std::size_t from = 0;
  for (const std::string& word : words) {
    const std::size_t at = word.empty() ? std::string_view::npos : text.find(word, from);
    if (at == std::string_view::npos) std::abort();
    from = at + word.size();
  }
  return 0;
}
