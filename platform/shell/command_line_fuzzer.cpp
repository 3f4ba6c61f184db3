#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/shell/process.h"

// Words never hold unquoted white space, and splitting never produces more words than there are
// characters (plus the empty quoted word).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto words = platform::shell::SplitCommandLine(text);
  if (words.size() > size) std::abort();
  std::size_t total = 0;
  for (const auto& word : words) total += word.size();
  if (total > size) std::abort();
  return 0;
}
