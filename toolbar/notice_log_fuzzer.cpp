#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "toolbar/notice_log.h"

// The notice log comes from a registry value anyone of the user may have written: every decoded
// log must encode back to the same bytes and answer any cursor without reading outside itself.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const auto log = NoticeLog::Decode(bytes);
  if (!log) return 0;
  const auto encoded = log->Encode();
  if (encoded.size() != size || !std::equal(encoded.begin(), encoded.end(), bytes.begin())) {
    std::abort();
  }
  for (std::uint64_t next : {std::uint64_t{0}, log->begin(), log->end, log->end + 1}) {
    for (std::uint64_t id : {std::uint64_t{0}, log->id, log->id + 1}) {
      const NoticeBatch batch = NoticesSince(*log, {id, next});
      if (batch.codes.size() > log->codes.size()) std::abort();
    }
  }
  return 0;
}
