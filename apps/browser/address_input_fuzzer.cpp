// Typed addresses, search templates and context-menu entry pages come from the user and from
// registry values any program may write. Input: three texts separated by NUL bytes.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "apps/browser/address_input.h"
#include "apps/browser/browser_settings.h"

namespace {

std::string_view NextPart(std::string_view& input) {
  const std::size_t end = input.find('\0');
  const std::string_view part = input.substr(0, end);
  input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
  return part;
}

// Percent-encoding leaves only unreserved characters, "+" and "%XX" behind.
bool IsEncoded(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || c == '+') continue;
    if (c != '%' || i + 2 >= text.size() ||
        !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
        !std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      return false;
    }
    i += 2;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string_view typed = NextPart(input);
  const std::string_view search_template = NextPart(input);
  const std::string_view page = NextPart(input);

  if (auto address = ostrin_browser::AddressFromInput(typed)) {
    // An address is trimmed; inside it, the engine encodes what needs encoding.
    if (address->empty() || std::isspace(static_cast<unsigned char>(address->front())) ||
        std::isspace(static_cast<unsigned char>(address->back()))) {
      __builtin_trap();
    }
  }
  (void)ostrin_browser::SearchAddress(search_template, typed);
  if (!IsEncoded(ostrin_browser::EncodeQueryComponent(typed, true))) __builtin_trap();
  if (auto entry = ostrin_browser::EntryPageAddress(page, typed, search_template)) {
    if (entry->find("selection=") == std::string::npos) __builtin_trap();
  }
  return 0;
}
