#include "word_addin/search_text.h"

#include "resources/glimmetword/strings.h"
#include "search/encoder/query_encoder.h"

namespace {

// The encoded marks, and the encoded literal texts of the same codes, in the order they go.
// "%ff" stays lower case on purpose: the encoder writes upper-case digits, so only the literal
// text "%ff" of a selection (encoded "%25ff") is dropped by it; a byte 255 never reaches the
// address from a UTF-8 selection, which holds no such byte.
constexpr std::string_view kDroppedMarks[] = {"%01",   "%2501", "%02",   "%2502", "%03",
                                              "%2503", "%07",   "%2507", "%ff",   "%25ff"};

void EraseAll(std::string& text, std::string_view pattern) {
  std::string kept;
  kept.reserve(text.size());
  std::size_t from = 0;
  for (std::size_t at = text.find(pattern); at != std::string::npos;
       at = text.find(pattern, from)) {
    kept.append(text, from, at - from);
    from = at + pattern.size();
  }
  kept.append(text, from);
  text = std::move(kept);
}

}  // namespace

std::string PrepareSearchText(std::string_view selection) {
  std::string once = EncodeQueryValue(selection);
  for (std::string_view mark : kDroppedMarks) EraseAll(once, mark);
  std::string twice = EncodeQueryValue(once);
  if (twice.size() > kMaxSearchTextLength) twice.resize(kMaxSearchTextLength);
  return twice;
}

std::string SearchAddressFor(std::string_view selection) {
  return resources::glimmetword::ResourceString(resources::glimmetword::kIdsSearchAddress) +
         PrepareSearchText(selection);
}
