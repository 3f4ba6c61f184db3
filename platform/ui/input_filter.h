#pragma once

#include <QObject>

namespace platform::ui {

// Turns the Qt events of window widgets (and their parts) into the window's messages: size,
// move, focus, keys and mouse buttons. An input message a handler answers is consumed; otherwise
// the widget goes on with its own behaviour.
class InputFilter : public QObject {
 public:
  static InputFilter& Instance();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace platform::ui
