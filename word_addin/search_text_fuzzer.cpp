// The selection of a document is outside input: whatever bytes it holds, the text appended to the
// search address stays within its length and holds nothing but letters, digits and escapes, so it
// can never end the address's query or add a parameter of its own.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "word_addin/search_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view selection(reinterpret_cast<const char*>(data), size);
  const std::string text = PrepareSearchText(selection);
  if (text.size() > kMaxSearchTextLength) std::abort();
  for (char c : text) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '%') std::abort();
  }
  return 0;
}
