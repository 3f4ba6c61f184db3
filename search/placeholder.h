#pragma once

#include <string>
#include <string_view>

// Replaces every occurrence of `placeholder` in `address` by `text`: found left to right, each
// search going on after the text it replaced (so an inserted text is never scanned again by this
// call and occurrences never overlap), compared byte for byte with case. An empty placeholder
// replaces nothing. Text is bytes: UTF-8 never has a lead or trail byte that equals an ASCII
// character, so placeholders (ASCII) cannot match inside a multi-byte character, and Latin-1 has
// single-byte characters only.
std::string ReplacePlaceholder(std::string_view address, std::string_view placeholder,
                               std::string_view text);

// Replaces every "%TOOLBAR_SEARCH_FIELD%" with `primary_value` as it is (not encoded). Callers
// pass the primary field's value, or "" when there is no primary field or it has no value.
std::string FillSearchFieldPlaceholder(std::string_view address, std::string_view primary_value);
