/*
 * Runs the blocker's settings page. Opening it fills the controls from the options and lists;
 * after that the controls and the custom sound vector hold the person's edits, and Apply alone
 * writes them back. OnCommand turns control events into edits, which report through Changed to the
 * sheet learnt from page notifications. Positions in the sound box stand for the built-in vector,
 * then the custom vector, then the browse item, so box and vectors must change together.
 */
#include "popup/ui/blocker_settings_dlg.h"

#include <algorithm>

#include "config/brand_configuration.h"
#include "config/data_folders.h"
#include "config/options.h"
#include "platform/base/text.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/list_box.h"
#include "platform/ui/page_controls.h"
#include "platform/ui/sound.h"
#include "popup/numbered_values.h"
#include "popup/popup_lists.h"
#include "popup/ui/add_site_text.h"
#include "popup/ui/blocker_dialog_texts.h"
#include "popup/ui/blocker_sounds.h"
#include "resources/ostrin/strings.h"

namespace ui = platform::ui;
namespace page = blocker_page;
using resources::ostrin::ResourceString;

namespace {

constexpr unsigned kIdsBrowseSound = 155;
constexpr unsigned kIdsAddSiteHint = 170;
constexpr ui::Color kHintColor{128, 128, 128};
constexpr ui::Color kTextColor{0, 0, 0};

}  // namespace

// Enter in the add-site box adds the site, as the button does, without closing the sheet.
class CBlockerSettingsDlg::EditKeys : public ui::WindowHandler {
 public:
  explicit EditKeys(CBlockerSettingsDlg& owner) : owner_(owner) {}
  std::optional<ui::MessageResult> HandleMessage(ui::Window&, const ui::Message& message) override {
    // Other keys and messages are left unanswered, so typing reaches the box as usual.
    if (message.id != ui::msg::kKeyDown || message.wparam != ui::key::kReturn) return std::nullopt;
    owner_.AddSite();
    return 0;
  }

 private:
  CBlockerSettingsDlg& owner_;
};

CBlockerSettingsDlg::Sources CBlockerSettingsDlg::Sources::ForProcess() {
  // Without a user data folder the sound folder is an empty string. The result of playing is
  // dropped, so a sound that fails to play goes unreported.
  return {UserDataFolder().value_or(""),
          ProcessBrandConfiguration().settings().blockedpopupdefaultsound,
          [](const std::string& path) { (void)ui::PlaySoundFile(path); }};
}

CBlockerSettingsDlg::CBlockerSettingsDlg(UserOptions& options, PopupLists& lists, Sources sources)
    : options_(options), lists_(lists), sources_(std::move(sources)) {}

// Defined here, below EditKeys, because deleting the handler through its unique_ptr needs the
// complete type.
CBlockerSettingsDlg::~CBlockerSettingsDlg() = default;

ui::DialogTemplate CBlockerSettingsDlg::Template() {
  return ui::ParseDialogTemplate(BlockerSettingsDialogText()).value_or(ui::DialogTemplate{});
}

std::optional<ui::MessageResult> CBlockerSettingsDlg::HandleMessage(ui::Window& window,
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
        // The record is read as a PageNotify only once the code shows that it is one of the two
        // page notifications.
        sheet_ = ui::NotifyRecord<ui::PageNotify>(message).sheet;
      }
      if (header.code != ui::notify_code::kPageApply) return std::nullopt;
      Apply();
      // Apply reports no failure, so the page never holds the sheet back.
      return ui::kPageValid;
    }
    default:
      return std::nullopt;
  }
}

namespace {

using ui::IsChecked;
using ui::PageControl;
using ui::SetChecked;

void FillList(ui::ListBox* list, const std::vector<std::string>& items) {
  if (list == nullptr) return;
  list->Clear();
  for (const auto& item : items) list->AddString(item);
}

std::vector<std::string> ListItems(const ui::ListBox* list) {
  std::vector<std::string> items;
  if (list == nullptr) return items;
  for (int i = 0; i < list->Count(); ++i) items.push_back(list->ItemText(i));
  return items;
}

}  // namespace

void CBlockerSettingsDlg::OnInit(ui::Dialog& dialog) {
  // Set before anything else because ShowHint, SetChecked and FillSoundList find their controls
  // through it.
  page_ = dialog.handle();
  hint_ = ResourceString(kIdsAddSiteHint);
  if (auto* edit = dialog.Control<ui::Edit>(page::kSiteEdit)) {
    edit_keys_ = std::make_unique<EditKeys>(*this);
    // The box gets a bare pointer; edit_keys_ keeps the handler alive for it.
    edit->PushHandler(edit_keys_.get());
  }
  ShowHint();

  lists_.ReloadSiteLists();
  lists_.LoadBlockedHistory();
  const Options options = options_.Snapshot();
  SetChecked(page_, page::kPlaySound, options.PlaySoundWhenPopupBlocked);
  SetChecked(page_, page::kFlashCursor, options.FlashCursorWhenPopupBlocked);
  SetChecked(page_, page::kAllowSecure, options.AllowPopupsOnSecurePages);

  // Both sound vectors must be filled before FillSoundList, which takes its items and their order
  // from them.
  builtin_sounds_ = FindBuiltInSounds(sources_.sound_folder, sources_.brand_default_sound);
  custom_sounds_ = LoadCustomSounds();
  FillSoundList();

  FillList(dialog.Control<ui::ListBox>(page::kAllowedSites), lists_.AllowedSites());
  FillList(dialog.Control<ui::ListBox>(page::kRecentSites), lists_.BlockedHistory());
}

void CBlockerSettingsDlg::FillSoundList() {
  auto* sounds = PageControl<ui::ComboBox>(page_, page::kSoundList);
  if (sounds == nullptr) return;
  sounds->Clear();
  // Goes in first so that Count() - 1 is its position during the inserts. With two built-in sounds
  // and one custom sound, they land at 0, 1 and 2 and the browse item ends at 3, which is
  // BrowseItemIndex().
  sounds->AddItem(ResourceString(kIdsBrowseSound));
  // Each item goes before the browse item, which stays last. Built-in sounds are bracketed so
  // that they stand apart from the person's own files.
  for (const auto& path : builtin_sounds_) {
    sounds->InsertItem(sounds->Count() - 1, "[" + std::string(SoundFileName(path)) + "]");
  }
  for (const auto& path : custom_sounds_) {
    sounds->InsertItem(sounds->Count() - 1, SoundFileName(path));
  }
  const std::string chosen = options_.Snapshot().BlockedPopupSoundFilename;
  // Item 0 stays selected when the stored file is not listed; with no sounds at all that is the
  // browse item.
  int selection = 0;
  for (int i = 0; i < BrowseItemIndex(); ++i) {
    // ItemPath has a value for every index below BrowseItemIndex(). The loop runs on after a
    // match, so of two equal paths the later one is selected.
    if (platform::EqualsIgnoreCase(*ItemPath(i), chosen)) selection = i;
  }
  sounds->SetCurrentIndex(selection);
  accepted_selection_ = selection;
}

// Maps a position in the sound box to a file. With three built-in and two custom sounds, 1 gives
// the second built-in, 4 the second custom one, and 5, the browse item, nothing; -1, no selection,
// gives nothing either.
std::optional<std::string> CBlockerSettingsDlg::ItemPath(int index) const {
  if (index < 0) return std::nullopt;
  const auto at = static_cast<std::size_t>(index);
  if (at < builtin_sounds_.size()) return builtin_sounds_[at];
  if (at < builtin_sounds_.size() + custom_sounds_.size()) {
    return custom_sounds_[at - builtin_sounds_.size()];
  }
  return std::nullopt;
}

// Counted from the vectors, not the box, so it moves as soon as a vector changes, even before the
// box has caught up.
int CBlockerSettingsDlg::BrowseItemIndex() const {
  return static_cast<int>(builtin_sounds_.size() + custom_sounds_.size());
}

// Clicks on the push buttons are answered with 0; events of the lists, the edit box and the check
// boxes are only watched and stay unanswered.
std::optional<ui::MessageResult> CBlockerSettingsDlg::OnCommand(int id, int code) {
  using ui::command_code::kClicked;
  using ui::command_code::kSelectionChange;
  switch (id) {
    case page::kSoundList:
      if (code == kSelectionChange) OnSoundChosen();
      return std::nullopt;
    case page::kTestSound:
      if (code == kClicked) TestSound();
      return 0;
    case page::kAddSite:
      if (code == kClicked) AddSite();
      return 0;
    case page::kAllowPopups:
      if (code == kClicked) AllowRecentSite();
      return 0;
    case page::kClearRecent:
      if (auto* recent = PageControl<ui::ListBox>(page_, page::kRecentSites);
          recent != nullptr && code == kClicked) {
        // Empties only the list on the page; the stored history stays until Apply.
        recent->Clear();
        Changed();
      }
      return 0;
    case page::kBlockSelected:
      if (auto* allowed = PageControl<ui::ListBox>(page_, page::kAllowedSites);
          allowed != nullptr && code == kClicked && allowed->CurrentSelection() >= 0) {
        // Takes the entry out of the page's list only. Apply finds it missing there and blocks the
        // host then.
        allowed->DeleteString(allowed->CurrentSelection());
        Changed();
      }
      return 0;
    case page::kAllowedSites:
    case page::kRecentSites:
      if (code == kSelectionChange) {
        const auto* list = PageControl<ui::ListBox>(page_, id);
        // Each list has its own button: the allowed list enables the block button, the recent list
        // the allow button, and only while an entry is selected.
        auto* button = PageControl<ui::Button>(
            page_, id == page::kAllowedSites ? page::kBlockSelected : page::kAllowPopups);
        if (list != nullptr && button != nullptr) {
          list->CurrentSelection() >= 0 ? button->Enable() : button->Disable();
        }
      }
      return std::nullopt;
    case page::kSiteEdit:
      if (code == ui::command_code::kEditSetFocus) HideHint();
      if (code == ui::command_code::kEditKillFocus) {
        const auto* edit = PageControl<ui::Edit>(page_, page::kSiteEdit);
        // Typed text that was not added yet stays in the box when the focus leaves.
        if (edit != nullptr && edit->Text().empty() && !hint_showing_) ShowHint();
      }
      return std::nullopt;
    case page::kPlaySound:
    case page::kFlashCursor:
    case page::kAllowSecure:
      if (code == kClicked) Changed();
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

void CBlockerSettingsDlg::OnSoundChosen() {
  auto* sounds = PageControl<ui::ComboBox>(page_, page::kSoundList);
  if (sounds == nullptr) return;
  // The browse item is a command, so BrowseForSound sets the selection itself. With three sounds
  // and item 1 accepted, choosing item 3 and cancelling ends at 1 again, and nothing is reported
  // as changed.
  if (sounds->CurrentIndex() == BrowseItemIndex()) BrowseForSound(ItemPath(accepted_selection_));
  if (sounds->CurrentIndex() != accepted_selection_) Changed();
  accepted_selection_ = sounds->CurrentIndex();
}

void CBlockerSettingsDlg::BrowseForSound(const std::optional<std::string>& previous) {
  // Called from OnSoundChosen, which has already found this box.
  auto* sounds = PageControl<ui::ComboBox>(page_, page::kSoundList);
  ui::FileOpenRequest request;
  request.owner = page_;
  request.filters = {{"(*.wav)", "*.wav"}, {"(*.*)", "*.*"}};
  request.initial_file = previous.value_or("");
  const std::optional<std::string> picked = ui::GetOpenFileName(request);
  if (!picked) {
    sounds->SetCurrentIndex(accepted_selection_);
    return;
  }
  for (int i = 0; i < BrowseItemIndex(); ++i) {
    // A file already listed is selected, not added again, so it pushes no older custom sound out.
    if (platform::EqualsIgnoreCase(*ItemPath(i), *picked)) {
      sounds->SetCurrentIndex(i);
      return;
    }
  }
  // The oldest custom sound makes room, so that at most five are kept.
  while (custom_sounds_.size() >= kCustomSoundLimit) {
    // The first custom item stands right after the built-in ones and matches the front of the
    // vector, where the oldest is because new sounds join at the back. Item and element must go
    // together, or ItemPath would name the wrong file.
    sounds->DeleteItem(static_cast<int>(builtin_sounds_.size()));
    custom_sounds_.erase(custom_sounds_.begin());
  }
  custom_sounds_.push_back(*picked);
  // The vector has grown but the box has not, so this is where the browse item stands now. With
  // three built-in sounds and a full five custom ones, one was dropped and one added:
  // BrowseItemIndex() is 8, the new item goes in at 7 and the browse item moves to 8.
  const int index = BrowseItemIndex() - 1;
  sounds->InsertItem(index, SoundFileName(*picked));
  sounds->SetCurrentIndex(index);
}

void CBlockerSettingsDlg::TestSound() {
  const auto* sounds = PageControl<ui::ComboBox>(page_, page::kSoundList);
  if (sounds == nullptr || !sources_.play_sound) return;
  // Plays the sound selected on the page, applied or not; the browse item has no path and stays
  // silent.
  if (const auto path = ItemPath(sounds->CurrentIndex())) sources_.play_sound(*path);
}

void CBlockerSettingsDlg::AddSite() {
  auto* edit = PageControl<ui::Edit>(page_, page::kSiteEdit);
  auto* allowed = PageControl<ui::ListBox>(page_, page::kAllowedSites);
  // The hint is ordinary text in the box, so without the last check it would be added as a site.
  if (edit == nullptr || allowed == nullptr || hint_showing_) return;
  const std::string typed = edit->Text();
  if (typed.empty()) return;
  const std::string site = NormaliseAddSiteText(typed);
  if (!site.empty() && allowed->FindStringExact(site) < 0) {
    allowed->AddString(site);
    Changed();
  }
  edit->SetText("");
  // After Enter the box still has the focus and stays empty for the next site; a hint put there
  // would mix with what is typed.
  if (!edit->HasFocus()) ShowHint();
}

void CBlockerSettingsDlg::AllowRecentSite() {
  auto* recent = PageControl<ui::ListBox>(page_, page::kRecentSites);
  auto* allowed = PageControl<ui::ListBox>(page_, page::kAllowedSites);
  if (recent == nullptr || allowed == nullptr) return;
  const int chosen = recent->CurrentSelection();
  if (chosen < 0) return;
  const std::string site = recent->ItemText(chosen);
  // A site that is already allowed still leaves the recent list, so the page has changed either
  // way.
  if (allowed->FindStringExact(site) < 0) allowed->AddString(site);
  recent->DeleteString(chosen);
  Changed();
}

void CBlockerSettingsDlg::ShowHint() {
  auto* edit = PageControl<ui::Edit>(page_, page::kSiteEdit);
  if (edit == nullptr) return;
  // The only mark that tells the hint from typed text; AddSite and HideHint rely on it.
  hint_showing_ = true;
  edit->SetTextColor(kHintColor);
  edit->SetText(hint_);
}

void CBlockerSettingsDlg::HideHint() {
  auto* edit = PageControl<ui::Edit>(page_, page::kSiteEdit);
  // Focus that returns to text the person typed must not wipe it.
  if (edit == nullptr || !hint_showing_) return;
  hint_showing_ = false;
  edit->SetText("");
  edit->SetTextColor(kTextColor);
}

void CBlockerSettingsDlg::Changed() {
  // Null until the first page notification arrives; an edit before that is reported to no one.
  if (sheet_ != nullptr) sheet_->PageChanged();
}

void CBlockerSettingsDlg::Apply() {
  const auto* sounds = PageControl<ui::ComboBox>(page_, page::kSoundList);
  // Nothing when the browse item or no item is selected, and the stored sound then stays as it is.
  const std::optional<std::string> sound =
      sounds != nullptr ? ItemPath(sounds->CurrentIndex()) : std::nullopt;
  const bool play = IsChecked(page_, page::kPlaySound);
  const bool flash = IsChecked(page_, page::kFlashCursor);
  const bool secure = IsChecked(page_, page::kAllowSecure);
  options_.Update([&](Options& values) {
    values.PlaySoundWhenPopupBlocked = play;
    values.FlashCursorWhenPopupBlocked = flash;
    values.AllowPopupsOnSecurePages = secure;
    if (sound) values.BlockedPopupSoundFilename = *sound;
  });

  // Only what the person changed reaches the list: a removed entry goes through BlockHost, so
  // that brand defaults it covered stay blocked, and entries kept are not rewritten.
  std::vector<std::string> removals = lists_.AllowedSites();
  std::vector<std::string> additions;
  for (const auto& item : ListItems(PageControl<ui::ListBox>(page_, page::kAllowedSites))) {
    // What is left over on either side is the change. With a and b stored and b and c on the page,
    // b is struck from the removals, which leaves a to block and c to allow. The comparison is by
    // exact text, letter case included.
    const auto kept = std::find(removals.begin(), removals.end(), item);
    if (kept != removals.end()) {
      removals.erase(kept);
    } else {
      additions.push_back(item);
    }
  }
  for (const auto& host : removals) lists_.BlockHost(host);
  for (const auto& host : additions) lists_.AllowHost(host);
  // Saved once, after both loops, so that one write holds all removals and additions.
  lists_.SaveSiteLists();

  // The history as the page shows it (alphabetical), in the layout PopupLists reads back.
  SaveNumberedValues(DefaultPopupListKeys().history, "Blocked",
                     ListItems(PageControl<ui::ListBox>(page_, page::kRecentSites)));
  // Read back after the save so that lists_ holds the history just written.
  lists_.LoadBlockedHistory();
  SaveCustomSounds(custom_sounds_);
}
