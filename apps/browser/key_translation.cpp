/*
 * Builds the key message from a table lookup of the Qt key code plus the event's type and modifier
 * flags.
 */
#include "apps/browser/key_translation.h"

#include "platform/ui/qt_key_codes.h"

namespace ostrin_browser {

std::optional<platform::browser::band::InputMessage> ToInputMessage(
    const QKeyEvent& event, platform::browser::WindowHandle focus) {
  const int key = platform::ui::KeyCodeOf(event.key());
  // Zero is the lookup's answer for a key without a code, so it never goes out as a key.
  if (key == 0) return std::nullopt;
  platform::browser::band::InputMessage message;
  message.window = focus;
  // Only KeyRelease is told apart; an event of any other type would be sent as key-down.
  message.message = event.type() == QEvent::KeyRelease
                        ? platform::browser::band::input_message::kKeyUp
                        : platform::browser::band::input_message::kKeyDown;
  message.key = static_cast<std::uint32_t>(key);
  message.ctrl = event.modifiers().testFlag(Qt::ControlModifier);
  message.shift = event.modifiers().testFlag(Qt::ShiftModifier);
  message.alt = event.modifiers().testFlag(Qt::AltModifier);
  return message;
}

}  // namespace ostrin_browser
