// The toolbar window's side of the search fields, the word buttons and the highlight button.

#include <string>
#include <string_view>

#include "config/options.h"
#include "platform/ui/cursor.h"
#include "platform/ui/message_box.h"
#include "search/fields/search_fields.h"
#include "search/page/find_next_in_page.h"
#include "search/page/page_feedback.h"
#include "search/page/toggle_highlight.h"
#include "search/search_field.h"
#include "search/toolbar_placeholders.h"
#include "toolbar/builtin_images.h"
#include "toolbar/search_bar.h"

namespace ui = platform::ui;

namespace {

PageFeedback WindowFeedback() {
  PageFeedback feedback;
  feedback.beep = [] { ui::Beep(); };
  feedback.show_wait_cursor = [] { ui::SetOverrideCursor(ui::Cursor(ui::StandardCursor::kWait)); };
  feedback.restore_cursor = [] { ui::ClearOverrideCursor(); };
  return feedback;
}

}  // namespace

int CSearchBar::FirstFieldPosition() const {
  const ui::Toolbar* bar = toolbar();
  return bar == nullptr ? 2 : bar->CommandToIndex(kEngineButtonId) + 1;
}

void CSearchBar::FieldFocusChanged(ui::WindowHandle field) {
  host_.FieldFocusChanged(field);
}

ui::ButtonImage CSearchBar::MagnifierImage() const {
  return {0, builtin_images::kSearchImage};
}

ui::Button* CSearchBar::GoButton() const {
  return go_button_ ? go_button_->button() : nullptr;
}

bool CSearchBar::ShowsWordButtons() const {
  return options_->Snapshot().ShowWordSearchButtons;
}

bool CSearchBar::ShowsHighlightButton() const {
  return options_->Snapshot().ShowHighlightButton;
}

std::string CSearchBar::FillToolbarPlaceholders(std::string_view text) const {
  return FillPlaceholders(text, options_->Snapshot());
}

void CSearchBar::RebuildFields(const SearchEngine* engine) {
  ::RebuildFields(*this, fields_, engine);
}

void CSearchBar::RepositionFields() {
  ::RepositionFields(field_pointers_);
}

void CSearchBar::RefreshSearchState() {
  ::RefreshSearchState(*this, CurrentEngine(), field_pointers_);
}

void CSearchBar::ApplyWordButtons(const WordButtonPlan& plan) {
  ui::Toolbar* bar = toolbar();
  if (bar == nullptr) return;
  const int run_start = bar->CommandToIndex(kHighlightButtonId) + 1;
  int id = kFirstWordButtonId;
  for (const std::string& word : plan.words) {
    if (id <= last_word_button_id_ && bar->CommandToIndex(id) >= 0) {
      ui::ButtonUpdate update;
      update.text = word;
      bar->SetButtonInfo(id, update);
    } else {
      ui::ToolbarButton button;
      button.command = id;
      button.image = {0, 0};
      button.state = ui::button_state::kEnabled;
      // A search word is shown as typed: "&" is a word, not an access key.
      button.style =
          ui::button_style::kAutoSize | ui::button_style::kShowText | ui::button_style::kNoPrefix;
      button.text = word;
      bar->InsertButton(run_start + (id - kFirstWordButtonId), button);
    }
    ++id;
  }
  for (int stale = last_word_button_id_; stale >= id; --stale) {
    const int index = bar->CommandToIndex(stale);
    if (index >= 0) bar->DeleteButton(index);
  }
  last_word_button_id_ = plan.lastWordButtonId;

  bar->EnableButton(kHighlightButtonId, plan.highlightEnabled);
  bar->HideButton(kHighlightButtonId, !plan.highlightVisible);
  bar->CheckButton(kHighlightButtonId, false);
}

void CSearchBar::ToggleHighlight(int code) {
  // Every 507 that reaches this window comes from the button: straight from the control (code
  // 0), re-posted by the host's window (code 1), or the page check's repaint while the button is
  // down. In each case the pressed state already says what the user wants.
  (void)code;
  ui::Toolbar* bar = toolbar();
  const auto browser = host_.Browser();
  if (bar == nullptr || !browser) return;
  const CSearchField* primary = PrimaryField();
  const bool pressed = ::ToggleHighlight(
      highlight_, *browser, HighlightSource::kButton, bar->IsButtonChecked(kHighlightButtonId),
      primary != nullptr ? primary->Value() : std::string(), WindowFeedback());
  bar->CheckButton(kHighlightButtonId, pressed);
}

void CSearchBar::FindNextInPage(const std::string& word) {
  const auto browser = host_.Browser();
  if (!browser) return;
  (void)::FindNextInPage(*browser, word, WindowFeedback());
}

std::string CSearchBar::WordButtonTooltip(int command) const {
  const ui::Toolbar* bar = toolbar();
  const auto button = bar != nullptr ? bar->ButtonByCommand(command) : std::nullopt;
  if (!button) return {};
  return "Search for the next occurrence of \"" + button->text + "\" in the page";
}

CSearchField* CSearchBar::FieldByCommand(int command) const {
  for (CSearchField* field : field_pointers_) {
    if (field->commandId() == command) return field;
  }
  return nullptr;
}
