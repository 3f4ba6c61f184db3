#pragma once

#include <string>
#include <string_view>

#include "search/search_engine.h"

// A "last, first" or "first last" value taken apart for the two placeholders of a field with
// the lastcommafirst flag.
struct NameParts {
  std::string first;
  std::string last;
};

// Trims the value; then, when it holds a comma, the part before the first comma is the last
// name and the part after it the first name; otherwise, when it holds a space, the part before
// the first space is the first name and the rest the last name; otherwise the whole value is the
// last name. White space next to the split point is trimmed off both parts.
NameParts SplitLastCommaFirst(std::string_view value);

// The field's value put into `address` by the rules of its spec:
// - plain: every spec.urlsubstitute becomes the value, query-encoded unless kFieldNoUrlEncode;
// - kFieldLastCommaFirst: spec.urlsubstitute + "_first" becomes the encoded first name, then
//   spec.urlsubstitute + "_last" the encoded last name; the bare placeholder stays and
//   kFieldNoUrlEncode has no effect.
// Pure; any thread.
std::string Substitute(const SearchFieldSpec& spec, std::string_view value,
                       std::string_view address);
