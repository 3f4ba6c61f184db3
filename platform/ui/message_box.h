#pragma once

#include <string>
#include <vector>

#include "platform/ui/dialog.h"

namespace platform::ui {

enum class MessageBoxButtons { kOk, kOkCancel, kYesNo, kYesNoCancel, kRetryCancel };
enum class MessageBoxIcon { kNone, kInformation, kWarning, kError, kQuestion };

struct MessageBoxRequest {
  WindowHandle owner = WindowHandle::kNone;
  std::string text;
  std::string caption;
  MessageBoxButtons buttons = MessageBoxButtons::kOk;
  MessageBoxIcon icon = MessageBoxIcon::kNone;
  int default_button = 0;  // position among the buttons, from 0

  // The answers of the buttons in order (kIdOk, kIdCancel, kIdYes, ...).
  std::vector<int> Answers() const;
  // What Enter answers: the default button's, or the first button's when out of range.
  int DefaultAnswer() const;
};

// Shows a modal message box and answers the pressed button's answer (kIdCancel for Escape where
// there is a Cancel button, else the default answer). The installed modal handler may answer.
int ShowMessageBox(const MessageBoxRequest& request);

// The system's alert sound.
void Beep();

}  // namespace platform::ui
