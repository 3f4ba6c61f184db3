/*
 * Checks the notice log's trimming, its stored form and its delivery to listeners. LogOf builds a
 * log whose codes follow from their sequence numbers, and Codes gives the codes expected for a
 * range of numbers, so a test can state exactly which notices should survive or be delivered. The
 * refusal and delivery tests are tables whose labels name the failing case.
 */
#include "toolbar/notice_log.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Notice number i carries code 0x9000 + i, so a code in a result tells which number it had even
// after older entries were dropped. The identity is set directly, and may be 0, which Start never
// gives.
NoticeLog LogOf(std::uint64_t id, std::uint64_t count) {
  NoticeLog log;
  log.id = id;
  for (std::uint64_t i = 0; i < count; ++i) log.Append(static_cast<std::uint32_t>(0x9000 + i));
  return log;
}

// Half-open like the log itself: Codes(3, 5) is 0x9003 and 0x9004.
std::vector<std::uint32_t> Codes(std::uint64_t first, std::uint64_t end) {
  std::vector<std::uint32_t> codes;
  for (std::uint64_t i = first; i < end; ++i)
    codes.push_back(static_cast<std::uint32_t>(0x9000 + i));
  return codes;
}

TEST(NoticeLogTest, KeepsTheNewestEntriesWithTheirNumbers) {
  const NoticeLog log = LogOf(7, NoticeLog::kCapacity + 10);
  EXPECT_EQ(log.end, NoticeLog::kCapacity + 10);
  EXPECT_EQ(log.begin(), 10u);
  EXPECT_EQ(log.codes, Codes(10, NoticeLog::kCapacity + 10));
}

TEST(NoticeLogTest, StartsLogsWithDistinctNonZeroIdentities) {
  const NoticeLog first = NoticeLog::Start();
  const NoticeLog second = NoticeLog::Start();
  EXPECT_NE(first.id, 0u);
  EXPECT_NE(first.id, second.id);
  EXPECT_EQ(first.end, 0u);
  EXPECT_TRUE(first.codes.empty());
}

TEST(NoticeLogTest, DecodesWhatItEncodes) {
  // The last count, 261, leaves 256 codes with end at 261, so a mix-up of the stored end and count
  // would show.
  for (std::uint64_t count : {std::uint64_t{0}, std::uint64_t{3}, NoticeLog::kCapacity + 5}) {
    const NoticeLog log = LogOf(0x1122334455667788, count);
    const auto decoded = NoticeLog::Decode(log.Encode());
    ASSERT_TRUE(decoded) << count;
    EXPECT_EQ(decoded->id, log.id);
    EXPECT_EQ(decoded->end, log.end);
    EXPECT_EQ(decoded->codes, log.codes);
  }
}

TEST(NoticeLogTest, RefusesValuesThatAreNotAWholeLog) {
  const std::vector<std::uint8_t> good = LogOf(5, 2).Encode();
  struct Case {
    const char* label;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<Case> cases = {{"empty", {}}, {"header cut", {good.begin(), good.begin() + 10}}};
  cases.push_back({"entry cut", {good.begin(), good.end() - 1}});
  cases.push_back({"extra byte", good});
  cases.back().bytes.push_back(0);
  cases.push_back({"other version", good});
  cases.back().bytes[0] = 2;
  cases.push_back({"no identity", LogOf(0, 2).Encode()});
  // Count 2 claimed by a log whose end is 1: more entries than numbers were ever given.
  cases.push_back({"count above end", good});
  // Offset 12 lies behind the 4-byte version and the 8-byte identity, so this changes the lowest
  // byte of end from 2 to 1.
  cases.back().bytes[12] = 1;
  // A count above the capacity, with as many entries really present.
  NoticeLog huge = LogOf(5, 0);
  // Filled without Append, which would trim the list. With end equal to the count and the size
  // right, only the capacity check can refuse it.
  huge.codes.assign(NoticeLog::kCapacity + 1, 1);
  huge.end = huge.codes.size();
  cases.push_back({"count above capacity", huge.Encode()});
  for (const Case& c : cases) EXPECT_FALSE(NoticeLog::Decode(c.bytes)) << c.label;
}

TEST(NoticeLogTest, DeliversEachNoticeOnceInOrderAndTellsWhatWasMissed) {
  const std::uint64_t full = NoticeLog::kCapacity + 10;  // entries 10 .. full - 1 remain
  struct Case {
    const char* label;
    NoticeLog log;
    NoticeCursor cursor;
    bool missed;
    std::vector<std::uint32_t> codes;
  };
  const Case cases[] = {
      {"up to date", LogOf(7, 5), {7, 5}, false, {}},
      {"two behind", LogOf(7, 5), {7, 3}, false, Codes(3, 5)},
      {"behind by exactly what the log holds", LogOf(7, full), {7, 10}, false, Codes(10, full)},
      {"behind by more than the log holds", LogOf(7, full), {7, 9}, true, Codes(10, full)},
      {"started before any log", LogOf(7, 3), {0, 0}, false, Codes(0, 3)},
      {"started before any log, log overflowed", LogOf(7, full), {0, 0}, true, Codes(10, full)},
      {"log begun again", LogOf(8, 2), {7, 40}, true, Codes(0, 2)},
      {"log begun again and as long as before", LogOf(8, 5), {7, 3}, true, Codes(0, 5)},
      {"log removed", NoticeLog{}, {7, 4}, true, {}},
      {"cursor past the end", LogOf(7, 2), {7, 9}, true, Codes(0, 2)},
  };
  for (const Case& c : cases) {
    const NoticeBatch batch = NoticesSince(c.log, c.cursor);
    EXPECT_EQ(batch.missed, c.missed) << c.label;
    EXPECT_EQ(batch.codes, c.codes) << c.label;
    // A removed log has identity 0 and end 0, so its listener returns to the state of one that
    // started before any log.
    EXPECT_EQ(batch.cursor.log_id, c.log.id) << c.label;
    EXPECT_EQ(batch.cursor.next, c.log.end) << c.label;
    // Whatever it was, the listener is up to date afterwards.
    EXPECT_TRUE(NoticesSince(c.log, batch.cursor).codes.empty()) << c.label;
  }
}

}  // namespace
