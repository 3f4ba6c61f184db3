// feedlist.xml is a file any process of the user can write: any bytes must read safely, and
// whatever reads must save and read back the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "feeds/list/feed_list_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto document = platform::xml::Document::Create();
  if (!document) return 0;
  if (!(*document)->LoadBytes(std::string_view(reinterpret_cast<const char*>(data), size))) {
    return 0;
  }
  std::vector<CFeedListEntry> entries;
  (void)ReadFeedListDocument(**document, &entries);

  auto written = platform::xml::Document::Create();
  if (!written || !WriteFeedListDocument(entries, written->get()).ok()) __builtin_trap();
  auto reread = platform::xml::Document::Create();
  if (!reread || !(*reread)->LoadBytes((*written)->Xml())) __builtin_trap();
  std::vector<CFeedListEntry> again;
  if (ReadFeedListDocument(**reread, &again) != FeedListLoad::kSuccess || again != entries) {
    __builtin_trap();
  }
  return 0;
}
