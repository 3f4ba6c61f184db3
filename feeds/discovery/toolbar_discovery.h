#pragma once

#include <functional>
#include <string>

#include "feeds/discovery/feed_discovery.h"
#include "platform/ui/window.h"

class UserOptions;

// The discovery context of a toolbar window: the window owns the dialogs, the feed list is
// feedlist.xml of the user data folder, feeds are loaded by DefaultFeedLoader, the My Content
// page is rebuilt in place, `broadcast` tells every toolbar window that the content settings
// changed, and `navigate` opens `feed_info_url` in the current browser window.
FeedDiscoveryContext ToolbarDiscoveryContext(platform::ui::WindowHandle toolbar,
                                             UserOptions& options, std::string feed_info_url,
                                             std::function<void()> broadcast,
                                             std::function<void(const std::string&)> navigate);
