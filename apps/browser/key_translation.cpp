#include "apps/browser/key_translation.h"

namespace ostrin_browser {
namespace {

namespace key_code = platform::browser::band::key_code;

std::optional<std::uint32_t> VirtualKey(int key) {
  if (key >= Qt::Key_A && key <= Qt::Key_Z)
    return static_cast<std::uint32_t>('A' + key - Qt::Key_A);
  if (key >= Qt::Key_0 && key <= Qt::Key_9)
    return static_cast<std::uint32_t>('0' + key - Qt::Key_0);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) {
    return static_cast<std::uint32_t>(key_code::kF1 + key - Qt::Key_F1);
  }
  switch (key) {
    case Qt::Key_Backspace:
      return key_code::kBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return key_code::kTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return key_code::kReturn;
    case Qt::Key_Shift:
      return key_code::kShift;
    case Qt::Key_Control:
      return key_code::kControl;
    case Qt::Key_Alt:
      return key_code::kMenu;
    case Qt::Key_Escape:
      return key_code::kEscape;
    case Qt::Key_Space:
      return key_code::kSpace;
    case Qt::Key_PageUp:
      return key_code::kPrior;
    case Qt::Key_PageDown:
      return key_code::kNext;
    case Qt::Key_End:
      return key_code::kEnd;
    case Qt::Key_Home:
      return key_code::kHome;
    case Qt::Key_Left:
      return key_code::kLeft;
    case Qt::Key_Up:
      return key_code::kUp;
    case Qt::Key_Right:
      return key_code::kRight;
    case Qt::Key_Down:
      return key_code::kDown;
    case Qt::Key_Insert:
      return key_code::kInsert;
    case Qt::Key_Delete:
      return key_code::kDelete;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<platform::browser::band::InputMessage> ToInputMessage(
    const QKeyEvent& event, platform::browser::WindowHandle focus) {
  const auto key = VirtualKey(event.key());
  if (!key) return std::nullopt;
  platform::browser::band::InputMessage message;
  message.window = focus;
  message.message = event.type() == QEvent::KeyRelease
                        ? platform::browser::band::input_message::kKeyUp
                        : platform::browser::band::input_message::kKeyDown;
  message.key = *key;
  message.ctrl = event.modifiers().testFlag(Qt::ControlModifier);
  message.shift = event.modifiers().testFlag(Qt::ShiftModifier);
  message.alt = event.modifiers().testFlag(Qt::AltModifier);
  return message;
}

}  // namespace ostrin_browser
