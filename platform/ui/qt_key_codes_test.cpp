#include "platform/ui/qt_key_codes.h"

#include <Qt>
#include <gtest/gtest.h>

#include "platform/ui/message.h"

namespace platform::ui {
namespace {

struct KeyCase {
  int qt_key;
  int code;
};

// Page Up and Page Down carry the system's virtual-key numbers like every other key, so a band
// hears them from the browser as the window system's windows do, and hands them back to the
// browser as keys that are not its own.
TEST(QtKeyCodesTest, EachKeyHasTheSystemsCode) {
  const KeyCase cases[] = {
      {Qt::Key_A, 'A'},
      {Qt::Key_Z, 'Z'},
      {Qt::Key_0, '0'},
      {Qt::Key_9, '9'},
      {Qt::Key_F1, key::kF1},
      {Qt::Key_F12, key::kF1 + 11},
      {Qt::Key_Backspace, key::kBack},
      {Qt::Key_Tab, key::kTab},
      {Qt::Key_Backtab, key::kTab},
      {Qt::Key_Return, key::kReturn},
      {Qt::Key_Enter, key::kReturn},
      {Qt::Key_Shift, key::kShift},
      {Qt::Key_Control, key::kControl},
      {Qt::Key_Alt, key::kAlt},
      {Qt::Key_Escape, key::kEscape},
      {Qt::Key_Space, key::kSpace},
      {Qt::Key_PageUp, 0x21},
      {Qt::Key_PageDown, 0x22},
      {Qt::Key_End, key::kEnd},
      {Qt::Key_Home, key::kHome},
      {Qt::Key_Left, key::kLeft},
      {Qt::Key_Up, key::kUp},
      {Qt::Key_Right, key::kRight},
      {Qt::Key_Down, key::kDown},
      {Qt::Key_Insert, key::kInsert},
      {Qt::Key_Delete, key::kDelete},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(KeyCodeOf(c.qt_key), c.code) << "Qt key " << c.qt_key;
  }
}

TEST(QtKeyCodesTest, KeysWithoutACodeGiveZero) {
  for (int qt_key : {Qt::Key_F13, Qt::Key_CapsLock, Qt::Key_Print, Qt::Key_unknown}) {
    EXPECT_EQ(KeyCodeOf(qt_key), 0) << "Qt key " << qt_key;
  }
}

}  // namespace
}  // namespace platform::ui
