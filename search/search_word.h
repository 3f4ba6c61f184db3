#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The n-th word (1-based) of a query. Only spaces separate words. A word that starts with a
// double quote runs to the next double quote (spaces included); an empty pair of quotes counts
// for nothing; a quote without a closing one takes the rest of the text as the last word; a
// quote that is the last character of the text ends the words. Quotes inside an unquoted word
// belong to it. Nothing when the query has fewer than n words (or n is 0).
std::optional<std::string> SearchWord(std::string_view text, std::size_t n);

// Every word of the query in order, as SearchWord(text, 1), SearchWord(text, 2), ... give them.
std::vector<std::string> SearchWords(std::string_view text);
