#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/com/com_ptr.h"
#include "platform/com/unknown.h"

namespace platform::browser {

// Units of MoveStart and MoveEnd. kTextEdit moves to the start (negative count) or end (positive)
// of the document's text.
enum class TextUnit { kCharacter, kWord, kTextEdit };

enum class ScrollAlign { kTop, kBottom };

// A stretch of a document's rendered text: the text of the body's text nodes in document order
// (script and style contents left out), addressed by character positions. A range stays valid
// while the page's text is unchanged; highlighting does not change the text.
//
// Threads: GUI thread. Errors: E_POINTER for null out parameters, E_INVALIDARG for an unknown
// command or a range of another document, E_FAIL when the page did not answer.
class TextRange : public com::Unknown {
 public:
  static constexpr com::Guid kIid = com::MakeGuid("4E5039E2-EB1E-4FA9-AF0F-A049BD1F1CC6");

  // Searches `text` forward inside the range, without regard to case, also inside longer words.
  // Found: the range becomes the match and *found is true. Not found: the range is unchanged.
  virtual com::HRESULT FindText(std::string_view text, bool* found) = 0;
  // "BackColor" with a colour name or "#rrggbb" paints the range's background; "transparent"
  // removes the paint.
  virtual com::HRESULT ExecCommand(std::string_view command, std::string_view value,
                                   bool* done) = 0;
  // The "BackColor" of the range's first character as it was set ("" when none or removed).
  virtual com::HRESULT QueryCommandValue(std::string_view command, std::string* value) = 0;
  // Move an end by `count` units (negative: backwards), clamped to the document; *moved is the
  // number of units actually moved. The other end follows when the two would cross.
  virtual com::HRESULT MoveStart(TextUnit unit, std::int32_t count, std::int32_t* moved) = 0;
  virtual com::HRESULT MoveEnd(TextUnit unit, std::int32_t count, std::int32_t* moved) = 0;
  // Whether `other` lies within this range (same document, both ends inside).
  virtual com::HRESULT InRange(TextRange* other, bool* inside) = 0;
  // Makes the range the document's selection.
  virtual com::HRESULT Select() = 0;
  virtual com::HRESULT ScrollIntoView(ScrollAlign align) = 0;
  virtual com::HRESULT GetText(std::string* text) = 0;
  virtual com::HRESULT Duplicate(com::ComPtr<TextRange>* copy) = 0;
};

}  // namespace platform::browser
