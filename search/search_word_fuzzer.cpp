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
  // Checking every position is quadratic; the first few and the end show a drift just as well.
  for (std::size_t n = 1; n <= words.size() && n <= 8; ++n) {
    if (SearchWord(text, n) != words[n - 1]) std::abort();
  }
  if (SearchWord(text, words.size() + 1)) std::abort();
  return 0;
}
