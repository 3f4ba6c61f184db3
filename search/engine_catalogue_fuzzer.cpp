// searchengines.xml arrives with brand data updates from the network: any bytes must read safely.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "search/engine_catalogue.h"
#include "search/engine_menu.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto document = platform::xml::Document::Create();
  if (!document) return 0;
  if (!(*document)->LoadBytes(std::string_view(reinterpret_cast<const char*>(data), size))) {
    return 0;
  }
  auto engines = EngineCatalogue::ReadEngines(**document);
  EngineMenuData menu = MakeEngineMenuData(engines);
  (void)ChooseStartingEngine(menu, "web");
  return 0;
}
