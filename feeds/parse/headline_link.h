#pragma once

#include <string>
#include <string_view>

// True when `address` begins with http:// or https://, in any case.
bool IsWebAddress(std::string_view address);

// The address a headline link stands for: a web address stays as written; "//host/..." takes
// "http:"; "/path" takes the scheme and host of `base` when that is a web address; anything else
// (an empty link, a bare host name, another scheme) gets "http://" in front, so that every
// headline opens as a web page. Pure; any thread.
std::string RepairHeadlineLink(std::string_view link, std::string_view base);
