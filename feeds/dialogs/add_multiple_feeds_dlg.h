#pragma once

#include <optional>
#include <vector>

#include "feeds/list/feed_list_entry.h"
#include "platform/ui/dialog.h"
#include "platform/ui/window.h"

// The feeds a page search found, one line each (the feed's name, shown as written), for the
// user to pick from. "Add Selected" (1) is enabled only while a line is selected and hands back
// the selected entries in list order; "Search All" (274) is there only when asked for; Cancel
// (2). Threads: the GUI thread.
class CAddMultipleFeedsDlg : public platform::ui::WindowHandler {
 public:
  static constexpr int kFeedList = 270;
  static constexpr int kSearchAllButton = 274;

  struct Outcome {
    int result = platform::ui::kIdCancel;
    std::vector<CFeedListEntry> chosen;  // for result 1 only
  };
  static Outcome Run(platform::ui::Window* owner, const std::vector<CFeedListEntry>& found,
                     bool offer_search_all);

  std::optional<platform::ui::MessageResult> HandleMessage(
      platform::ui::Window& window, const platform::ui::Message& message) override;

 private:
  CAddMultipleFeedsDlg(const std::vector<CFeedListEntry>& found, bool offer_search_all)
      : found_(found), offer_search_all_(offer_search_all) {}
  void UpdateAddButton(platform::ui::Dialog& dialog);

  const std::vector<CFeedListEntry>& found_;
  bool offer_search_all_ = false;
  std::vector<CFeedListEntry> chosen_;
};
