#pragma once

#include <cstddef>
#include <memory>

#include "platform/browser/fake/fake_dom.h"
#include "platform/browser/text_range.h"
#include "platform/browser/text_range_batch.h"
#include "platform/com/object.h"

namespace platform::browser::fake {

// A range over a fake document's text (DomState::text), [start, end).
class FakeTextRange : public com::Object<TextRange, TextRangeBatch> {
 public:
  FakeTextRange(std::shared_ptr<DomState> dom, std::size_t start, std::size_t end);

  com::HRESULT FindText(std::string_view text, bool* found) override;
  com::HRESULT ExecCommand(std::string_view command, std::string_view value, bool* done) override;
  com::HRESULT QueryCommandValue(std::string_view command, std::string* value) override;
  com::HRESULT MoveStart(TextUnit unit, std::int32_t count, std::int32_t* moved) override;
  com::HRESULT MoveEnd(TextUnit unit, std::int32_t count, std::int32_t* moved) override;
  com::HRESULT InRange(TextRange* other, bool* inside) override;
  com::HRESULT Select() override;
  com::HRESULT ScrollIntoView(ScrollAlign align) override;
  com::HRESULT GetText(std::string* text) override;
  com::HRESULT Duplicate(com::ComPtr<TextRange>* copy) override;
  com::HRESULT ExecCommandOnEach(std::string_view command,
                                 std::span<TextOccurrences> items) override;

 private:
  std::shared_ptr<DomState> dom_;
  std::size_t start_ = 0;
  std::size_t end_ = 0;
};

// Moves `pos` in `text` by `count` units; answers the new position, *moved the units moved.
std::size_t MoveInText(const std::u32string& text, std::size_t pos, TextUnit unit,
                       std::int32_t count, std::int32_t* moved);
// First case-insensitive occurrence of `needle` starting in [start, end) and ending by `end`.
std::optional<std::size_t> FindInText(const std::u32string& text, std::u32string_view needle,
                                      std::size_t start, std::size_t end);

}  // namespace platform::browser::fake
