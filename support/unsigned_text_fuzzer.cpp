#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "support/unsigned_text.h"

// A converted value written back in decimal must be the digits of the text without white space
// and leading zeros.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto value = support::ParseUnsigned(text);
  if (!value) return 0;
  const auto first = text.find_first_of("0123456789");
  const auto last = text.find_last_of("0123456789");
  std::string digits(text.substr(first, last - first + 1));
  while (digits.size() > 1 && digits.front() == '0') digits.erase(0, 1);
  if (std::to_string(*value) != digits) std::abort();
  return 0;
}
