#include "settings_ui/options_dlg.h"

#include <cstdio>

#include "config/apply_brand_text.h"
#include "config/brand_configuration.h"
#include "config/options.h"
#include "platform/fs/file_system.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit.h"
#include "platform/ui/list_view.h"
#include "platform/ui/message_box.h"
#include "platform/ui/page_controls.h"
#include "resources/ostrin/strings.h"
#include "search/engine_catalogue.h"
#include "search/word_search_entry.h"
#include "settings_ui/settings_dialog_texts.h"

namespace ui = platform::ui;
namespace page = options_page;
using resources::ostrin::ResourceString;

namespace {

constexpr unsigned kIdsMonth = 130;  // then 131 to 142, January to December
constexpr unsigned kIdsDay = 143;
constexpr unsigned kIdsContentButtonRow = 144;
constexpr unsigned kIdsHighlightRow = 148;
constexpr unsigned kIdsEmailPageRow = 149;
constexpr unsigned kIdsPopupBlockerRow = 169;
constexpr std::size_t kZipLength = 5;

using ui::IsChecked;
using ui::ListPosition;
using ui::PageControl;
using ui::SetChecked;

std::string Formatted(unsigned format_id, const std::string& value) {
  const std::string format = ResourceString(format_id);
  const auto at = format.find("%s");
  return at == std::string::npos ? format : format.substr(0, at) + value + format.substr(at + 2);
}

// A page file of the brand is a plain name inside the user data folder; anything that would
// reach another folder is left alone rather than deleted.
bool IsPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

}  // namespace

// One line of the button list and the option it shows.
struct COptionsDlg::Row {
  enum class Kind { kHighlight, kPopupBlocker, kEmailPage, kContent };
  Kind kind = Kind::kHighlight;
  std::string text;
  std::string button_id;  // kContent: the content button's id
};

COptionsDlg::COptionsDlg(Sources sources) : sources_(std::move(sources)) {}

COptionsDlg::~COptionsDlg() = default;

ui::DialogTemplate COptionsDlg::Template() {
  ui::DialogTemplate layout =
      ui::ParseDialogTemplate(OptionsDialogText()).value_or(ui::DialogTemplate{});
  layout.caption = ApplyBrandText(layout.caption);
  for (auto& control : layout.controls) {
    if (control.id == page::kIntro) control.text = ApplyBrandText(control.text);
  }
  return layout;
}

std::optional<ui::MessageResult> COptionsDlg::HandleMessage(ui::Window& window,
                                                            const ui::Message& message) {
  if (message.id == ui::msg::kInitDialog) {
    if (auto* dialog = dynamic_cast<ui::Dialog*>(&window)) OnInit(*dialog);
    return std::nullopt;
  }
  if (message.id == ui::msg::kNotify && ui::NotifyOf(message).code == ui::notify_code::kPageApply) {
    return Apply();
  }
  return std::nullopt;
}

void COptionsDlg::OnInit(ui::Dialog& dialog) {
  page_ = dialog.handle();
  const Options options = sources_.options.Snapshot();
  SetChecked(page_, page::kHistoryOff, !options.KeepSearchHistory);
  SetChecked(page_, page::kButtonTextOff, !options.ShowButtonText);
  SetChecked(page_, page::kSeparators, options.ShowSeparators);
  SetChecked(page_, page::kWordButtons, options.ShowWordSearchButtons);
  SetChecked(page_, page::kWordSearch, IsWordSearchEntryPresent());
  if (auto* zip = dialog.Control<ui::Edit>(page::kZip)) {
    zip->SetLimit(kZipLength);
    zip->SetText(options.MyZip);
  }
  FillBirthday(dialog, static_cast<int>(options.MyBirthMonth),
               static_cast<int>(options.MyBirthDay));
  FillDefaultSearch(dialog, options.DefaultSearchId);
  FillButtonList(dialog);
  if (sources_.brand.settings().zipcodeoff) {
    for (int id : {page::kZip, page::kZipLabel}) {
      if (auto* control = dialog.Control<ui::Window>(id)) control->Hide();
    }
  }
}

void COptionsDlg::FillBirthday(ui::Dialog& dialog, int month, int day) {
  if (auto* months = dialog.Control<ui::ComboBox>(page::kBirthMonth)) {
    for (unsigned id = kIdsMonth; id <= kIdsMonth + 12; ++id) months->AddItem(ResourceString(id));
    months->SetCurrentIndex(month);
  }
  if (auto* days = dialog.Control<ui::ComboBox>(page::kBirthDay)) {
    days->AddItem(ResourceString(kIdsDay));
    for (int number = 1; number <= 31; ++number) days->AddItem(std::to_string(number));
    days->SetCurrentIndex(day);
  }
}

void COptionsDlg::FillDefaultSearch(ui::Dialog& dialog, const std::string& default_id) {
  auto* list = dialog.Control<ui::ComboBox>(page::kDefaultSearch);
  if (list == nullptr) return;
  int selection = -1;
  for (const SearchEngine& engine : sources_.engines.entries()) {
    if (engine.separator || !engine.canbedefault) continue;
    const int index = list->AddItem(engine.buttontext);
    listed_engines_.push_back(&engine);
    if (engine.id == default_id) selection = index;
  }
  list->SetCurrentIndex(selection >= 0 ? selection : (list->Count() > 0 ? 0 : -1));
}

void COptionsDlg::FillButtonList(ui::Dialog& dialog) {
  auto* list = dialog.Control<ui::ListView>(page::kButtonList);
  if (list == nullptr) return;
  const Options options = sources_.options.Snapshot();
  rows_.push_back({Row::Kind::kHighlight, ResourceString(kIdsHighlightRow), {}});
  if (!sources_.brand.settings().featureexcludepopupblocker) {
    rows_.push_back({Row::Kind::kPopupBlocker, ResourceString(kIdsPopupBlockerRow), {}});
  }
  rows_.push_back({Row::Kind::kEmailPage, ResourceString(kIdsEmailPageRow), {}});
  for (const ContentButton& button : sources_.brand.content_buttons()) {
    rows_.push_back(
        {Row::Kind::kContent, Formatted(kIdsContentButtonRow, button.buttontext), button.id});
  }
  list->InsertColumn(0, "", ui::ListView::kAutoWidth);
  for (const Row& row : rows_) {
    const int item = list->InsertItem(-1, row.text);
    bool shown = false;
    switch (row.kind) {
      case Row::Kind::kHighlight:
        shown = options.ShowHighlightButton;
        break;
      case Row::Kind::kPopupBlocker:
        shown = options.ShowPopupBlockerButton;
        break;
      case Row::Kind::kEmailPage:
        shown = options.ShowEmailPageButton;
        break;
      case Row::Kind::kContent:
        shown = options.IsButtonShown(row.button_id);
        break;
    }
    list->SetChecked(item, shown);
  }
  list->SetColumnWidth(0, ui::ListView::kAutoWidth);
}

ui::MessageResult COptionsDlg::Apply() {
  auto* zip_field = PageControl<ui::Edit>(page_, page::kZip);
  std::string zip = zip_field != nullptr ? zip_field->Text() : std::string();
  if (zip.size() > kZipLength) {
    ui::Beep();
    zip_field->SetFocus();
    return ui::kPageInvalid;
  }
  if (zip.size() < kZipLength) zip.clear();

  const bool history_off = IsChecked(page_, page::kHistoryOff);
  const bool text_off = IsChecked(page_, page::kButtonTextOff);
  const bool separators = IsChecked(page_, page::kSeparators);
  const bool word_buttons = IsChecked(page_, page::kWordButtons);
  const bool word_search = IsChecked(page_, page::kWordSearch);
  const int month = ListPosition(page_, page::kBirthMonth);
  const int day = ListPosition(page_, page::kBirthDay);
  const int engine = ListPosition(page_, page::kDefaultSearch);
  const auto* list = PageControl<ui::ListView>(page_, page::kButtonList);
  auto ticked = [list](std::size_t row) {
    return list != nullptr && list->IsChecked(static_cast<int>(row));
  };

  const Options before = sources_.options.Snapshot();
  sources_.options.Update([&](Options& values) {
    values.ShowButtonText = !text_off;
    values.ShowWordSearchButtons = word_buttons;
    values.ShowSeparators = separators;
    values.KeepSearchHistory = !history_off;
    if (engine >= 0 && static_cast<std::size_t>(engine) < listed_engines_.size()) {
      values.DefaultSearchId = listed_engines_[static_cast<std::size_t>(engine)]->id;
    }
    for (std::size_t row = 0; row < rows_.size(); ++row) {
      switch (rows_[row].kind) {
        case Row::Kind::kHighlight:
          values.ShowHighlightButton = ticked(row);
          break;
        case Row::Kind::kPopupBlocker:
          values.ShowPopupBlockerButton = ticked(row);
          break;
        case Row::Kind::kEmailPage:
          values.ShowEmailPageButton = ticked(row);
          break;
        case Row::Kind::kContent:
          for (auto& shown : values.ShowBtn) {
            if (shown.id == rows_[row].button_id) shown.shown = ticked(row);
          }
          break;
      }
    }
    values.MyZip = zip;
    if (month >= 0) values.MyBirthMonth = static_cast<std::uint32_t>(month);
    if (day >= 0) values.MyBirthDay = static_cast<std::uint32_t>(day);
  });

  if (zip != before.MyZip) ForgetCachedContent("WeatherButton");
  const Options after = sources_.options.Snapshot();
  if (after.MyBirthMonth != before.MyBirthMonth || after.MyBirthDay != before.MyBirthDay) {
    ForgetCachedContent("HoroscopesButton");
  }
  word_search ? EnableWordSearchEntry() : DisableWordSearchEntry();
  return ui::kPageValid;
}

// The button's content was fetched for the old personal data: without its cached copy and page
// the next refresh fetches it afresh with the new values filled in.
void COptionsDlg::ForgetCachedContent(const char* feature) const {
  const ContentButton* button = sources_.brand.FindContentButton(feature);
  if (button == nullptr) return;
  if (sources_.cache_file_for_url && !button->buttoncontenturl.empty()) {
    const std::string cached = sources_.cache_file_for_url(button->buttoncontenturl);
    if (!cached.empty()) (void)platform::fs::DeleteFile(cached);
  }
  if (IsPlainFileName(button->cachefilename)) {
    (void)platform::fs::DeleteFile(sources_.user_data_folder + button->cachefilename);
  }
}
