#pragma once

#include <string_view>

#include "platform/xml/document.h"

// Readies a feed document for a style sheet that makes a page of it (the ticker, the content
// pages, My Content), so that whatever the sheet copies, only web addresses become links:
//  - the text of every element named link, url, uri, icon, logo, comments or docs (any prefix),
//    which then holds that text only, the href of every link element, and every attribute named
//    url, src, resource or about (any prefix) are read against `feed_address` (the feed's own
//    address) by RFC 3986 and replaced by the web address they stand for, or by "" when that is
//    none (javascript:, data:, file:, vbscript:, a relative one without a web feed address);
//  - headlines (elements named item or entry) past the first kMaxFeedHeadlines are taken out.
// Other text stays as written. Any thread, one document per thread at a time.
void PrepareFeedForPage(platform::xml::Node document, std::string_view feed_address);
