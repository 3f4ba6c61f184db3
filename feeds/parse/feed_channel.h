#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xml/document.h"

// A feed's channel, whatever its dialect (RSS 0.9x/2.0, RDF/RSS 1.0, Atom).
struct CFeedChannel {
  std::string Title;
  std::string Link;             // the channel's home page, as written
  std::string Description;      // description (RSS, RDF) or tagline (Atom)
  std::int32_t TimeToLive = 0;  // RSS ttl in minutes; 0 when absent or not RSS

  friend bool operator==(const CFeedChannel&, const CFeedChannel&) = default;
};

// One headline of a feed.
struct CFeedHeadline {
  std::string Title;
  std::string Description;
  // The article's address, always http:// or https://; empty when the feed gave none that is
  // one (such a headline opens nothing).
  std::string Link;
  std::string Date;  // as written in the feed, unparsed

  friend bool operator==(const CFeedHeadline&, const CFeedHeadline&) = default;
};

// Feed documents larger than this are not read (ParseFeedFile and IsWellFormedXmlFile answer
// false).
inline constexpr std::size_t kMaxFeedDocumentBytes = 16u << 20;

// Headlines read from one feed, the first in document order; the rest are left out (by the
// parser here, and from the pages PrepareFeedForPage readies). Real feeds carry tens.
inline constexpr std::size_t kMaxFeedHeadlines = 1000;

// Maps a loaded document onto the channel and its headlines (document order). The channel node
// is /rss/channel, else /rdf:RDF/channel, else /feed; element names are matched as written,
// prefixes included. Answers false, outputs untouched, when none of the three is there. Otherwise
// fills the channel fields the document has (the channel is not cleared first), replaces
// `headlines` with the headlines found (at most kMaxFeedHeadlines) and answers true, even for
// none.
//
// Headline links are resolved by ResolveHeadlineLink against the feed's own address:
// `feed_address` when it is a web address (the feed a cache file holds), else the document's
// own http(s) address, else the channel link; a link that comes to no web address is left empty.
// The channel link is kept as written.
//
// Pure apart from the document; any thread, one document per thread at a time.
bool ParseFeedDocument(const platform::xml::Document& document, CFeedChannel* channel,
                       std::vector<CFeedHeadline>* headlines, std::string_view feed_address = {});

// Loads a file path or an http(s) address synchronously (through `fetcher`; empty: the net
// service, with bodies over kMaxFeedDocumentBytes refused) and parses it as above, links read
// against `feed_address` (the feed's address when the path is its cache file). False when it
// cannot be loaded, is too large or is not well-formed. Blocks; any thread.
bool ParseFeedFile(const std::string& path_or_address, CFeedChannel* channel,
                   std::vector<CFeedHeadline>* headlines,
                   platform::xml::AddressFetcher fetcher = {}, std::string_view feed_address = {});

// True when the file loads synchronously and is well-formed XML (and within
// kMaxFeedDocumentBytes). Any thread.
bool IsWellFormedXmlFile(const std::string& path);
