#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The user's recent notices in the order they were sent, kept as one registry value so that every
// toolbar window of the user, in any process, can deliver each notice once and in order. Each
// notice gets the next sequence number; the log keeps the last kCapacity of them.
//
// A plain value: no locking of its own. Writers read, append and write it back under the channel
// mutex (CSearchBarIPC).
struct NoticeLog {
  static constexpr std::size_t kCapacity = 256;

  // The sequence number the next notice will get; the entries are numbers begin() to end() - 1.
  std::uint64_t end = 0;
  std::vector<std::uint32_t> codes;  // oldest first, at most kCapacity

  std::uint64_t begin() const { return end - codes.size(); }

  // Adds `code` as number end(), dropping the oldest entry beyond kCapacity.
  void Append(std::uint32_t code);

  // The stored form: version, end, count and the codes, little-endian.
  std::vector<std::uint8_t> Encode() const;
  // The log of a stored value; none for anything that is not a log of this version written
  // whole (wrong size, count above kCapacity or above end), since the value may hold anything.
  static std::optional<NoticeLog> Decode(std::span<const std::uint8_t> bytes);
};

// What a listener that has delivered every notice before number `next` has to deliver now.
struct NoticeBatch {
  // The listener missed notices the log no longer holds (it fell more than kCapacity behind, or
  // the log was removed and started again): the receiver must reload all shared state.
  bool missed = false;
  std::vector<std::uint32_t> codes;  // in the order sent
  std::uint64_t next = 0;            // the listener's `next` after delivering them
};

NoticeBatch NoticesSince(const NoticeLog& log, std::uint64_t next);
