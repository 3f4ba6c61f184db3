#pragma once

#include "platform/ui/dialog.h"
#include "platform/ui/window.h"

namespace platform::ui {

// The controls of a dialog page reached through the page's handle, which is what a property
// page keeps between its messages (a pointer would outlive a destroyed page). Each answers as
// for a missing control when the page is gone or the control is missing or of another kind.

// Control `id` of the dialog `page` as a T, or null.
template <typename T>
T* PageControl(WindowHandle page, int id) {
  auto* dialog = FindWindowAs<Dialog>(page);
  return dialog == nullptr ? nullptr : dialog->Control<T>(id);
}

// Whether the check box or radio button `id` is checked (false: neither).
bool IsChecked(WindowHandle page, int id);
// Checks or clears the check box or radio button `id`, without notification.
void SetChecked(WindowHandle page, int id, bool checked);
// The current index of the combo box `id` (-1: none, or no such combo box).
int ListPosition(WindowHandle page, int id);
// Enables or disables control `id`.
void EnableControl(WindowHandle page, int id, bool enable);

}  // namespace platform::ui
