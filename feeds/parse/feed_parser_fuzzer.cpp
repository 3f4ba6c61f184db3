// Feed documents come from any site on the network: any bytes must parse safely, every headline
// that comes out must open as a web page (or nothing), and a feed readied for a page must carry
// no link that is not a web address.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "feeds/parse/feed_channel.h"
#include "feeds/parse/feed_page_input.h"
#include "feeds/parse/headline_link.h"
#include "feeds/parse/shorten_text.h"

namespace {

bool EmptyOrWeb(const std::string& address) {
  return address.empty() || IsWebAddress(address);
}

std::string_view LocalName(std::string_view name) {
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

void CheckReadiedLinks(const platform::xml::Document& document) {
  for (const platform::xml::Node& element : document.GetElementsByTagName("*")) {
    if (LocalName(element.Name()) != "link") continue;
    if (!EmptyOrWeb(element.GetAttribute("href").value_or(""))) __builtin_trap();
    if (!EmptyOrWeb(element.Text())) __builtin_trap();
  }
}

}  // namespace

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
  if (ParseFeedDocument(**document, &channel, &headlines, "http://feed.example/dir/x.rss")) {
    if (headlines.size() > kMaxFeedHeadlines) __builtin_trap();
    for (const CFeedHeadline& headline : headlines) {
      if (!EmptyOrWeb(headline.Link)) __builtin_trap();
      if (ShortenText(headline.Title).size() > 4 * kShortenedLength + 3) __builtin_trap();
    }
  }
  PrepareFeedForPage((*document)->AsNode(), "http://feed.example/dir/x.rss");
  CheckReadiedLinks(**document);
  return 0;
}
