/*
 * Runs a drop-down list whose entries carry their identity as data, so an item is found again
 * wherever its entry stands. This matters because the prompt entry leaves and returns with the
 * focus and shifts the choices by one position. AddPromptEntry and the focus handling work inside
 * an UpdateScope, and OnControlCommand ignores selection changes that arrive during one. Other
 * selection changes recolour the text and are passed on to the toolbar.
 */
#include "search/fields/search_combo.h"

namespace ui = platform::ui;

namespace {

// Entry data: 0 for the prompt entry, item index + 1 for a choice.
constexpr std::intptr_t kPromptData = 0;

// The shift keeps item 0 apart from the prompt's 0; ChosenItem undoes it, so item 2 is stored as 3
// and read back as 2.
std::intptr_t DataOfItem(std::size_t index) {
  return static_cast<std::intptr_t>(index) + 1;
}

}  // namespace

std::unique_ptr<CSearchCombo> CSearchCombo::Create(CFieldToolbar& toolbar, const ui::Rect& rect,
                                                   int id, int list_height) {
  // The inherited constructor is not public, so std::make_unique could not call it.
  std::unique_ptr<CSearchCombo> box(new CSearchCombo(toolbar));
  if (!box->CreateFrame(rect, id)) return nullptr;
  ui::WindowSpec spec;
  spec.parent = box->FrameWindow();
  spec.rect = box->FrameRect();
  spec.id = id;
  ui::ComboBox* combo = ui::ComboBox::Create(spec, ui::ComboBox::Kind::kDropList);
  // Leaving here destroys `box`, which takes the frame already made with it.
  if (combo == nullptr) return nullptr;
  box->AttachControl(*combo);
  combo->SetListHeight(list_height);
  box->UpdateColor();
  return box;
}

ui::ComboBox* CSearchCombo::combo() const {
  return ui::FindWindowAs<ui::ComboBox>(handle());
}

bool CSearchCombo::PromptEntryPresent() const {
  const ui::ComboBox* box = combo();
  // The count is checked first, so an empty list is never asked for the data of entry 0.
  return box != nullptr && box->Count() > 0 && box->ItemData(0) == kPromptData;
}

void CSearchCombo::AddPromptEntry(std::string_view prompt) {
  ui::ComboBox* box = combo();
  if (box == nullptr) return;
  UpdateScope scope(*this);
  StorePromptText(prompt);
  if (!PromptEntryPresent()) box->InsertItem(0, prompt, kPromptData);
  box->SetCurrentIndex(0);
  UpdateColor();
}

void CSearchCombo::AddItem(std::string_view display, std::size_t index) {
  if (ui::ComboBox* box = combo()) box->AddItem(display, DataOfItem(index));
}

std::optional<std::size_t> CSearchCombo::ChosenItem() const {
  const ui::ComboBox* box = combo();
  if (box == nullptr) return std::nullopt;
  const int current = box->CurrentIndex();
  if (current < 0) return std::nullopt;
  const std::intptr_t data = box->ItemData(current);
  if (data == kPromptData) return std::nullopt;
  return static_cast<std::size_t>(data - 1);
}

bool CSearchCombo::ChooseItem(std::size_t index) {
  ui::ComboBox* box = combo();
  if (box == nullptr) return false;
  for (int i = 0; i < box->Count(); ++i) {
    if (box->ItemData(i) == DataOfItem(index)) {
      box->SetCurrentIndex(i);
      UpdateColor();
      return true;
    }
  }
  return false;
}

std::string CSearchCombo::ControlText() const {
  const ui::ComboBox* box = combo();
  return box == nullptr ? std::string() : box->Text();
}

void CSearchCombo::SetControlColor(ui::Color color) {
  if (ui::ComboBox* box = combo()) box->SetTextColor(color);
}

void CSearchCombo::UpdateColor() {
  // Grey needs both conditions: no focus and no real choice.
  SetControlColor(Focused() || ChosenItem() ? WindowTextColor() : PromptTextColor());
}

// While focused only real choices are offered; the prompt comes back as the first entry when the
// focus leaves, and is chosen again if nothing else is.
void CSearchCombo::OnFocusChanged(bool gained) {
  ui::ComboBox* box = combo();
  if (box != nullptr) {
    UpdateScope scope(*this);
    if (gained) {
      if (PromptEntryPresent()) {
        // The list would move the choice onto the next entry; the prompt leaves no choice.
        const int current = box->CurrentIndex();
        box->DeleteItem(0);
        // Removing entry 0 moves the others up: a choice at 3 becomes 2, and the prompt at 0
        // becomes -1, which is no choice.
        box->SetCurrentIndex(current - 1);
      }
    } else if (!PromptEntryPresent()) {
      const int current = box->CurrentIndex();
      box->InsertItem(0, PromptText(), kPromptData);
      // The reverse shift: a choice at 2 becomes 3, while -1 falls back to the prompt at 0.
      box->SetCurrentIndex(current < 0 ? 0 : current + 1);
    }
  }
  // Comes before UpdateColor, which reads the focus state noted here.
  ReportFocus(gained);
  UpdateColor();
}

void CSearchCombo::OnControlCommand(int code) {
  if (code != ui::command_code::kSelectionChange || Updating()) return;
  UpdateColor();
  fieldToolbar().FieldValueChanged();
}
