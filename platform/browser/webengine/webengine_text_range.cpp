/*
 * Carries out text range operations by sending a start and end position to script functions
 * through the document's runner. Finding and moving update the stored positions from the answer;
 * painting, selecting and reading leave them as they are. Moving one end past the other drags the
 * other along, so a move never leaves the range reversed. Colour commands accept only "BackColor",
 * in any letter case.
 */
#include "platform/browser/webengine/webengine_text_range.h"

#include <algorithm>

#include "platform/base/text.h"
#include "platform/browser/make_as.h"

namespace platform::browser::webengine {
namespace {

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), text.size());
}

// These numbers are what the script's "move" receives, so they must stay in step with it. The last
// return covers values outside the enumerators.
int UnitNumber(TextUnit unit) {
  switch (unit) {
    case TextUnit::kCharacter:
      return 0;
    case TextUnit::kWord:
      return 1;
    case TextUnit::kTextEdit:
      return 2;
  }
  return 0;
}

}  // namespace

com::HRESULT WebEngineTextRange::Call(const char* name, QVariantList args, QVariant* value) {
  if (!document_->alive) return com::E_FAIL;
  args.prepend(QString::fromStdString(document_->frame));
  return document_->runner->CallShim(name, args, value);
}

com::HRESULT WebEngineTextRange::FindText(std::string_view text, bool* found) {
  if (!found) return com::E_POINTER;
  *found = false;
  QVariant value;
  const com::HRESULT hr = Call("find", {start_, end_, ToQString(text)}, &value);
  if (com::Failed(hr)) return hr;
  const QVariantList match = value.toList();
  // No match is a success with found false, and the range stays where it was. A match moves the
  // range onto the found text.
  if (match.size() != 2) return com::S_OK;
  start_ = match[0].toInt();
  end_ = match[1].toInt();
  *found = true;
  return com::S_OK;
}

com::HRESULT WebEngineTextRange::ExecCommand(std::string_view command, std::string_view value,
                                             bool* done) {
  if (!done) return com::E_POINTER;
  *done = false;
  if (!EqualsIgnoreCase(command, "BackColor")) return com::E_INVALIDARG;
  QVariant answer;
  const com::HRESULT hr = Call("paint", {start_, end_, ToQString(value)}, &answer);
  *done = com::Succeeded(hr) && answer.toBool();
  return hr;
}

com::HRESULT WebEngineTextRange::ExecCommandOnEach(std::string_view command,
                                                   std::span<TextOccurrences> items) {
  // Zeroed before any check, so that an early return leaves no old counts behind.
  for (TextOccurrences& item : items) item.count = 0;
  if (!EqualsIgnoreCase(command, "BackColor")) return com::E_INVALIDARG;
  if (items.empty()) return com::S_OK;
  QVariantList pairs;
  for (const TextOccurrences& item : items) {
    // The explicit QVariant keeps each pair as one nested item. Appending a plain QVariantList
    // would join its items to the outer list, turning two pairs into four loose strings.
    pairs.append(QVariant(QVariantList{ToQString(item.text), ToQString(item.value)}));
  }
  QVariant answer;
  const com::HRESULT hr = Call("paintEach", {start_, end_, pairs}, &answer);
  if (com::Failed(hr)) return hr;
  const QVariantList counts = answer.toList();
  // Counts are matched to items by index, so the answer must have exactly one for each item.
  if (counts.size() != static_cast<qsizetype>(items.size())) return com::E_FAIL;
  for (std::size_t i = 0; i < items.size(); ++i) {
    bool is_number = false;
    const qlonglong painted = counts[static_cast<qsizetype>(i)].toLongLong(&is_number);
    // Rejects negative numbers before the cast to unsigned, which would turn -1 into 4294967295.
    if (!is_number || painted < 0) return com::E_FAIL;
    items[i].count = static_cast<std::uint32_t>(painted);
  }
  return com::S_OK;
}

com::HRESULT WebEngineTextRange::QueryCommandValue(std::string_view command, std::string* value) {
  if (!value) return com::E_POINTER;
  value->clear();
  if (!EqualsIgnoreCase(command, "BackColor")) return com::E_INVALIDARG;
  QVariant answer;
  // Only the start is sent, so the answer describes that position and not the whole range.
  const com::HRESULT hr = Call("colour", {start_}, &answer);
  if (com::Succeeded(hr)) *value = answer.toString().toStdString();
  return hr;
}

// Moves one end of the range. The script answers {new position, units moved}; on failure neither
// position nor moved is written. moved may be null.
com::HRESULT WebEngineTextRange::Move(int* position, TextUnit unit, std::int32_t count,
                                      std::int32_t* moved) {
  QVariant answer;
  const com::HRESULT hr = Call("move", {*position, UnitNumber(unit), count}, &answer);
  if (com::Failed(hr)) return hr;
  const QVariantList result = answer.toList();
  if (result.size() != 2) return com::E_FAIL;
  *position = result[0].toInt();
  if (moved) *moved = result[1].toInt();
  return com::S_OK;
}

com::HRESULT WebEngineTextRange::MoveStart(TextUnit unit, std::int32_t count, std::int32_t* moved) {
  const com::HRESULT hr = Move(&start_, unit, count, moved);
  // With a range of 5 to 10, moving the start to 14 gives 14 to 14.
  end_ = std::max(end_, start_);
  return hr;
}

com::HRESULT WebEngineTextRange::MoveEnd(TextUnit unit, std::int32_t count, std::int32_t* moved) {
  const com::HRESULT hr = Move(&end_, unit, count, moved);
  // The mirror case: with 5 to 10, moving the end to 2 gives 2 to 2.
  start_ = std::min(start_, end_);
  return hr;
}

com::HRESULT WebEngineTextRange::InRange(TextRange* other, bool* inside) {
  if (!other || !inside) return com::E_POINTER;
  *inside = false;
  auto* range = dynamic_cast<WebEngineTextRange*>(other);
  // Positions compare only within one document, so a range of another kind or over another state
  // is refused.
  if (!range || range->document_ != document_) return com::E_INVALIDARG;
  *inside = start_ <= range->start_ && range->end_ <= end_;
  // Equal ends count as inside: 5 to 10 holds 5 to 10 and 7 to 7, but not 7 to 11.
  return com::S_OK;
}

com::HRESULT WebEngineTextRange::Select() {
  QVariant answer;
  return Call("select", {start_, end_}, &answer);
}

com::HRESULT WebEngineTextRange::ScrollIntoView(ScrollAlign align) {
  QVariant answer;
  // Scrolls by the start position alone. Any alignment other than kTop is sent as false.
  return Call("scroll", {start_, align == ScrollAlign::kTop}, &answer);
}

com::HRESULT WebEngineTextRange::GetText(std::string* text) {
  if (!text) return com::E_POINTER;
  QVariant answer;
  const com::HRESULT hr = Call("text", {start_, end_}, &answer);
  if (com::Succeeded(hr)) *text = answer.toString().toStdString();
  return hr;
}

// The copy has its own positions, so moving it leaves this range alone. No script call is made, so
// it also works on a dead document.
com::HRESULT WebEngineTextRange::Duplicate(com::ComPtr<TextRange>* copy) {
  if (!copy) return com::E_POINTER;
  *copy = MakeAs<TextRange, WebEngineTextRange>(document_, start_, end_);
  return com::S_OK;
}

}  // namespace platform::browser::webengine
