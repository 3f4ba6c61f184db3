#include <cstddef>
#include <cstdint>
#include <string>

#include "feeds/download/download_queue_document.h"

// Any bytes as a queue file; what parses must come back the same through the writer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CFileDownloadBatchList list;
  if (ParseDownloadQueue(std::string_view(reinterpret_cast<const char*>(data), size), list) !=
      QueueStatus::kOk) {
    return 0;
  }
  std::string text = SerializeDownloadQueue(list);
  CFileDownloadBatchList again;
  if (!text.empty() && (ParseDownloadQueue(text, again) != QueueStatus::kOk || again != list)) {
    __builtin_trap();
  }
  return 0;
}
