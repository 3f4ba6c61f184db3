/*
 * Translates Qt key numbers into message key codes: three contiguous ranges by offset, the
 * remaining keys by a switch, and 0 for what neither covers.
 */
#include "platform/ui/qt_key_codes.h"

#include <Qt>

#include "platform/ui/message.h"

namespace platform::ui {

int KeyCodeOf(int qt_key) {
  // Key_C lies 2 above Key_A and gives 'A' + 2, which is 'C'; the result is upper case whether or
  // not Shift is held.
  if (qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) return 'A' + (qt_key - Qt::Key_A);
  if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9) return '0' + (qt_key - Qt::Key_0);
  if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F12) return key::kF1 + (qt_key - Qt::Key_F1);
  switch (qt_key) {
    case Qt::Key_Backspace:
      return key::kBack;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Backtab; receivers get the same code as for Tab and must look at
    // Shift themselves.
    case Qt::Key_Backtab:
      return key::kTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return key::kReturn;
    case Qt::Key_Shift:
      return key::kShift;
    case Qt::Key_Control:
      return key::kControl;
    case Qt::Key_Alt:
      return key::kAlt;
    case Qt::Key_Escape:
      return key::kEscape;
    case Qt::Key_Space:
      return key::kSpace;
    case Qt::Key_PageUp:
      return key::kPageUp;
    case Qt::Key_PageDown:
      return key::kPageDown;
    case Qt::Key_End:
      return key::kEnd;
    case Qt::Key_Home:
      return key::kHome;
    case Qt::Key_Left:
      return key::kLeft;
    case Qt::Key_Up:
      return key::kUp;
    case Qt::Key_Right:
      return key::kRight;
    case Qt::Key_Down:
      return key::kDown;
    case Qt::Key_Insert:
      return key::kInsert;
    case Qt::Key_Delete:
      return key::kDelete;
    default:
      return 0;
  }
}

}  // namespace platform::ui
