#pragma once

#include <QString>

class QWidget;

namespace ostrin_automation {

// Types `text` into `target` as key presses and releases. Characters that have a key of their
// own (printable ASCII) come as that key; other characters of the basic plane (accents, other
// scripts, signs) come as a key event that carries the character as its text, the way a keyboard
// layout delivers it; characters beyond it (emoji) are committed as an input method's text, the
// way a character picker delivers them. Qt's test helpers know only the ASCII keys and abort on
// anything else.
void TypeText(QWidget* target, const QString& text);

// Where keys go now: the open modal dialog's focused widget (a dialog that offscreen was never
// activated still owns the keys), else the application's focus widget, else the widget that last
// had the focus in `window`, which is then made the active window again (offscreen, closing a
// window or a dialog leaves no window active). Null when there is none.
QWidget* KeyTarget(QWidget* window);

}  // namespace ostrin_automation
