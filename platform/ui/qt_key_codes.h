#pragma once

namespace platform::ui {

// The key code of key messages (key::k..., letters and digits as their upper-case ASCII codes)
// for a Qt key, 0 for keys the system has no code for. The window system's key messages and
// the browser's key messages to bands both take their codes from here.
int KeyCodeOf(int qt_key);

}  // namespace platform::ui
