/*
 * Implements searching, painting, moving and reading over a half-open range of a document's text.
 * MoveInText and FindInText do the position arithmetic on plain strings, and the range methods
 * apply them to the text in the shared DomState. Positions count char32_t elements, so UTF-8 input
 * is decoded before searching and text is encoded again on the way out. Paint is a list of colour
 * strings in DomState indexed by the same positions, which ranges over one document share.
 */
#include "platform/browser/fake/fake_text_range.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/text.h"
#include "platform/browser/make_as.h"

namespace platform::browser::fake {
namespace {

// Folds ASCII and the Latin-1 capitals, for example 0xC9 to 0xE9. 0xD7 is the multiplication sign,
// which has no lower case. Each character maps to exactly one, so a match is as long as its
// needle.
char32_t Fold(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  return c;
}

// Everything from 0x80 up counts as a word character, so accented letters do not split a word;
// neither does non-ASCII punctuation.
bool IsWordChar(char32_t c) {
  return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') ||
         c == U'_' || c >= 0x80;
}

// A word step passes the rest of the word and then the gap behind it: in "ab, cd" it goes from 0
// to 4. A character step needs pos to be below the text size, which MoveInText checks.
std::size_t StepForward(const std::u32string& text, std::size_t pos, TextUnit unit) {
  if (unit == TextUnit::kCharacter) return pos + 1;
  while (pos < text.size() && IsWordChar(text[pos])) ++pos;
  while (pos < text.size() && !IsWordChar(text[pos])) ++pos;
  return pos;
}

// Mirrors StepForward by passing the gap first and then the word, so it lands on a word start: in
// "ab, cd" from 4 to 0. pos must be above 0, or the character step would wrap around.
std::size_t StepBackward(const std::u32string& text, std::size_t pos, TextUnit unit) {
  if (unit == TextUnit::kCharacter) return pos - 1;
  while (pos > 0 && !IsWordChar(text[pos - 1])) --pos;
  while (pos > 0 && IsWordChar(text[pos - 1])) --pos;
  return pos;
}

}  // namespace

std::size_t MoveInText(const std::u32string& text, std::size_t pos, TextUnit unit,
                       std::int32_t count, std::int32_t* moved) {
  std::int32_t done = 0;
  pos = std::min(pos, text.size());
  if (unit == TextUnit::kTextEdit) {
    // The whole jump counts as one unit however large count is, and as 0 when pos is already at
    // that end.
    const std::size_t target = count > 0 ? text.size() : count < 0 ? 0 : pos;
    if (target != pos) done = count > 0 ? 1 : -1;
    if (moved) *moved = done;
    return target;
  }
  // Only one of the two loops runs, depending on the sign of count. Each stops at the edge of the
  // text, so in "abc" from 1, a count of 5 characters ends at 3 with 2 moved, and -5 ends at 0
  // with -1 moved.
  for (; count > 0 && pos < text.size(); --count, ++done) pos = StepForward(text, pos, unit);
  for (; count < 0 && pos > 0; ++count, --done) pos = StepBackward(text, pos, unit);
  if (moved) *moved = done;
  return pos;
}

std::optional<std::size_t> FindInText(const std::u32string& text, std::u32string_view needle,
                                      std::size_t start, std::size_t end) {
  end = std::min(end, text.size());
  // An empty needle would otherwise match at every position, and ExecCommandOnEach would count
  // them all.
  if (needle.empty() || end < needle.size()) return std::nullopt;
  for (std::size_t i = start; i + needle.size() <= end; ++i) {
    std::size_t k = 0;
    while (k < needle.size() && Fold(text[i + k]) == Fold(needle[k])) ++k;
    if (k == needle.size()) return i;
  }
  return std::nullopt;
}

FakeTextRange::FakeTextRange(std::shared_ptr<DomState> dom, std::size_t start, std::size_t end)
    : dom_(std::move(dom)), start_(start), end_(end) {}

com::HRESULT FakeTextRange::FindText(std::string_view text, bool* found) {
  if (!found) return com::E_POINTER;
  *found = false;
  if (!dom_->alive) return com::E_FAIL;
  const std::u32string needle = DecodeUtf8(text);
  // The search covers only the current range, so searching again after a hit looks inside that
  // match; a caller has to move the ends to go on.
  const auto at = FindInText(dom_->text(), needle, start_, end_);
  if (!at) return com::S_OK;
  start_ = *at;
  end_ = *at + needle.size();
  *found = true;
  return com::S_OK;
}

namespace {

// Removed paint is stored as no colour, so that reading it back answers "".
std::string StoredColour(std::string_view value) {
  return EqualsIgnoreCase(value, "transparent") ? "" : std::string(value);
}

void Paint(std::vector<std::string>& colours, std::size_t start, std::size_t end,
           const std::string& colour) {
  // Needs start <= end <= colours.size(), since the fill writes through iterators without a bounds
  // check.
  std::fill(colours.begin() + static_cast<std::ptrdiff_t>(start),
            colours.begin() + static_cast<std::ptrdiff_t>(end), colour);
}

}  // namespace

com::HRESULT FakeTextRange::ExecCommand(std::string_view command, std::string_view value,
                                        bool* done) {
  if (!done) return com::E_POINTER;
  *done = false;
  if (!dom_->alive) return com::E_FAIL;
  if (!EqualsIgnoreCase(command, "BackColor")) return com::E_INVALIDARG;
  Paint(dom_->colours(), start_, end_, StoredColour(value));
  *done = true;
  return com::S_OK;
}

com::HRESULT FakeTextRange::ExecCommandOnEach(std::string_view command,
                                              std::span<TextOccurrences> items) {
  // Counts are reset before any check, so a failed call leaves zeros and not the results of an
  // earlier one.
  for (TextOccurrences& item : items) item.count = 0;
  if (!dom_->alive) return com::E_FAIL;
  if (!EqualsIgnoreCase(command, "BackColor")) return com::E_INVALIDARG;
  for (TextOccurrences& item : items) {
    const std::u32string needle = DecodeUtf8(item.text);
    const std::string colour = StoredColour(item.value);
    // The search resumes one character after each hit, so overlapping matches count too: "ana" in
    // "banana" is found at 1 and 3, giving 2. The range itself does not move, and a later item
    // paints over an earlier one.
    for (auto at = FindInText(dom_->text(), needle, start_, end_); at;
         at = FindInText(dom_->text(), needle, *at + 1, end_)) {
      Paint(dom_->colours(), *at, *at + needle.size(), colour);
      ++item.count;
    }
  }
  return com::S_OK;
}

com::HRESULT FakeTextRange::QueryCommandValue(std::string_view command, std::string* value) {
  if (!value) return com::E_POINTER;
  value->clear();
  if (!dom_->alive) return com::E_FAIL;
  if (!EqualsIgnoreCase(command, "BackColor")) return com::E_INVALIDARG;
  // A range at the very end of the text has no first character, and the value stays "".
  if (start_ < dom_->colours().size()) *value = dom_->colours()[start_];
  return com::S_OK;
}

com::HRESULT FakeTextRange::MoveStart(TextUnit unit, std::int32_t count, std::int32_t* moved) {
  if (!dom_->alive) return com::E_FAIL;
  start_ = MoveInText(dom_->text(), start_, unit, count, moved);
  // A start moved past the end takes the end along, leaving an empty range; MoveEnd does the
  // reverse. This keeps start_ <= end_, on which the length in GetText relies.
  end_ = std::max(end_, start_);
  return com::S_OK;
}

com::HRESULT FakeTextRange::MoveEnd(TextUnit unit, std::int32_t count, std::int32_t* moved) {
  if (!dom_->alive) return com::E_FAIL;
  end_ = MoveInText(dom_->text(), end_, unit, count, moved);
  start_ = std::min(start_, end_);
  return com::S_OK;
}

com::HRESULT FakeTextRange::InRange(TextRange* other, bool* inside) {
  if (!other || !inside) return com::E_POINTER;
  *inside = false;
  auto* range = dynamic_cast<FakeTextRange*>(other);
  // Ranges belong together only if they share the same DomState object; equal text is not enough.
  if (!range || range->dom_ != dom_) return com::E_INVALIDARG;
  *inside = start_ <= range->start_ && range->end_ <= end_;
  return com::S_OK;
}

com::HRESULT FakeTextRange::Select() {
  if (!dom_->alive) return com::E_FAIL;
  dom_->selection() = std::make_pair(start_, end_);
  return com::S_OK;
}

com::HRESULT FakeTextRange::ScrollIntoView(ScrollAlign) {
  if (!dom_->alive) return com::E_FAIL;
  // The recorded position is the text position of the range's start, and the alignment is ignored.
  dom_->scroll_position = start_;
  return com::S_OK;
}

com::HRESULT FakeTextRange::GetText(std::string* text) {
  if (!text) return com::E_POINTER;
  if (!dom_->alive) return com::E_FAIL;
  *text = EncodeUtf8(std::u32string_view(dom_->text()).substr(start_, end_ - start_));
  return com::S_OK;
}

// Reads only the range's own fields, so it answers even when the document is no longer alive. The
// copy moves independently but shares the document state.
com::HRESULT FakeTextRange::Duplicate(com::ComPtr<TextRange>* copy) {
  if (!copy) return com::E_POINTER;
  *copy = MakeAs<TextRange, FakeTextRange>(dom_, start_, end_);
  return com::S_OK;
}

}  // namespace platform::browser::fake
