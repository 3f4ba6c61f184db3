#pragma once

#include <libxml/tree.h>

#include <string_view>
#include <vector>

namespace platform::xml::internal {

// Evaluates a child path ("a/b", "/a/b", "*", ".") from `context`; see Node::SelectNodes for
// the language. Answers the matching nodes in document order; nothing for a path outside the
// language. With `first_only`, stops at the first match.
std::vector<xmlNodePtr> EvaluatePath(xmlNodePtr context, std::string_view path, bool first_only);

}  // namespace platform::xml::internal
