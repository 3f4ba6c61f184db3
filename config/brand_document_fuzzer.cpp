// Brand files arrive with brand data updates from the network: any bytes must read safely.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "config/brand_configuration.h"
#include "platform/xml/document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto document = platform::xml::Document::Create();
  if (!document) return 0;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (!(*document)->LoadBytes(bytes)) return 0;
  BrandConfiguration configuration("/nonexistent/");
  Options defaults;
  configuration.ReadDocument((*document)->DocumentElement(), &defaults);
  std::vector<MenuItem> menu;  // the way mainmenu.xml is read
  ReadMenuItems((*document)->DocumentElement(), &menu);
  return 0;
}
