/*
 * Turns the feed list into menu items and works out which feed the ticker shows. BuildTickerMenu
 * hands a single running identifier through the helpers, so identifiers are unique across items
 * and submenus and follow the order of creation. In ticker mode the build also settles the
 * selection, which NextCycleFeed then uses to find the following feed; in plain-button mode there
 * are headline submenus instead and the selection is passed through unchanged.
 */
#include "feeds/ticker/ticker_menu.h"

#include "config/options.h"
#include "feeds/parse/shorten_text.h"

namespace {

std::string DoubleAmpersands(std::string_view text) {
  std::string doubled;
  for (char c : text) {
    doubled += c;
    if (c == '&') doubled += '&';
  }
  return doubled;
}

// Depth first: an item is compared before its children. The pointer leads into the menu's own
// vectors, so it holds only while the menu lives and its items are not changed.
const TickerMenuItem* FindIn(const std::vector<TickerMenuItem>& items, int id) {
  for (const TickerMenuItem& item : items) {
    if (item.id == id) return &item;
    if (const TickerMenuItem* found = FindIn(item.children, id)) return found;
  }
  return nullptr;
}

void AddFeedItems(const Options& options, const std::vector<CFeedListEntry>& feeds,
                  TickerMenu& menu, int& next_id) {
  menu.first_feed_id = next_id;
  const CFeedListEntry* first_enabled = nullptr;
  for (const CFeedListEntry& feed : feeds) {
    // A disabled feed uses up no identifier, so the feed items stay consecutive.
    if (feed.Disabled) continue;
    if (first_enabled == nullptr) first_enabled = &feed;
    // Feed names are data: an "&" in one is shown, not taken as an access key.
    TickerMenuItem item{TickerMenuItem::Kind::kFeed,
                        next_id++,
                        DoubleAmpersands(ShortenText(feed.Name)),
                        feed.Name,
                        feed.Url,
                        {}};
    // If two enabled entries share the selected address, the later one ends up selected.
    if (feed.Url == options.TickerSelectedFeedUrl) menu.selected_id = item.id;
    menu.items.push_back(std::move(item));
  }
  menu.end_feed_id = next_id;
  menu.selected_url = options.TickerSelectedFeedUrl;
  // 0 means that no item matched, which works only if `first_id` is high enough that no feed gets
  // identifier 0.
  if (menu.selected_id != 0) return;
  if (first_enabled != nullptr) {
    // The first enabled feed received the first identifier handed out here, so no search is
    // needed.
    menu.selected_id = menu.first_feed_id;
    menu.selected_url = first_enabled->Url;
  } else {
    menu.selected_url.clear();
  }
}

void AddHeadlineMenus(const std::vector<CFeedListEntry>& feeds, const HeadlineReader& headlines,
                      TickerMenu& menu, int& next_id) {
  for (const CFeedListEntry& feed : feeds) {
    if (feed.Disabled) continue;
    TickerMenuItem submenu{TickerMenuItem::Kind::kFeedMenu,
                           next_id++,
                           DoubleAmpersands(ShortenText(feed.Name)),
                           feed.Name,
                           feed.Url,
                           {}};
    std::vector<CFeedHeadline> read;
    // With no reader, or one that answers false, the submenu is still added, but empty.
    if (headlines && headlines(feed, &read)) {
      for (const CFeedHeadline& headline : read) {
        // Shortened before the ampersands are doubled, so the doubling neither counts towards the
        // length nor gets cut in half. An empty date leaves a trailing space.
        const std::string caption = ShortenText(headline.Title + " " + headline.Date);
        // Headlines are numbered right after their own submenu: submenu 15001 with two headlines
        // takes up to 15003, and the next feed's submenu gets 15004.
        submenu.children.push_back({TickerMenuItem::Kind::kHeadline,
                                    next_id++,
                                    DoubleAmpersands(caption),
                                    headline.Description,
                                    headline.Link,
                                    {}});
      }
    }
    menu.items.push_back(std::move(submenu));
  }
}

}  // namespace

const TickerMenuItem* TickerMenu::Find(int id) const {
  return FindIn(items, id);
}

TickerMenu BuildTickerMenu(const Options& options, const std::vector<CFeedListEntry>& feeds,
                           const HeadlineReader& headlines, int first_id) {
  TickerMenu menu;
  int next_id = first_id;
  if (!feeds.empty())
    menu.items.push_back({TickerMenuItem::Kind::kSeparator, next_id++, {}, {}, {}, {}});
  if (options.TickerAsButtonOnly) {
    AddHeadlineMenus(feeds, headlines, menu, next_id);
    // Here the end also covers the headline identifiers, while `first_feed_id` and `selected_id`
    // stay 0.
    menu.end_feed_id = next_id;
    menu.selected_url = options.TickerSelectedFeedUrl;
  } else {
    AddFeedItems(options, feeds, menu, next_id);
  }
  menu.selection_changed = menu.selected_url != options.TickerSelectedFeedUrl;
  return menu;
}

std::string TickerToggleCaption(const Options& options) {
  return options.TickerScrollingEnabled ? "Turn ticker off" : "Turn ticker on";
}

std::string NextCycleFeed(const TickerMenu& menu) {
  std::vector<const TickerMenuItem*> feeds;
  for (const TickerMenuItem& item : menu.items) {
    if (item.kind == TickerMenuItem::Kind::kFeed) feeds.push_back(&item);
  }
  if (feeds.size() < 2) return {};
  // With three feeds and the last selected, (2 + 1) % 3 is 0, the first feed.
  for (std::size_t i = 0; i < feeds.size(); ++i) {
    // After the last feed the cycle starts again at the first.
    if (feeds[i]->id == menu.selected_id) return feeds[(i + 1) % feeds.size()]->url;
  }
  // Reached when no feed item carries the selected identifier.
  return feeds.front()->url;
}
