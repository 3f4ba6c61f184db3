#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/xml/document.h"
#include "update/update_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto document = platform::xml::Document::Create();
  if (!document) return 0;
  if (!(*document)->LoadBytes(std::string_view(reinterpret_cast<const char*>(data), size))) {
    return 0;
  }
  const auto read = ReadUpdateDocument(**document);
  // Whatever the document says, a file name that survives the reader stays inside its folder.
  if (read) {
    for (const ConfigFile& file : read->config_files) {
      if (!IsPlainFileName(file.filename) || file.downloadurl.empty()) __builtin_trap();
    }
    if (read->offer && read->offer->version.empty()) __builtin_trap();
  }
  return 0;
}
