#pragma once

#include <memory>

#include "platform/browser/text_range.h"
#include "platform/browser/text_range_batch.h"
#include "platform/browser/webengine/document_state.h"
#include "platform/com/object.h"

namespace platform::browser::webengine {

// A range as two text positions; every operation is one call of the frame script's document
// functions, which count positions the same way.
class WebEngineTextRange : public com::Object<TextRange, TextRangeBatch> {
 public:
  WebEngineTextRange(std::shared_ptr<DocumentState> document, int start, int end)
      : document_(std::move(document)), start_(start), end_(end) {}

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
  // One script call for all occurrences of all items: the page is laid out again once.
  com::HRESULT ExecCommandOnEach(std::string_view command,
                                 std::span<TextOccurrences> items) override;

 private:
  com::HRESULT Call(const char* name, QVariantList args, QVariant* value);
  com::HRESULT Move(int* position, TextUnit unit, std::int32_t count, std::int32_t* moved);

  std::shared_ptr<DocumentState> document_;
  int start_ = 0;
  int end_ = 0;
};

}  // namespace platform::browser::webengine
