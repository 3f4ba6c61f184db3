#pragma once

#include <functional>
#include <optional>
#include <string>

#include "feeds/list/feed_list_entry.h"
#include "feeds/parse/feed_channel.h"

// Loads an address as a feed and fills its channel; false when it is not one.
using FeedLoader = std::function<bool(const std::string& address, CFeedChannel* channel)>;

// The way a feed was found, which decides the refresh time of its new entry: the page shown
// takes the feed's ttl when it is at least 1, a typed address when above 0, a page search only
// when above 60; otherwise 60 minutes.
enum class FeedWay { kPageShown, kTyped, kPageSearch };

// The loader of the toolbar: http and https addresses only (anything else is no feed), fetched
// at once with bounded connect and total times and size, then parsed. Blocks; any thread.
FeedLoader DefaultFeedLoader();

// The new entry for `address` if it loads as a feed: its address, the channel title as name,
// the refresh time of `way`, enabled, no image.
std::optional<CFeedListEntry> ProbeFeed(const std::string& address, FeedWay way,
                                        const FeedLoader& load);
