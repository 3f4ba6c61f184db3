#pragma once

#include <string>
#include <string_view>

// True when `address` begins with http:// or https://, in any case.
bool IsWebAddress(std::string_view address);

// The web address a link of a feed stands for: `link` read against `base` (the feed's own
// address) as RFC 3986 resolves references, so "story.html" and "../up.html" land beside the
// feed. "" when that is no http or https address: another scheme (javascript:, data:, file:,
// vbscript:, ...), an empty link, or a relative one without a web base. Pure; any thread.
std::string ResolveHeadlineLink(std::string_view link, std::string_view base);
