#pragma once

#include <optional>

#include "platform/ui/window.h"

class QObject;

namespace platform::ui {

// The process's table of windows and the plumbing between Qt widgets and windows. Internal to
// the window system.
class WindowRegistry {
 public:
  static WindowHandle Add(Window* window);
  static void Remove(WindowHandle handle);
  static Window* Find(WindowHandle handle);
  static bool Contains(WindowHandle handle);
  // The window a widget (or a part of it, such as a combo box's line edit) belongs to.
  static Window* OfWidget(const QWidget* widget);
  // Makes a part widget report its input and focus as the window's.
  static void AdoptPart(Window& window, QWidget* part);
  // The handler chain without the default processing; nothing when no handler answered.
  static std::optional<MessageResult> RunHandlers(Window& window, const Message& message);
  static bool OnGuiThread();
  // The object on the GUI thread through which queued deliveries run.
  static QObject* Dispatcher();
  // The window's widget was deleted by Qt (a foreign parent widget went): the window goes too,
  // without messages, since nothing of it can be drawn or asked any more.
  static void Forget(WindowHandle handle);
  // Deletes the window object once the event loop is back in control (it may still be on the
  // stack of the handler that destroyed it).
  static void DeleteLater(Window* window);
};

}  // namespace platform::ui
