#pragma once

#include <memory>
#include <string>

#include "platform/ui/geometry.h"
#include "platform/ui/window.h"

// Shows the page at `url` in a web engine browser laid over `area` of `dialog` (client
// coordinates); the page's own new windows are refused. Answers what keeps the browser alive:
// hold it as long as the dialog stands (null when no browser could be made). GUI thread.
std::shared_ptr<void> ShowOfferPage(platform::ui::Window& dialog, const platform::ui::Rect& area,
                                    const std::string& url);
