#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "feeds/parse/headline_link.h"
#include "platform/browser/html_document.h"

enum class LinkScope { kFeedLike, kAll };

// The most candidates one pass probes: a page with thousands of links does not start thousands
// of fetches.
inline constexpr std::size_t kMaxCandidateLinks = 100;

// The addresses of the page's links that may be feeds, distinct (exact comparison) and in
// document order: every A element whose href can be read, made absolute against the page's
// address, kept only when it is http or https (so mail, script and file links never reach a
// probe), with "rss" somewhere in it (any case) unless every link is asked for, and not in
// `excluded`. At most kMaxCandidateLinks. Threads: the browser's GUI thread.
std::vector<std::string> HarvestLinks(platform::browser::HtmlDocument& document, LinkScope scope,
                                      const std::vector<std::string>& excluded);

// `link` made absolute against the address `base`: absolute addresses stay, "//host/..." gets the
// base's scheme, "/path" its scheme and host, anything else is resolved against its folder
// (fragments are dropped; "." and ".." segments are left for the server). "" when `base` has no
// scheme and host or the link is empty. Pure.
std::string AbsoluteLink(std::string_view base, std::string_view link);
