/*
 * Ties the choices of the field's spec to a drop-down list. Each entry is added with its index in
 * the spec, and the value is read back from the spec through the index of the chosen entry. Create
 * fills the list before it picks the starting choice, because only an entry already present can be
 * chosen.
 */
#include "search/fields/search_field_combobox.h"

namespace ui = platform::ui;

namespace {

constexpr int kListHeight = 200;

}  // namespace

bool CSearchFieldCombobox::Create(int position) {
  ui::Toolbar* bar = fieldToolbar().FieldBar();
  if (bar == nullptr) return false;
  const auto rect = bar->ItemRect(position);
  if (!rect) return false;
  const SearchFieldSpec& spec = Spec();
  const std::string last = spec.persistlast ? LoadLastValue() : std::string();
  combo_ = CSearchCombo::Create(fieldToolbar(), *rect, commandId(), kListHeight);
  if (!combo_) return false;
  // Added first and chosen, so the prompt stays selected when neither the stored nor the default
  // value matches.
  combo_->AddPromptEntry(spec.emptytext);
  const std::string initial = fieldToolbar().FillToolbarPlaceholders(spec.defaultvalue);
  for (std::size_t i = 0; i < spec.comboItems.size(); ++i) {
    combo_->AddItem(spec.comboItems[i].display, i);
  }
  // Stops at the first match: with the same value at 1 and 3 it gives 1.
  const auto first_with = [&spec](std::string_view value) -> std::optional<std::size_t> {
    for (std::size_t i = 0; i < spec.comboItems.size(); ++i) {
      if (spec.comboItems[i].value == value) return i;
    }
    return std::nullopt;
  };
  std::optional<std::size_t> chosen;
  // A stored value that is no longer among the choices gives none here, and the default gets its
  // turn below. An empty stored value is not looked up, so it cannot pick a choice whose value is
  // "".
  if (spec.persistlast && !last.empty()) chosen = first_with(last);
  if (!chosen) chosen = first_with(initial);
  if (chosen) combo_->ChooseItem(*chosen);
  return true;
}

void CSearchFieldCombobox::Reposition() {
  ui::Toolbar* bar = fieldToolbar().FieldBar();
  if (bar == nullptr || !combo_) return;
  // Looks the placeholder up by command, so it is found even after its position in the bar has
  // changed.
  if (const auto rect = bar->ButtonRect(commandId())) combo_->Place(*rect);
}

const ComboItem* CSearchFieldCombobox::SelectedItem() const {
  if (!combo_) return nullptr;
  const auto chosen = combo_->ChosenItem();
  if (!chosen || *chosen >= Spec().comboItems.size()) return nullptr;
  return &Spec().comboItems[*chosen];
}

std::string CSearchFieldCombobox::Value() const {
  const ComboItem* item = SelectedItem();
  // "" can also be the value of a real choice; HasValue tells the two cases apart.
  return item == nullptr ? std::string() : item->value;
}

void CSearchFieldCombobox::SetValue(std::string_view value) {
  if (!combo_) return;
  const auto& items = Spec().comboItems;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].value == value) {
      combo_->ChooseItem(i);
      return;
    }
  }
}

bool CSearchFieldCombobox::HasFocus() const {
  return combo_ && combo_->HasFocus();
}

bool CSearchFieldCombobox::TakeFocus() {
  return combo_ && combo_->TakeFocus();
}
