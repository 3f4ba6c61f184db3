#pragma once

#include <cstdint>
#include <string_view>

#include "platform/com/unknown.h"

namespace platform::browser {

// Optional companion of TextRange, asked for through QueryInterface: applies a command to every
// occurrence of a text in one call. Where each page call is costly (the real engine reads the
// whole text anew for every call), painting all occurrences of a word this way costs one call
// instead of four per occurrence.
//
// Threads: GUI thread. Errors: as TextRange (E_POINTER for a null count, E_INVALIDARG for an
// unknown command, E_FAIL when the page did not answer).
class TextRangeBatch : public com::Unknown {
 public:
  static constexpr com::Guid kIid = com::MakeGuid("E6264D35-A3AD-4695-82C6-5390235FB793");

  // Within the range, finds each occurrence of `text` without regard to case (also inside longer
  // words), resuming one character after each match's start so that overlapping occurrences are
  // all reached, and applies `command` with `value` to each as TextRange::ExecCommand would.
  // Only "BackColor" is known. *count is the number of occurrences; an empty `text` has none.
  // The range itself is left as it was.
  virtual com::HRESULT ExecCommandOnEach(std::string_view text, std::string_view command,
                                         std::string_view value, std::uint32_t* count) = 0;
};

}  // namespace platform::browser
