#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The words of a query, in order. Only spaces separate words (a tab is part of a word). A word
// that starts with a double quote runs to the next double quote (spaces included); an empty pair
// of quotes counts for nothing; a quote without a closing one takes the rest of the text as the
// last word; a quote that is the last character of the text ends the words. Quotes inside an
// unquoted word belong to it.
std::vector<std::string> SearchWords(std::string_view text);
