// Feed documents come from any site on the network: any bytes must parse safely, and every
// headline that comes out must open as a web page.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "feeds/parse/feed_channel.h"
#include "feeds/parse/headline_link.h"
#include "feeds/parse/shorten_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto document = platform::xml::Document::Create(
      [](const std::string&) -> platform::Result<platform::xml::FetchedBody> {
        return platform::kErrorInternetCannotConnect;
      });
  if (!document) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (!(*document)->LoadBytes(bytes)) return 0;
  CFeedChannel channel;
  std::vector<CFeedHeadline> headlines;
  if (!ParseFeedDocument(**document, &channel, &headlines)) return 0;
  for (const CFeedHeadline& headline : headlines) {
    if (!IsWebAddress(headline.Link)) __builtin_trap();
    if (ShortenText(headline.Title).size() > 4 * kShortenedLength + 3) __builtin_trap();
  }
  return 0;
}
