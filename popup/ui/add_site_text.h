#pragma once

#include <string>
#include <string_view>

// The most characters of the add-site box that count.
inline constexpr std::size_t kAddSiteTextLimit = 259;

// The site a person typed into the add-site box, as the allowed-sites list takes it: the first
// 259 characters, trimmed of white space at both ends, without anything up to and including the
// first "//" and without anything from the first "/" after that. Letter case and host labels stay
// as typed. Empty when nothing is left. Any thread.
std::string NormaliseAddSiteText(std::string_view typed);
