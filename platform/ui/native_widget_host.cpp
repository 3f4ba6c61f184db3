/*
 * Hosts a foreign Qt widget inside a platform window, in a layout without margins so that it fills
 * the frame; a QPointer tracks it and turns null if the widget is deleted elsewhere.
 */
#include "platform/ui/qt/native_widget_host.h"

#include <QVBoxLayout>

namespace platform::ui {

NativeWidgetHost::NativeWidgetHost(const WindowSpec& spec, QWidget* frame) : Window(spec, frame) {}

NativeWidgetHost* NativeWidgetHost::Create(const WindowSpec& spec) {
  auto* frame = new QWidget;
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* host = new NativeWidgetHost(spec, frame);
  Register(host);
  if (spec.visibility == Visibility::kVisible) host->Show();
  return host;
}

void NativeWidgetHost::SetWidget(QWidget* hosted) {
  if (hosted == hosted_) return;
  delete hosted_.data();
  hosted_ = hosted;
  if (hosted == nullptr) return;
  widget()->layout()->addWidget(hosted);
  hosted->show();
}

QWidget* NativeWidgetHost::TakeWidget() {
  QWidget* hosted = hosted_.data();
  if (hosted == nullptr) return nullptr;
  widget()->layout()->removeWidget(hosted);
  hosted->setParent(nullptr);
  // Without this the next SetWidget would delete a widget the caller now owns.
  hosted_.clear();
  return hosted;
}

}  // namespace platform::ui
