/*
 * Turns the notice log into bytes and back, and works out what a listener still has to deliver.
 * Encode and Decode share one layout of fixed offsets, so a change to either must change the other
 * and kHeaderSize. NoticesSince relies on the rule that there are never more codes than end, which
 * Append keeps and Decode checks.
 */
#include "toolbar/notice_log.h"

#include <random>

namespace {

constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kHeaderSize = 4 + 8 + 8 + 4;

void Put(std::vector<std::uint8_t>& out, std::uint64_t number, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(number >> (8 * i)));
}

// Does not check bounds: Decode settles the size before each read.
std::uint64_t Get(std::span<const std::uint8_t> bytes, std::size_t at, int count) {
  std::uint64_t number = 0;
  for (int i = 0; i < count; ++i) number |= std::uint64_t{bytes[at + i]} << (8 * i);
  return number;
}

}  // namespace

NoticeLog NoticeLog::Start() {
  std::random_device source;
  std::uint64_t id = 0;
  while (id == 0) id = (std::uint64_t{source()} << 32) | source();
  NoticeLog log;
  log.id = id;
  return log;
}

void NoticeLog::Append(std::uint32_t code) {
  codes.push_back(code);
  if (codes.size() > kCapacity) codes.erase(codes.begin());
  ++end;
}

std::vector<std::uint8_t> NoticeLog::Encode() const {
  std::vector<std::uint8_t> out;
  out.reserve(kHeaderSize + 4 * codes.size());
  Put(out, kVersion, 4);
  Put(out, id, 8);
  Put(out, end, 8);
  Put(out, codes.size(), 4);
  for (std::uint32_t code : codes) Put(out, code, 4);
  return out;
}

std::optional<NoticeLog> NoticeLog::Decode(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kHeaderSize || Get(bytes, 0, 4) != kVersion) return std::nullopt;
  NoticeLog log;
  log.id = Get(bytes, 4, 8);
  log.end = Get(bytes, 12, 8);
  const std::uint64_t count = Get(bytes, 20, 4);
  // With count above end, begin() would wrap round to a huge number and NoticesSince would index
  // outside the codes.
  if (log.id == 0 || count > kCapacity || count > log.end) return std::nullopt;
  // The count is at most 256 here, so the product cannot overflow. Three codes need exactly 24 +
  // 12 = 36 bytes.
  if (bytes.size() != kHeaderSize + 4 * count) return std::nullopt;
  log.codes.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    log.codes.push_back(static_cast<std::uint32_t>(Get(bytes, kHeaderSize + 4 * i, 4)));
  }
  return log;
}

NoticeCursor CursorAtEnd(const NoticeLog& log) {
  return {log.id, log.end};
}

NoticeBatch NoticesSince(const NoticeLog& log, NoticeCursor cursor) {
  NoticeBatch batch;
  std::uint64_t first = 0;
  if (cursor.log_id == log.id) {
    // A cursor past the end of its own log can only come from a damaged value: start over.
    batch.missed = cursor.next > log.end;
    first = batch.missed ? log.begin() : cursor.next;
  } else if (cursor.log_id != 0) {
    batch.missed = true;
    first = log.begin();
  }
  // A listener that started before there was any log follows the first log from number 0.
  if (first < log.begin()) {
    // With end 266 and 256 codes, begin() is 10: a cursor at 9 has lost number 9 and goes on from
    // 10.
    batch.missed = true;
    first = log.begin();
  }
  batch.codes.assign(log.codes.begin() + static_cast<std::ptrdiff_t>(first - log.begin()),
                     log.codes.end());
  batch.cursor = CursorAtEnd(log);
  return batch;
}
