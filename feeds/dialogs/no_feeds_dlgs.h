#pragma once

#include "platform/ui/window.h"

// The two answers of a page search that found nothing. Both answer 1 or 2 (Escape: 2).

// After the search of the links that look like feeds: "Search All" (1) or Cancel (2).
class CAddFeedNoneFoundInitialDlg {
 public:
  static int Run(platform::ui::Window* owner);
};

// After the search of every link: "Yes", show the feed information page (1), or Close (2).
class CAddFeedNoneFoundDlg {
 public:
  static int Run(platform::ui::Window* owner);
};
