#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The longest text shown whole in the ticker's menus and the feed dialogs.
inline constexpr std::size_t kShortenedLength = 100;

// A text of more than kShortenedLength characters becomes its first kShortenedLength characters
// followed by "..."; a shorter one stays whole. Characters are UTF-8 code points, so a cut never
// splits one (a byte that starts no valid sequence counts as one character). Ampersands are left
// as they are. Pure; any thread.
std::string ShortenText(std::string_view text);
