#pragma once

#include <functional>
#include <string>
#include <vector>

#include "feeds/list/feed_list_entry.h"
#include "feeds/parse/feed_channel.h"

struct Options;

// One item the ticker appends to its button's menu. Identifiers come from 15000 upward in the
// order the items are added.
struct TickerMenuItem {
  enum class Kind {
    kSeparator,  // between the configured items and the feeds
    kFeed,       // ticker mode: choosing it selects the feed `url`
    kFeedMenu,   // plain-button mode: a submenu of the feed's headlines (`children`)
    kHeadline,   // plain-button mode: choosing it opens `url` in the current browser window
  };
  Kind kind = Kind::kFeed;
  int id = 0;
  std::string caption;  // as the menu shows it (ampersands doubled where they must show)
  std::string help;     // the status text while the item is hovered
  std::string url;
  std::vector<TickerMenuItem> children;
};

// The feed part of the ticker menu of one toolbar window, rebuilt every time it is needed.
struct TickerMenu {
  std::vector<TickerMenuItem> items;
  int first_feed_id = 0;  // ticker mode: the first feed item's identifier (0: none)
  int end_feed_id = 0;    // the identifier after the last feed item
  int selected_id = 0;    // the selected feed's item (0: none)
  // The feed the ticker shows after this build: unchanged, the first enabled feed when the
  // selected one is gone or disabled, or "" when no feed is enabled.
  std::string selected_url;
  bool selection_changed = false;  // selected_url differs from the options' value: save it

  // The item with identifier `id`, searched through the submenus; null when there is none.
  const TickerMenuItem* Find(int id) const;
};

// The headlines of a feed's cached document for the plain-button menu; false when the document
// does not parse (the feed then gets an empty submenu).
using HeadlineReader =
    std::function<bool(const CFeedListEntry& feed, std::vector<CFeedHeadline>* headlines)>;

// Builds the feed items from the feed list entries (all of them, disabled ones included, as
// loaded). A separator comes first when there is at least one entry; then, skipping disabled
// entries, in ticker mode one item per feed (caption shortened, help the name), in plain-button
// mode one submenu per feed with its headlines ("Title Date", shortened) and every ampersand
// doubled. `first_id` is the first identifier to hand out (15000). Pure apart from `headlines`.
TickerMenu BuildTickerMenu(const Options& options, const std::vector<CFeedListEntry>& feeds,
                           const HeadlineReader& headlines, int first_id);

// The caption of the configured ToggleTickerEnabled item: "Turn ticker off" while scrolling is
// on, "Turn ticker on" while it is off.
std::string TickerToggleCaption(const Options& options);

// The feed an automatic switch moves to: the one after the selected feed, the first after the
// last; "" when the menu holds fewer than two feeds (nothing to switch to). Pure.
std::string NextCycleFeed(const TickerMenu& menu);
