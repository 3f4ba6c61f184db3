/*
 * Sorts a key message into the action a text field takes, from the key code, press or release, and
 * the modifier bits in lparam; it keeps no state.
 */
#include "search/fields/field_keys.h"

namespace ui = platform::ui;

namespace {

bool IsEditingKey(int code) {
  switch (code) {
    case ui::key::kBack:
    case ui::key::kEnd:
    case ui::key::kHome:
    case ui::key::kLeft:
    case ui::key::kUp:
    case ui::key::kRight:
    case ui::key::kDown:
    case ui::key::kDelete:
      return true;
    default:
      return false;
  }
}

bool IsClipboardKey(int code, ui::LParam modifiers) {
  // Without Control these are plain typing, which falls through to kToBrowser.
  if ((modifiers & ui::key_modifier::kControl) == 0) return false;
  return code == ui::key::kInsert || code == 'C' || code == 'V' || code == 'X';
}

}  // namespace

FieldKeyAction ClassifyFieldKey(const ui::Message& key) {
  const int code = static_cast<int>(key.wparam);
  const bool press = key.id == ui::msg::kKeyDown;
  if (!press && key.id != ui::msg::kKeyUp) return FieldKeyAction::kToBrowser;
  // Searching on release means that auto-repeated presses of a held Enter start no searches.
  if (code == ui::key::kReturn) return press ? FieldKeyAction::kSwallow : FieldKeyAction::kSearch;
  if (code == ui::key::kTab) return press ? FieldKeyAction::kNextField : FieldKeyAction::kToBrowser;
  if (IsEditingKey(code) || IsClipboardKey(code, key.lparam)) return FieldKeyAction::kToField;
  return FieldKeyAction::kToBrowser;
}
