#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "feeds/list/feed_list.h"
#include "platform/ui/dialog.h"
#include "platform/ui/property_sheet.h"

class UserOptions;

// Control ids of the "My Content" page.
namespace my_content_page {
inline constexpr int kFeeds = 261;
inline constexpr int kMoveUp = 216;
inline constexpr int kMoveDown = 217;
inline constexpr int kAddNew = 248;
inline constexpr int kEdit = 204;
inline constexpr int kDisable = 265;
inline constexpr int kDelete = 205;
inline constexpr int kOfferNewFeeds = 282;
inline constexpr int kShowDescriptions = 250;
inline constexpr int kHideDescriptions = 251;
}  // namespace my_content_page

// Result of the add-content dialog that asks for the feed information page.
inline constexpr int kAddContentFeedInfo = 9;

// The feed dialogs and the My Content page's rebuild, which the page calls but does not own.
// An unset function leaves its button without effect.
struct FeedPageActions {
  // The feed editor over `owner` on the entry's name, address and minutes; answers the dialog's
  // result and, on 1, leaves the edited values in `entry`.
  std::function<int(platform::ui::Window* owner, CFeedListEntry& entry)> edit_feed;
  // The add-content dialog over `owner`; `has_page` offers its page search. Answers its result;
  // on 1 `added` holds the entries it has already saved to the feed list file.
  std::function<int(platform::ui::Window* owner, bool has_page, std::vector<CFeedListEntry>& added)>
      add_content;
  // Rebuilds the My Content page from the saved list.
  std::function<void()> rebuild_my_content;
};

// The "My Content" page of the settings sheet: the feed list in its order, with moving, editing,
// switching off, deleting and adding feeds, and the two content options (offer to add feeds,
// show descriptions). The page works on its own copy of feedlist.xml, loaded when first shown;
// nothing reaches the file before the sheet's apply, which saves the list in the order shown
// (deleted lines gone) and rebuilds the My Content page. Brand feeds may be moved and switched
// off but not edited or deleted.
//
// "Add New" answered with kAddContentFeedInfo asks for the feed information page and cancels the
// sheet; feed_info_requested() tells the sheet's caller so.
//
// One object per sheet run; the options outlive it. GUI thread.
class CMyContentManagerPage : public platform::ui::WindowHandler {
 public:
  struct Sources {
    std::string feed_list_path;                // feedlist.xml of the user data folder
    std::vector<std::string> brand_feed_urls;  // the brand's feeds (not editable)
    bool has_page = false;  // the sheet was opened from a browser window with a page
    FeedPageActions actions;
  };

  CMyContentManagerPage(UserOptions& options, Sources sources);
  ~CMyContentManagerPage() override;
  CMyContentManagerPage(const CMyContentManagerPage&) = delete;
  CMyContentManagerPage& operator=(const CMyContentManagerPage&) = delete;

  static platform::ui::DialogTemplate Template();
  platform::ui::PropertySheet::Page Page() { return {Template(), this}; }

  bool feed_info_requested() const { return feed_info_requested_; }

  std::optional<platform::ui::MessageResult> HandleMessage(
      platform::ui::Window& window, const platform::ui::Message& message) override;

 private:
  void OnInit(platform::ui::Dialog& page);
  void FillList(int selection);
  std::string LineText(const CFeedListEntry& entry) const;
  void UpdateButtons();
  bool IsBrandFeed(const CFeedListEntry& entry) const;
  int Selected() const;
  void Move(int by);
  void Edit();
  void ToggleDisabled();
  void Delete();
  void AddNew();
  platform::ui::MessageResult Apply();
  std::optional<platform::ui::MessageResult> OnCommand(int id, int code);

  UserOptions& options_;
  Sources sources_;
  std::unique_ptr<CFeedList> list_;
  // The lines of the list control, in the order shown; the list is made of them on apply.
  std::vector<CFeedListEntry> lines_;
  platform::ui::WindowHandle page_ = platform::ui::WindowHandle::kNone;
  platform::ui::PropertySheet* sheet_ = nullptr;
  bool feed_info_requested_ = false;
};
