/*
 * Runs arbitrary bytes through the feed detection, directly and by way of text/plain, the type
 * that makes MimeTypeDescription read the text.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/browser/mime_type.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)platform::browser::MimeTypeDescription("text/plain", text);
  (void)platform::browser::FeedContentTypeOf(text);
  return 0;
}
