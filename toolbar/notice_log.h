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
// A log has a random identity, drawn when a writer starts one (no log yet, or a value that is not
// one). Sequence numbers start at 0 in every log, so the identity is what tells a listener that
// the log it followed was removed and begun again rather than merely grown.
//
// A plain value: no locking of its own. Writers read, append and write it back under the channel
// mutex (CSearchBarIPC).
struct NoticeLog {
  static constexpr std::size_t kCapacity = 256;

  std::uint64_t id = 0;  // 0: there is no log yet
  // The sequence number the next notice will get; the entries are numbers begin() to end - 1.
  std::uint64_t end = 0;
  std::vector<std::uint32_t> codes;  // oldest first, at most kCapacity

  std::uint64_t begin() const { return end - codes.size(); }

  // A new empty log with a fresh non-zero identity.
  static NoticeLog Start();
  // Adds `code` as number `end`, dropping the oldest entry beyond kCapacity.
  void Append(std::uint32_t code);

  // The stored form: version, identity, end, count and the codes, little-endian.
  std::vector<std::uint8_t> Encode() const;
  // The log of a stored value; none for anything that is not a whole log of this version (wrong
  // size, identity 0, count above kCapacity or above end), since the value may hold anything.
  static std::optional<NoticeLog> Decode(std::span<const std::uint8_t> bytes);
};

// How far one listener has delivered: every notice of log `log_id` before number `next`.
struct NoticeCursor {
  std::uint64_t log_id = 0;  // 0: it started when there was no log
  std::uint64_t next = 0;
};

// What that listener has to deliver now.
struct NoticeBatch {
  // The listener missed notices the log no longer holds (it fell more than kCapacity behind, or
  // the log was removed or begun again): the receiver must reload all shared state.
  bool missed = false;
  std::vector<std::uint32_t> codes;  // in the order sent
  NoticeCursor cursor;               // the listener's cursor after delivering them
};

// The cursor of a listener that starts now: at the end of `log`.
NoticeCursor CursorAtEnd(const NoticeLog& log);
NoticeBatch NoticesSince(const NoticeLog& log, NoticeCursor cursor);
