/*
 * Pairs an editable combo box with a stored list of past searches. The history list is the master
 * copy: loading, saving and clearing change it first, and ShowList then copies it into the
 * drop-down. A position in the drop-down is therefore also a position in the history, which is how
 * a picked entry is found. Typing drops the choice, so Value goes back to the text in the box.
 */
#include "search/fields/search_edit_with_history.h"

namespace ui = platform::ui;

std::unique_ptr<CSearchEditWithHistory> CSearchEditWithHistory::Create(CFieldToolbar& toolbar,
                                                                       const ui::Rect& rect, int id,
                                                                       int list_height) {
  std::unique_ptr<CSearchEditWithHistory> box(new CSearchEditWithHistory(toolbar));
  if (!box->CreateFrame(rect, id)) return nullptr;
  ui::WindowSpec spec;
  spec.parent = box->FrameWindow();
  spec.rect = box->FrameRect();
  spec.id = id;
  ui::ComboBox* combo = ui::ComboBox::Create(spec, ui::ComboBox::Kind::kEditable);
  if (combo == nullptr) return nullptr;
  box->AttachControl(*combo);
  combo->SetListHeight(list_height);
  combo->SetTextColor(WindowTextColor());
  return box;
}

ui::ComboBox* CSearchEditWithHistory::combo() const {
  return ui::FindWindowAs<ui::ComboBox>(handle());
}

void CSearchEditWithHistory::SetText(std::string_view text) {
  // The choice is dropped in the history and in the control before the text is set; otherwise
  // Value would go on returning the old entry.
  history_.Choose(std::nullopt);
  if (ui::ComboBox* box = combo()) box->SetCurrentIndex(-1);
  SetFieldText(text);
}

std::string CSearchEditWithHistory::Value() const {
  if (const auto chosen = history_.chosen(); chosen && !editing_) {
    return history_.entries()[*chosen];
  }
  return FieldText();
}

void CSearchEditWithHistory::LoadHistory(std::string_view field_key, std::uint32_t size) {
  history_.Load(field_key, size);
  ShowList();
}

void CSearchEditWithHistory::SaveHistory(std::string_view field_key, std::uint32_t size) {
  // Records what stands in the box, so a prompt on display is saved as "" and not as its wording.
  history_.Save(field_key, size, FieldText());
  ShowList();
}

void CSearchEditWithHistory::ClearHistory() {
  history_.Clear();
  ShowList();
}

// Puts the list's entries into the drop-down and the chosen one into the text box; the typed text
// stays when nothing is chosen.
void CSearchEditWithHistory::ShowList() {
  ui::ComboBox* box = combo();
  if (box == nullptr) return;
  // Scopes are counted, so the one opened by a nested call does not end this one early.
  UpdateScope scope(*this);
  // Read before the list is emptied, so that it can be put back below.
  const std::string typed = FieldText();
  box->Clear();
  for (const std::string& entry : history_.entries()) box->AddItem(entry);
  if (const auto chosen = history_.chosen()) {
    // FieldText gives "" while the prompt is marked as shown, so the mark has to go before an
    // entry's text takes its place.
    HidePrompt();
    box->SetCurrentIndex(static_cast<int>(*chosen));
  } else {
    box->SetCurrentIndex(-1);
    SetFieldText(typed);
  }
}

std::string CSearchEditWithHistory::ControlText() const {
  const ui::ComboBox* box = combo();
  return box == nullptr ? std::string() : box->Text();
}

void CSearchEditWithHistory::SetControlText(std::string_view text) {
  if (ui::ComboBox* box = combo()) box->SetText(text);
}

void CSearchEditWithHistory::SetControlColor(ui::Color color) {
  if (ui::ComboBox* box = combo()) box->SetTextColor(color);
}

bool CSearchEditWithHistory::PromptAllowed() const {
  // Rests on the focus state last noted by the base class, so the user never types into a box that
  // holds the prompt.
  return !Focused();
}

void CSearchEditWithHistory::OnControlCommand(int code) {
  if (Updating()) return;
  ui::ComboBox* box = combo();
  if (box == nullptr) return;
  if (code == ui::command_code::kComboEditChange) {
    history_.Choose(std::nullopt);
    // Set only around the report, during which the toolbar may ask for Value and must get the
    // typed text.
    editing_ = true;
    fieldToolbar().FieldValueChanged();
    editing_ = false;
  } else if (code == ui::command_code::kSelectionChange) {
    const int index = box->CurrentIndex();
    // The index needs no conversion because ShowList adds the entries in history order with no
    // prompt entry before them; -1 becomes no choice.
    history_.Choose(index < 0 ? std::nullopt
                              : std::optional<std::size_t>(static_cast<std::size_t>(index)));
    fieldToolbar().FieldValueChanged();
  }
}
