/*
 * Implements windows as pairs of a Window object and a Qt widget, tied together by a handle. A
 * window is built, then registered, and from then on its messages run through Dispatch: the
 * handler chain first, DefaultProcessing after it. Controls report to their parent with the two
 * Notify methods, which send messages by handle. DestroyWindow takes the pair apart in a fixed
 * order and leaves the actual deletion to the event loop. The parent and child links are plain
 * pointers that Register and DestroyWindow keep in step.
 */
#include "platform/ui/window.h"

#include <algorithm>

#include <QApplication>
#include <QCursor>
#include <QWidget>

#include "platform/ui/cursor.h"
#include "platform/ui/cursor_qt.h"
#include "platform/ui/input_filter.h"
#include "platform/ui/timer_service.h"
#include "platform/ui/window_registry.h"

namespace platform::ui {

Window::Window(const WindowSpec& spec, QWidget* widget)
    : id_(spec.id), parent_(spec.parent), widget_(widget) {
  // A dialog stays a window of its own, owned by its parent; everything else is drawn inside it.
  if (parent_ != nullptr && widget_->windowType() == Qt::Dialog) {
    // setParent without flags would clear the window flags and turn the dialog into an embedded
    // widget.
    widget_->setParent(parent_->widget(), widget_->windowFlags());
  } else if (parent_ != nullptr) {
    widget_->setParent(parent_->widget());
  }
  widget_->setGeometry(spec.rect.left, spec.rect.top, spec.rect.Width(), spec.rect.Height());
  if (!spec.text.empty()) widget_->setWindowTitle(QString::fromStdString(spec.text));
  if (!spec.automation_name.empty()) {
    widget_->setObjectName(QString::fromStdString(spec.automation_name));
  }
  widget_->setEnabled(spec.enablement == Enablement::kEnabled);
}

Window::~Window() = default;

// The order counts: the dispatcher must exist before anything can be queued for deletion, and
// AdoptPart writes the handle that Add has just given out. The lambda captures the handle, not the
// pointer, because the Window may be gone when the widget dies; Forget then finds nothing and
// returns.
void Window::Register(Window* window) {
  WindowRegistry::Dispatcher();
  window->handle_ = WindowRegistry::Add(window);
  if (window->parent_ != nullptr) window->parent_->children_.push_back(window);
  WindowRegistry::AdoptPart(*window, window->widget_);
  const WindowHandle handle = window->handle_;
  QObject::connect(window->widget_, &QObject::destroyed,
                   [handle] { WindowRegistry::Forget(handle); });
}

std::vector<Window*> Window::Children() const {
  return children_;
}

Window* Window::Child(int id, Depth depth) const {
  for (Window* child : children_) {
    if (child->id_ == id) return child;
  }
  // Direct children were all checked first, so a direct child wins over a deeper one with the same
  // id. Below that the search goes branch by branch, in order of creation.
  if (depth == Depth::kDeep) {
    for (Window* child : children_) {
      if (Window* found = child->Child(id, depth)) return found;
    }
  }
  return nullptr;
}

bool Window::IsAncestorOf(WindowHandle other) const {
  for (Window* w = FindWindow(other); w != nullptr; w = w->parent_) {
    if (w == this) return true;
  }
  return false;
}

void Window::SetGeometry(const Rect& rect) {
  widget_->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
}

Rect Window::Geometry() const {
  const QRect r = widget_->geometry();
  // Rect's right and bottom lie just past the window, whereas QRect::right() is the last column
  // inside. Left 10 and width 50 give 60 here, where r.right() would give 59.
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

Rect Window::ClientRect() const {
  return {0, 0, widget_->width(), widget_->height()};
}

Point Window::ClientToScreen(Point point) const {
  const QPoint p = widget_->mapToGlobal(QPoint(point.x, point.y));
  return {p.x(), p.y()};
}

Point Window::ScreenToClient(Point point) const {
  const QPoint p = widget_->mapFromGlobal(QPoint(point.x, point.y));
  return {p.x(), p.y()};
}

void Window::Show() {
  widget_->show();
}
void Window::Hide() {
  widget_->hide();
}
bool Window::IsVisible() const {
  // isHidden looks at the widget's own setting; isVisible would also be false when a parent is
  // hidden.
  return !widget_->isHidden();
}
void Window::Enable() {
  widget_->setEnabled(true);
}
void Window::Disable() {
  widget_->setEnabled(false);
}
bool Window::IsEnabled() const {
  // Unlike IsVisible, this depends on the ancestors: Qt disables the children of a disabled
  // widget.
  return widget_->isEnabled();
}
void Window::SetFocus() {
  widget_->setFocus(Qt::OtherFocusReason);
}

bool Window::HasFocus() const {
  const QWidget* focus = QApplication::focusWidget();
  // Focus in a child window counts for that child and not for this window, since OfWidget stops at
  // the nearest registered one.
  return focus != nullptr && WindowRegistry::OfWidget(focus) == this;
}

void Window::SetText(std::string_view text) {
  widget_->setWindowTitle(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

std::string Window::Text() const {
  return widget_->windowTitle().toStdString();
}

void Window::SetCursor(const Cursor& cursor) {
  widget_->setCursor(ToQCursor(cursor));
}

void Window::SetTimer(std::uintptr_t timer_id, std::chrono::milliseconds interval) {
  TimerService::Instance().Set(handle_, timer_id, interval);
}

bool Window::KillTimer(std::uintptr_t timer_id) {
  return TimerService::Instance().Kill(handle_, timer_id);
}

void Window::PushHandler(WindowHandler* handler) {
  if (handler != nullptr) handlers_.push_back(handler);
}

void Window::RemoveHandler(WindowHandler* handler) {
  // Removes every entry of the handler, so one that was pushed twice is gone after a single call.
  std::erase(handlers_, handler);
}

MessageResult Window::Dispatch(const Message& message) {
  // An answer of 0 is still an answer: the test is whether the optional holds a value, not what
  // the value is.
  if (std::optional<MessageResult> answer = WindowRegistry::RunHandlers(*this, message)) {
    return *answer;
  }
  return DefaultProcessing(message);
}

MessageResult Window::DefaultProcessing(const Message&) {
  return 0;
}

WindowHandle Window::NotificationTarget() const {
  return parent_ == nullptr ? WindowHandle::kNone : parent_->handle();
}

MessageResult Window::NotifyParentCommand(int code) {
  const WindowHandle target = NotificationTarget();
  const Message command{msg::kCommand, PackCommand(id_, code),
                        static_cast<LParam>(static_cast<std::uintptr_t>(handle_))};
  return target == WindowHandle::kNone ? 0 : SendMessage(target, command);
}

MessageResult Window::NotifyParent(NotifyHeader& header) {
  header.from = handle_;
  header.id = id_;
  const WindowHandle target = NotificationTarget();
  // The message carries the address of the caller's header. That works because SendMessage returns
  // only once the message is handled, and it lets the receiver write results into the header.
  const Message notify{msg::kNotify, static_cast<WParam>(id_), reinterpret_cast<LParam>(&header)};
  return target == WindowHandle::kNone ? 0 : SendMessage(target, notify);
}

namespace {

class PlainWindow final : public Window {
 public:
  static PlainWindow* Make(const WindowSpec& spec) {
    auto* window = new PlainWindow(spec);
    // Registered after the constructor has finished, so a lookup by handle cannot reach a
    // half-built object.
    Register(window);
    return window;
  }

 private:
  explicit PlainWindow(const WindowSpec& spec) : Window(spec, new QWidget) {}
};

}  // namespace

Window* CreateWindow(const WindowSpec& spec, WindowHandler* handler) {
  Window* window = PlainWindow::Make(spec);
  // The handler is in place before Show, so it can see messages that showing the window brings
  // about.
  window->PushHandler(handler);
  if (spec.visibility == Visibility::kVisible) window->Show();
  return window;
}

Window* FindWindow(WindowHandle handle) {
  return WindowRegistry::Find(handle);
}

bool IsWindow(WindowHandle handle) {
  return WindowRegistry::Contains(handle);
}

void DestroyWindow(WindowHandle handle) {
  Window* window = FindWindow(handle);
  if (window == nullptr || window->destroying_) return;
  // Set before the handlers run: one that calls DestroyWindow on the same handle again returns at
  // the check above instead of recursing.
  window->destroying_ = true;
  // The parent hears of it first, then the children, as the system does.
  window->Dispatch({msg::kDestroy, 0, 0});
  // Walks a copy, because each child erases itself from children_ on its way out. The parent is
  // still registered at this point, so children can find it while they are destroyed.
  for (Window* child : std::vector<Window*>(window->children_)) DestroyWindow(child->handle());
  TimerService::Instance().KillAll(handle);
  WindowRegistry::Remove(handle);
  if (window->parent_ != nullptr) std::erase(window->parent_->children_, window);
  // The object outlives this call, and the parent may be deleted before it, so the link must not
  // remain.
  window->parent_ = nullptr;
  window->handlers_.clear();
  // The object may still be on the stack of the handler that destroyed it: both go away once
  // the event loop is back in control.
  QWidget* widget = window->widget_;
  // Hidden at once and cut off from the input filter, since the widget exists until deleteLater
  // takes effect.
  widget->hide();
  widget->removeEventFilter(&InputFilter::Instance());
  widget->deleteLater();
  WindowRegistry::DeleteLater(window);
}

WindowHandle FocusedWindow() {
  const QWidget* focus = QApplication::focusWidget();
  // The focused widget may be an inner part of a control, so the search goes up to the window it
  // belongs to.
  const Window* window = focus == nullptr ? nullptr : WindowRegistry::OfWidget(focus);
  return window == nullptr ? WindowHandle::kNone : window->handle();
}

}  // namespace platform::ui
