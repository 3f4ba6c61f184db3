#pragma once

#include <functional>
#include <string>
#include <vector>

#include "feeds/discovery/feed_probe.h"
#include "feeds/list/feed_list_entry.h"
#include "platform/browser/html_document.h"
#include "platform/ui/window.h"

class UserOptions;

// What discovery needs from the toolbar window it runs for. The toolbar fills it with its own
// window, the band's browser and the process-wide options; tests with their own.
struct FeedDiscoveryContext {
  // Owner of the dialogs and message boxes (may be null).
  platform::ui::Window* owner = nullptr;
  // feedlist.xml of the user data folder.
  std::string feed_list_path;
  // The user options (DiscoverNewFeeds is switched off through them); may be null.
  UserOptions* options = nullptr;
  // Loads an address as a feed; DefaultFeedLoader() for the toolbar.
  FeedLoader load_feed;
  // Tells every toolbar window that the content settings changed (WM_APPLY_CONTENT_SETTINGS).
  std::function<void()> broadcast_settings_changed;
  // Opens the brand's feed information page in the current browser window.
  std::function<void()> open_feed_info;
  // Rebuilds the My Content page.
  std::function<void()> rebuild_my_content;
};

// The browser shows `document`; if it is a feed (its content type described as "XML Document",
// "RSS File", "RDF File" or "ATOM File", its web address loading and parsing as a feed), offers
// to add it and does what the person answers. GUI thread; fetches the page again, so it blocks
// for at most the loader's time-outs.
void OfferPageFeed(platform::browser::HtmlDocument& document, const FeedDiscoveryContext& context);

// The command that opens the add-content dialog: typed addresses, page searches (of `page`, which
// may be null: then the search button is disabled) and what their results lead to. Answers the
// dialog's result (1: feeds were added, 9: the feed information page was asked for).
int RunAddHeadlines(platform::browser::HtmlDocument* page, const FeedDiscoveryContext& context);

// Appends the entries whose address the list does not hold yet and saves the list, in one
// change under the list's lock. A list file that exists but does not load is left as it is.
// False when the list could not be changed.
bool AddFeedsToList(const std::string& feed_list_path, const std::vector<CFeedListEntry>& entries);
