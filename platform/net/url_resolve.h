#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::net {

// The web address that `reference` (absolute, or relative as in RFC 3986: "story.html",
// "../up.html", "/a?b", "//host/x", "#top") stands for when read against `base`, normalised
// ("/a/./b/../c" is "/a/c"). White space around the reference is ignored. nullopt when the result
// is not an http or https address with a host (another scheme such as javascript:, data:, file:;
// a relative reference without a web base; text libcurl cannot parse). Pure; any thread.
std::optional<std::string> ResolveWebAddress(std::string_view reference, std::string_view base);

}  // namespace platform::net
