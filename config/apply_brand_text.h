#pragma once

#include <string>
#include <string_view>

// Puts the brand's names into a text: every "%TOOLBARNAME%" becomes string 4097, then every
// "%VERSION%" string 4096, then every "%BRANDNAME%" string 4098. Any thread.
std::string ApplyBrandText(std::string_view text);
