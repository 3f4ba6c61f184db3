/*
 * Reads and changes the controls of a dialog page, looking each one up afresh from the page handle
 * and control id on every call.
 */
#include "platform/ui/page_controls.h"

#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"

namespace platform::ui {

bool IsChecked(WindowHandle page, int id) {
  const auto* button = PageControl<Button>(page, id);
  // A null button passes both casts as null, so a missing control ends at false, like a button of
  // another kind.
  if (const auto* check = dynamic_cast<const CheckBox*>(button)) return check->IsChecked();
  if (const auto* radio = dynamic_cast<const RadioButton*>(button)) return radio->IsChecked();
  return false;
}

void SetChecked(WindowHandle page, int id, bool checked) {
  auto* button = PageControl<Button>(page, id);
  if (auto* check = dynamic_cast<CheckBox*>(button)) check->SetChecked(checked);
  if (auto* radio = dynamic_cast<RadioButton*>(button)) radio->SetChecked(checked);
}

int ListPosition(WindowHandle page, int id) {
  const auto* list = PageControl<ComboBox>(page, id);
  return list == nullptr ? -1 : list->CurrentIndex();
}

void EnableControl(WindowHandle page, int id, bool enable) {
  if (auto* control = PageControl<Window>(page, id))
    enable ? control->Enable() : control->Disable();
}

}  // namespace platform::ui
