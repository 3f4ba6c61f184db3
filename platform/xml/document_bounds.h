#pragma once

#include <libxml/tree.h>

#include <string_view>

namespace platform::xml::internal {

// False when a start tag of `bytes` carries more than kMaxAttributesPerElement attributes, or
// the bytes are in an encoding that hides them from this count (document_limits.h). Linear in
// the size; run before the parser.
bool AttributeCountsWithinBound(std::string_view bytes);

// False when a node of the parsed `doc` stands for more than kMaxNodeTextBytes of text, or the
// whole document for more than kMaxDocumentTextBytes, entity references replaced. Each entity's
// expansion is measured once, so the check is linear in the size of the tree.
bool ExpandedTextWithinBound(const xmlDoc* doc);

}  // namespace platform::xml::internal
