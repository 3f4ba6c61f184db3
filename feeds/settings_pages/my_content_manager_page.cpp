/*
 * Lets a person rearrange the feed list on a settings page and stores the outcome on apply.
 * HandleMessage routes the work: init fills lines_ and the controls, commands change lines_ and
 * redraw through FillList, and the apply notification stores the options and then the list. A
 * line's index in the list control is its index in lines_, so a change to lines_ has to be
 * followed by FillList. Controls are found through page_, which OnInit sets first.
 */
#include "feeds/settings_pages/my_content_manager_page.h"

#include <algorithm>
#include <utility>

#include "config/options.h"
#include "feeds/settings_pages/feed_page_texts.h"
#include "platform/ui/button.h"
#include "platform/ui/list_box.h"
#include "platform/ui/page_controls.h"
#include "resources/ostrin/strings.h"

namespace ui = platform::ui;
namespace page = my_content_page;
using resources::ostrin::ResourceString;

namespace {

constexpr unsigned kIdsEnable = 115;
constexpr unsigned kIdsDisable = 116;

using ui::IsChecked;
using ui::PageControl;
using ui::SetChecked;

}  // namespace

CMyContentManagerPage::CMyContentManagerPage(UserOptions& options, Sources sources)
    : options_(options), sources_(std::move(sources)) {}

CMyContentManagerPage::~CMyContentManagerPage() = default;

ui::DialogTemplate CMyContentManagerPage::Template() {
  // A text that does not parse gives an empty template rather than an error.
  return ui::ParseDialogTemplate(MyContentDialogText()).value_or(ui::DialogTemplate{});
}

std::optional<ui::MessageResult> CMyContentManagerPage::HandleMessage(ui::Window& window,
                                                                      const ui::Message& message) {
  switch (message.id) {
    case ui::msg::kInitDialog:
      if (auto* dialog = dynamic_cast<ui::Dialog*>(&window)) OnInit(*dialog);
      return std::nullopt;
    case ui::msg::kCommand:
      return OnCommand(ui::CommandId(message.wparam), ui::CommandCode(message.wparam));
    case ui::msg::kNotify: {
      const ui::NotifyHeader& header = ui::NotifyOf(message);
      if (header.code == ui::notify_code::kPageSetActive ||
          header.code == ui::notify_code::kPageApply) {
        // Kept for AddNew, which needs the sheet to cancel it, while OnCommand is handed just an
        // id and a code.
        sheet_ = ui::NotifyRecord<ui::PageNotify>(message).sheet;
      }
      if (header.code != ui::notify_code::kPageApply) return std::nullopt;
      return Apply();
    }
    default:
      return std::nullopt;
  }
}

void CMyContentManagerPage::OnInit(ui::Dialog& dialog) {
  page_ = dialog.handle();
  // If Create fails, list_ stays null: the page shows no lines, and Apply stores the options but
  // skips the file.
  if (auto list = CFeedList::Create(sources_.feed_list_path); list.ok()) {
    list_ = std::move(list).value();
    (void)list_->Load();
    // Taken whatever Load answered, so a damaged file still shows the entries that were read.
    lines_ = list_->entries();
  }
  const Options options = options_.Snapshot();
  SetChecked(page_, page::kOfferNewFeeds, options.DiscoverNewFeeds);
  // Two buttons show one flag in opposite senses, so one of them starts out checked, as Apply
  // requires.
  SetChecked(page_, page::kShowDescriptions, options.ShowHeadlineDescriptions);
  SetChecked(page_, page::kHideDescriptions, !options.ShowHeadlineDescriptions);
  FillList(-1);
}

std::string CMyContentManagerPage::LineText(const CFeedListEntry& entry) const {
  // The suffix exists in the control alone; entry.Name stays clean for saving and editing.
  return entry.Disabled ? entry.Name + " [disabled]" : entry.Name;
}

void CMyContentManagerPage::FillList(int selection) {
  auto* list = PageControl<ui::ListBox>(page_, page::kFeeds);
  if (list == nullptr) return;
  list->Clear();
  for (const CFeedListEntry& entry : lines_) list->AddString(LineText(entry));
  list->SetCurrentSelection(selection);
  // Comes last because it reads the selection that was just set.
  UpdateButtons();
}

int CMyContentManagerPage::Selected() const {
  const auto* list = PageControl<ui::ListBox>(page_, page::kFeeds);
  const int selected = list == nullptr ? -1 : list->CurrentSelection();
  // An index outside lines_ also becomes -1, so callers may index lines_ with any result that is
  // not negative.
  return selected >= 0 && selected < static_cast<int>(lines_.size()) ? selected : -1;
}

bool CMyContentManagerPage::IsBrandFeed(const CFeedListEntry& entry) const {
  const auto& urls = sources_.brand_feed_urls;
  // The exact address decides; the name plays no part, so a renamed entry is still recognised.
  return std::find(urls.begin(), urls.end(), entry.Url) != urls.end();
}

void CMyContentManagerPage::UpdateButtons() {
  const int selected = Selected();
  const int last = static_cast<int>(lines_.size()) - 1;
  const CFeedListEntry* entry =
      selected >= 0 ? &lines_[static_cast<std::size_t>(selected)] : nullptr;
  ui::EnableControl(page_, page::kMoveUp, selected > 0);
  ui::EnableControl(page_, page::kMoveDown, selected >= 0 && selected < last);
  ui::EnableControl(page_, page::kDisable, entry != nullptr);
  if (auto* toggle = PageControl<ui::Button>(page_, page::kDisable)) {
    toggle->SetText(ResourceString(entry != nullptr && entry->Disabled ? kIdsEnable : kIdsDisable));
  }
  const bool editable = entry != nullptr && !IsBrandFeed(*entry);
  ui::EnableControl(page_, page::kEdit, editable);
  ui::EnableControl(page_, page::kDelete, editable);
}

std::optional<ui::MessageResult> CMyContentManagerPage::OnCommand(int id, int code) {
  // The list is handled ahead of the click test because its selection change arrives with a
  // different code.
  if (id == page::kFeeds) {
    if (code == ui::command_code::kSelectionChange) UpdateButtons();
    return std::nullopt;
  }
  if (code != ui::command_code::kClicked) return std::nullopt;
  switch (id) {
    case page::kMoveUp:
      Move(-1);
      return 0;
    case page::kMoveDown:
      Move(1);
      return 0;
    case page::kEdit:
      Edit();
      return 0;
    case page::kDisable:
      ToggleDisabled();
      return 0;
    case page::kDelete:
      Delete();
      return 0;
    case page::kAddNew:
      AddNew();
      return 0;
    default:
      return std::nullopt;
  }
}

void CMyContentManagerPage::Move(int by) {
  const int from = Selected();
  const int to = from + by;
  // `from` needs its own test: without a selection it is -1, and moving down would give `to` = 0,
  // which looks like a valid index.
  if (from < 0 || to < 0 || to >= static_cast<int>(lines_.size())) return;
  std::swap(lines_[static_cast<std::size_t>(from)], lines_[static_cast<std::size_t>(to)]);
  // The selection follows the moved line, so repeated presses carry the same feed further.
  FillList(to);
}

void CMyContentManagerPage::Edit() {
  const int selected = Selected();
  if (selected < 0 || !sources_.actions.edit_feed) return;
  CFeedListEntry& line = lines_[static_cast<std::size_t>(selected)];
  if (IsBrandFeed(line)) return;
  // The editor gets a copy, so any answer but OK leaves the line as it was. After OK three fields
  // are taken over, and Disabled keeps the value it has on this page.
  CFeedListEntry edited = line;
  if (sources_.actions.edit_feed(ui::FindWindow(page_), edited) != ui::kIdOk) return;
  line.Name = edited.Name;
  line.Url = edited.Url;
  line.TimeToLive = edited.TimeToLive;
  FillList(selected);
}

void CMyContentManagerPage::ToggleDisabled() {
  const int selected = Selected();
  if (selected < 0) return;
  CFeedListEntry& line = lines_[static_cast<std::size_t>(selected)];
  line.Disabled = !line.Disabled;
  // Redraws the suffix and the button caption and keeps the line selected, so a second press
  // undoes the first.
  FillList(selected);
}

void CMyContentManagerPage::Delete() {
  const int selected = Selected();
  if (selected < 0 || IsBrandFeed(lines_[static_cast<std::size_t>(selected)])) return;
  lines_.erase(lines_.begin() + selected);
  // Nothing stays selected, so another press cannot remove the line that moved up into the gap.
  FillList(-1);
}

void CMyContentManagerPage::AddNew() {
  if (!sources_.actions.add_content) return;
  std::vector<CFeedListEntry> added;
  const int result = sources_.actions.add_content(ui::FindWindow(page_), sources_.has_page, added);
  if (result == ui::kIdOk) {
    // Apply replaces the whole list with lines_, so entries not added here would be missing from
    // the saved file.
    lines_.insert(lines_.end(), added.begin(), added.end());
    FillList(-1);
  } else if (result == kAddContentFeedInfo) {
    // Set before the cancel press, so the answer is in place by the time the sheet closes.
    // Cancelling skips Apply, and changes to lines_ are dropped.
    feed_info_requested_ = true;
    if (sheet_ != nullptr) sheet_->PressButton(ui::PropertySheet::SheetButton::kCancel);
  }
}

ui::MessageResult CMyContentManagerPage::Apply() {
  const bool show = IsChecked(page_, page::kShowDescriptions);
  const bool hide = IsChecked(page_, page::kHideDescriptions);
  // With neither button checked there is no value to store; the page is refused before anything is
  // written.
  if (!show && !hide) return ui::kPageInvalid;
  const bool discover = IsChecked(page_, page::kOfferNewFeeds);
  options_.Update([&](Options& values) {
    values.ShowHeadlineDescriptions = show;
    values.DiscoverNewFeeds = discover;
  });
  // A list file that exists but does not load whole is left as it is rather than overwritten
  // with the part of it that was read.
  if (list_ != nullptr) {
    const platform::Status saved = list_->Modify([this](std::vector<CFeedListEntry>& entries) {
      entries = lines_;
      return true;
    });
    // The rebuild works from the saved list, so it has to wait for a successful save.
    if (saved.ok() && sources_.actions.rebuild_my_content) sources_.actions.rebuild_my_content();
  }
  return ui::kPageValid;
}
