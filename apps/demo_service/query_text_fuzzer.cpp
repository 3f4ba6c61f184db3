// Request query text from anyone on the machine: decoding must accept every byte string, and the
// escaped form must never leave markup characters for the page.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "apps/demo_service/query_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string decoded = demo_service::DecodeQueryComponent(input);
  if (decoded.size() > input.size()) std::abort();
  std::string twice = demo_service::DecodeQueryComponent(decoded);
  std::string escaped = demo_service::EscapeHtml(twice);
  if (escaped.find_first_of("<>\"'") != std::string::npos) std::abort();
  for (const std::string& word : demo_service::QueryWords(twice)) {
    if (word.empty() || word.find_first_of(" \t\r\n\f\v") != std::string::npos) std::abort();
  }
  return 0;
}
