#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/ui/window.h"

namespace platform::ui {

// A child window into which a Qt widget of another part of the platform (the browser's web view)
// is placed: the widget fills the host and follows its size, visibility and destruction.
class NativeWidgetHost : public Window {
 public:
  static NativeWidgetHost* Create(const WindowSpec& spec);

  // The host becomes the widget's Qt parent (and so its owner); a previous widget is deleted.
  void SetWidget(QWidget* widget);
  QWidget* hosted() const { return hosted_; }
  // Gives the widget back to the caller (no parent) and empties the host.
  QWidget* TakeWidget();

 private:
  NativeWidgetHost(const WindowSpec& spec, QWidget* frame);
  QPointer<QWidget> hosted_;
};

}  // namespace platform::ui
