/*
 * Wires the feed discovery context to one toolbar window and the user's real folder, options and
 * loader. The context keeps a pointer to `options`, which must therefore outlive it.
 */
#include "feeds/discovery/toolbar_discovery.h"

#include <utility>

#include "config/data_folders.h"
#include "feeds/mycontent/my_content_page.h"

FeedDiscoveryContext ToolbarDiscoveryContext(platform::ui::WindowHandle toolbar,
                                             UserOptions& options, std::string feed_info_url,
                                             std::function<void()> broadcast,
                                             std::function<void(const std::string&)> navigate) {
  FeedDiscoveryContext context;
  context.owner = platform::ui::FindWindow(toolbar);
  auto folder = UserDataFolder();
  // Without a user data folder the list path is left as constructed, and the rest of the context
  // is still filled.
  if (folder.ok()) context.feed_list_path = *folder + kFeedListFileName;
  context.options = &options;
  context.load_feed = DefaultFeedLoader();
  context.broadcast_settings_changed = std::move(broadcast);
  // Both values are moved into the closure, so it stays usable after this function's parameters
  // are gone.
  context.open_feed_info = [navigate = std::move(navigate), url = std::move(feed_info_url)] {
    if (navigate && !url.empty()) navigate(url);
  };
  context.rebuild_my_content = [] { (void)RebuildMyContent(DefaultMyContentSources()); };
  return context;
}
