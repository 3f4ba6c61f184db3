/*
 * Builds and combines sets of characters and writes them as bracketed classes for the engine.
 * Ranges enter a set only through Add, which keeps them sorted, disjoint and non-adjacent.
 * Complement depends on that order to find the gaps in one walk, and ToPattern clips to the mode
 * first, so that nothing the subject cannot hold is written out.
 */
#include "platform/regex/char_set.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace platform::regex {
namespace {

constexpr char32_t kMaxCodePoint = 0x10FFFF;
constexpr char32_t kMaxByte = 0xFF;
constexpr char32_t kSurrogateFirst = 0xD800;
constexpr char32_t kSurrogateLast = 0xDFFF;

// UTF-8 cannot encode surrogates, so that mode has two spans, and a complement never bridges the
// gap between them.
std::vector<CharSet::Range> Universe(CharMode mode) {
  if (mode == CharMode::kBytes) return {{0, kMaxByte}};
  return {{0, kSurrogateFirst - 1}, {kSurrogateLast + 1, kMaxCodePoint}};
}

}  // namespace

CharSet CharSet::Digits() {
  CharSet set;
  set.Add(U'0', U'9');
  return set;
}

CharSet CharSet::WordChars() {
  CharSet set;
  set.Add(U'0', U'9');
  set.Add(U'A', U'Z');
  set.Add(U'_');
  set.Add(U'a', U'z');
  return set;
}

CharSet CharSet::WhiteSpace() {
  CharSet set;
  set.Add(0x09, 0x0D);
  set.Add(0x20);
  set.Add(0xA0);
  set.Add(0x1680);
  set.Add(0x2000, 0x200A);
  set.Add(0x2028, 0x2029);
  set.Add(0x202F);
  set.Add(0x205F);
  set.Add(0x3000);
  set.Add(0xFEFF);
  return set;
}

CharSet CharSet::LineTerminators() {
  CharSet set;
  set.Add(0x0A);
  set.Add(0x0D);
  set.Add(0x2028, 0x2029);
  return set;
}

// Expects first <= last. Adding 10-19 to {0-9, 20-29} inserts it between the two, widens 0-9 to
// 0-19, then swallows 20-29 and leaves the single range 0-29.
void CharSet::Add(char32_t first, char32_t last) {
  auto at = std::lower_bound(ranges_.begin(), ranges_.end(), first,
                             [](const Range& r, char32_t c) { return r.first < c; });
  at = ranges_.insert(at, Range{first, last});
  // Merge with a predecessor that touches it, then swallow every successor that touches it.
  if (at != ranges_.begin() && std::prev(at)->last + 1 >= at->first) {
    std::prev(at)->last = std::max(std::prev(at)->last, at->last);
    // erase answers the element after the removed one, so one step back is the widened
    // predecessor.
    at = std::prev(ranges_.erase(at));
  }
  auto next = std::next(at);
  while (next != ranges_.end() && at->last + 1 >= next->first) {
    at->last = std::max(at->last, next->last);
    next = ranges_.erase(next);
  }
}

// `other` must be a different set, since Add changes ranges_ while the loop walks other's.
void CharSet::Add(const CharSet& other) {
  for (const Range& r : other.ranges_) Add(r.first, r.last);
}

CharSet CharSet::Complement(CharMode mode) const {
  CharSet result;
  for (const Range& u : Universe(mode)) {
    // Wide enough that the step past U+10FFFF cannot wrap.
    std::uint64_t next = u.first;
    // `next` is the first code not yet dealt with. For the digits in byte mode, 0-0x2F is added,
    // `next` moves to 0x3A, and the final step adds 0x3A-0xFF.
    for (const Range& r : ranges_) {
      if (r.last < next || r.first > u.last) continue;
      if (r.first > next) result.Add(static_cast<char32_t>(next), r.first - 1);
      next = std::uint64_t{r.last} + 1;
    }
    if (next <= u.last) result.Add(static_cast<char32_t>(next), u.last);
  }
  return result;
}

CharSet CharSet::ClippedTo(CharMode mode) const {
  CharSet result;
  for (const Range& u : Universe(mode)) {
    for (const Range& r : ranges_) {
      const char32_t first = std::max(r.first, u.first);
      const char32_t last = std::min(r.last, u.last);
      if (first <= last) result.Add(first, last);
    }
  }
  return result;
}

std::string CharSet::ToPattern(CharMode mode) const {
  const CharSet usable = ClippedTo(mode);
  // The outer group makes this an atom, so a quantifier written after it has something ordinary to
  // repeat.
  if (usable.empty()) return "(?:(?!))";
  std::string out = "[";
  for (const Range& r : usable.ranges_) {
    out += EscapeCodePoint(r.first);
    if (r.last != r.first) out += "-" + EscapeCodePoint(r.last);
  }
  return out + "]";
}

std::string EscapeCodePoint(char32_t code) {
  // Only ASCII letters and digits go out bare. Everything else is escaped, so "]", "^" or "-"
  // cannot act as syntax inside a class or outside one; "-" becomes \x{2d}.
  const bool alnum = (code >= U'0' && code <= U'9') || (code >= U'A' && code <= U'Z') ||
                     (code >= U'a' && code <= U'z');
  if (alnum) return std::string(1, static_cast<char>(code));
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "\\x{%x}", static_cast<unsigned>(code));
  return buffer;
}

bool IsMatchable(char32_t code, CharMode mode) {
  if (mode == CharMode::kBytes) return code <= kMaxByte;
  return code <= kMaxCodePoint && (code < kSurrogateFirst || code > kSurrogateLast);
}

}  // namespace platform::regex
