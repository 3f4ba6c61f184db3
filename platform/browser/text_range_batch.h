#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/com/unknown.h"

namespace platform::browser {

// One text to look for and the command value to apply to each of its occurrences; `count` is
// filled with the number of occurrences reached.
struct TextOccurrences {
  std::string_view text;
  std::string_view value;
  std::uint32_t count = 0;
};

// Optional companion of TextRange, asked for through QueryInterface: applies a command to every
// occurrence of several texts in one call. Where each page call is costly (the real engine reads
// the whole text anew for every call and lays the page out again after a call that changed it),
// painting all occurrences of all words this way costs one call instead of four per occurrence.
//
// Threads: GUI thread. Errors: as TextRange (E_INVALIDARG for an unknown command, E_FAIL when
// the page did not answer).
class TextRangeBatch : public com::Unknown {
 public:
  static constexpr com::Guid kIid = com::MakeGuid("E6264D35-A3AD-4695-82C6-5390235FB793");

  // For each item in turn, finds each occurrence of its text within the range without regard
  // to case (also inside longer words), resuming one character after each match's start so that
  // overlapping occurrences are all reached, and applies `command` with the item's value to each
  // as TextRange::ExecCommand would; where the occurrences of two items overlap, the later item's
  // value wins. Only "BackColor" is known. An empty text has no occurrences. The range itself is
  // left as it was.
  virtual com::HRESULT ExecCommandOnEach(std::string_view command,
                                         std::span<TextOccurrences> items) = 0;
};

}  // namespace platform::browser
