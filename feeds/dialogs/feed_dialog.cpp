/*
 * Holds the steps the feed dialogs share: running a dialog from its template text, showing a
 * message box, and decoding the messages a handler receives. A handler finds its dialog with
 * DialogOf, reads the button with CommandOf, and turns down bad input with RefuseField.
 */
#include "feeds/dialogs/feed_dialog.h"

#include "config/apply_brand_text.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/message_box.h"
#include "resources/ostrin/strings.h"

namespace ui = platform::ui;

int RunFeedDialog(std::string_view text, ui::Window* owner, ui::WindowHandler* handler) {
  auto layout = ui::ParseDialogTemplate(text);
  if (!layout.ok()) return ui::kIdCancel;
  // Brand names go in before the dialog exists, so text that a handler sets on init is not
  // searched for placeholders.
  layout->caption = ApplyBrandText(layout->caption);
  for (ui::ControlTemplate& control : layout->controls) control.text = ApplyBrandText(control.text);
  return ui::RunModalDialog(*layout, owner, handler);
}

void ShowFeedMessage(ui::Window* owner, unsigned string_id) {
  ui::MessageBoxRequest request;
  request.owner = owner != nullptr ? owner->handle() : ui::WindowHandle::kNone;
  request.text = resources::ostrin::ResourceString(string_id);
  request.buttons = ui::MessageBoxButtons::kOk;
  (void)ui::ShowMessageBox(request);
}

ui::Dialog* DialogOf(ui::Window& window) {
  // Starts at the window itself, then climbs its parents.
  for (ui::Window* at = &window; at != nullptr; at = at->Parent()) {
    if (auto* dialog = dynamic_cast<ui::Dialog*>(at)) return dialog;
  }
  return nullptr;
}

std::optional<int> CommandOf(const ui::Message& message) {
  if (message.id != ui::msg::kCommand) return std::nullopt;
  return ui::CommandId(message.wparam);
}

void RefuseField(ui::Dialog& dialog, int field_id, const BeepFunction& beep) {
  if (beep) {
    beep();
  } else {
    ui::Beep();
  }
  if (ui::Window* field = dialog.Control<ui::Window>(field_id)) field->SetFocus();
}
