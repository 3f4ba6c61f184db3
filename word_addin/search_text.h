#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The most the search address carries of a selection.
inline constexpr std::size_t kMaxSearchTextLength = 1000;

// The selected text as it is appended to the search address: encoded for a query, with the
// word processor's marks (bytes 1, 2, 3, 7 and 255) dropped together with their encoded
// literal spellings, encoded a second time (the brand's redirect decodes its rawto parameter
// once), and cut to kMaxSearchTextLength characters. Only ASCII letters, digits and "%" come
// out.
// Pure; any thread.
std::string PrepareSearchText(std::string_view selection);

// The address a click opens for `selection`: the brand's search address with the prepared text
// appended.
std::string SearchAddressFor(std::string_view selection);
