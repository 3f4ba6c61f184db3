#pragma once

#include <cstddef>

namespace platform::xml {

// What a document may hold before it is refused at load (Load and LoadBytes answer false, the
// document is left empty, and so is every document a style sheet's document() reads). Generous
// for real feeds and files; they stop documents whose cost is out of all proportion to their size.

// Attributes on one element. The parser checks each attribute against all earlier ones of its
// element, so the cost grows with the square of this number; a start tag with more is refused
// before the parser sees it. Counted in the bytes as they arrive, which works for every encoding
// in which "=" and quotes are single bytes of their ASCII values (UTF-8 and the 8-bit sets, and
// UTF-16 and UTF-32, where an attribute's "=" still shows as that byte); documents in an encoding
// where they are not (EBCDIC, UTF-7) are refused. An internal entity's replacement text (markup
// that character references may have spelled) is counted the same way when it is declared.
inline constexpr std::size_t kMaxAttributesPerElement = 1024;

// The text one node stands for (Node::Text of an element, with entity references replaced by the
// text of their entities, nested ones too).
inline constexpr std::size_t kMaxNodeTextBytes = 8u << 20;

// All the text of the document with entity references replaced, attribute values included: what
// reading every node, or a style sheet copying the whole document, can come to.
inline constexpr std::size_t kMaxDocumentTextBytes = 32u << 20;

}  // namespace platform::xml
