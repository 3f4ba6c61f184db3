#include "search/fields/search_field_textbox.h"

namespace ui = platform::ui;

namespace {

// How far the history drop-down reaches below the box.
constexpr int kListHeight = 200;

}  // namespace

bool CSearchFieldTextbox::Create(int position) {
  ui::Toolbar* bar = fieldToolbar().FieldBar();
  if (bar == nullptr) return false;
  const auto rect = bar->ItemRect(position);
  if (!rect) return false;
  const SearchFieldSpec& spec = Spec();
  const std::string last = spec.persistlast ? LoadLastValue() : std::string();
  const std::string initial = fieldToolbar().FillToolbarPlaceholders(spec.defaultvalue);
  if (spec.historysize > 0) {
    with_history_ = CSearchEditWithHistory::Create(fieldToolbar(), *rect, commandId(), kListHeight);
    if (!with_history_) return false;
  } else {
    edit_ = CSearchEdit::Create(fieldToolbar(), *rect, commandId());
    if (!edit_) return false;
  }
  // A remembered field starts with what it was last searched with, or empty: never with its
  // default value.
  SetValue(spec.persistlast ? last : initial);
  InnerWindow()->SetPromptText(spec.emptytext);
  if (with_history_) with_history_->LoadHistory(HistoryKey(), spec.historysize);
  return true;
}

CFieldWindow* CSearchFieldTextbox::InnerWindow() const {
  if (with_history_) return with_history_.get();
  return edit_.get();
}

void CSearchFieldTextbox::Reposition() {
  ui::Toolbar* bar = fieldToolbar().FieldBar();
  CFieldWindow* window = InnerWindow();
  if (bar == nullptr || window == nullptr) return;
  if (const auto rect = bar->ButtonRect(commandId())) window->Place(*rect);
}

std::string CSearchFieldTextbox::Value() const {
  if (with_history_) return with_history_->Value();
  return edit_ ? edit_->Text() : std::string();
}

void CSearchFieldTextbox::SetValue(std::string_view value) {
  if (with_history_) with_history_->SetText(value);
  if (edit_) edit_->SetText(value);
}

bool CSearchFieldTextbox::HasFocus() const {
  const CFieldWindow* window = InnerWindow();
  return window != nullptr && window->HasFocus();
}

bool CSearchFieldTextbox::TakeFocus() {
  CFieldWindow* window = InnerWindow();
  return window != nullptr && window->TakeFocus();
}

void CSearchFieldTextbox::AfterSearch() {
  CSearchField::AfterSearch();
  if (with_history_ && Spec().historysize > 0 && KeepSearchHistory()) {
    with_history_->SaveHistory(HistoryKey(), Spec().historysize);
  }
}

void CSearchFieldTextbox::ClearFieldHistory() {
  if (with_history_) with_history_->ClearHistory();
}
