#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace demo_service {

// A query value as the browser sent it, made readable: "+" is a space and "%XX" the byte XX. A
// "%" not followed by two hex digits stays as it is, so any input decodes to something.
std::string DecodeQueryComponent(std::string_view encoded);

// `text` made safe inside HTML text and inside a quoted attribute value: & < > " ' become
// character references. Also right for XML text and attributes.
std::string EscapeHtml(std::string_view text);

// The words of a query: runs of characters other than spaces, at most `limit` of them.
std::vector<std::string> QueryWords(std::string_view query, std::size_t limit = 10);

}  // namespace demo_service
