#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "feeds/dialogs/feed_dialog.h"
#include "feeds/list/feed_list_entry.h"
#include "platform/ui/dialog.h"
#include "platform/ui/window.h"

// The add-content dialog: search the current page for feeds, or type a feed address. What the
// two buttons do belongs to the caller (feed discovery); the dialog checks the address field's
// length and closes with what the actions answer.
//
// Results: 1 (feeds were added), 2 (Cancel), 9 ("RSS Info": the caller opens the feed
// information page). Threads: the GUI thread.
class CAddNewHeadlinesDlg : public platform::ui::WindowHandler {
 public:
  static constexpr int kSearchPageButton = 265;
  static constexpr int kAddressField = 205;
  static constexpr int kAddButton = 248;
  static constexpr int kResultFeedInfo = 9;
  static constexpr std::size_t kMaxAddressLength = 2084;

  struct Actions {
    // "Add" with the typed address: the result to close the dialog with, or nothing to stay.
    std::function<std::optional<int>(CAddNewHeadlinesDlg& self, const std::string& address)>
        add_address;
    // "Search Page": likewise.
    std::function<std::optional<int>(CAddNewHeadlinesDlg& self)> search_page;
  };

  // "Search Page" is enabled only with `has_page`.
  CAddNewHeadlinesDlg(bool has_page, Actions actions, BeepFunction beep = {});

  int Run(platform::ui::Window* owner);

  // The dialog while it runs (owner of the dialogs the actions show), else null.
  platform::ui::Dialog* dialog() const { return dialog_; }
  // The entries the actions added, for callers that show them.
  std::vector<CFeedListEntry>& added() { return added_; }

  std::optional<platform::ui::MessageResult> HandleMessage(
      platform::ui::Window& window, const platform::ui::Message& message) override;

 private:
  void OnAdd(platform::ui::Dialog& dialog);
  void CloseWith(platform::ui::Dialog& dialog, std::optional<int> result);

  bool has_page_ = false;
  Actions actions_;
  BeepFunction beep_;
  platform::ui::Dialog* dialog_ = nullptr;
  std::vector<CFeedListEntry> added_;
};
