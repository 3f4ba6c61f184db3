/*
 * Turns Qt drag events on a window's widget into DropTarget calls, and turns the effect a call
 * returns into Qt's accept or ignore answer. An event filter does this, so the widget's own class
 * needs no drag handling. The filter is also the registration record: it is a named child of the
 * widget, looked up when registering or revoking, and it disappears with the widget.
 */
#include "platform/ui/drop_target.h"

#include <unordered_map>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QObject>
#include <QWidget>

#include "platform/ui/window.h"

namespace platform::ui {
namespace {

// Hands a window widget's drag events to its drop target.
class DropFilter final : public QObject {
 public:
  explicit DropFilter(DropTarget* target) : target_(target) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::DragEnter: {
        auto* drag = static_cast<QDragEnterEvent*>(event);
        std::optional<std::string> text;
        if (drag->mimeData()->hasText()) text = drag->mimeData()->text().toStdString();
        // DragOver and Drop pass just a point, so a target that needs the text must keep it from
        // this call.
        Answer(*drag, target_->DragEnter(text, PointOf(*drag)));
        return true;
      }
      case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        Answer(*drag, target_->DragOver(PointOf(*drag)));
        return true;
      }
      case QEvent::DragLeave:
        target_->DragLeave();
        return true;
      case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        Answer(*drop, target_->Drop(PointOf(*drop)));
        return true;
      }
      default:
        return QObject::eventFilter(watched, event);
    }
  }

 private:
  static Point PointOf(const QDropEvent& event) {
    const QPoint p = event.position().toPoint();
    return {p.x(), p.y()};
  }
  // Enter and move events derive from QDropEvent, so one function answers them and the drop.
  static void Answer(QDropEvent& event, DropEffect effect) {
    if (effect == DropEffect::kCopy) {
      event.setDropAction(Qt::CopyAction);
      event.accept();
    } else {
      event.setDropAction(Qt::IgnoreAction);
      event.ignore();
    }
  }
  DropTarget* target_;
};

constexpr char kFilterName[] = "platform_ui_drop_filter";

// The name identifies the filter, so no other direct child may use it. Searching direct children
// only keeps a nested widget's own filter from being taken for this one.
DropFilter* FilterOf(QWidget* widget) {
  return widget->findChild<DropFilter*>(kFilterName, Qt::FindDirectChildrenOnly);
}

}  // namespace

bool RegisterDropTarget(Window& window, DropTarget* target) {
  if (target == nullptr || FilterOf(window.widget()) != nullptr) return false;
  auto* filter = new DropFilter(target);
  filter->setObjectName(kFilterName);
  filter->setParent(window.widget());  // goes with the window
  window.widget()->installEventFilter(filter);
  window.widget()->setAcceptDrops(true);
  return true;
}

void RevokeDropTarget(Window& window) {
  if (DropFilter* filter = FilterOf(window.widget())) {
    window.widget()->removeEventFilter(filter);
    window.widget()->setAcceptDrops(false);
    delete filter;
  }
}

}  // namespace platform::ui
