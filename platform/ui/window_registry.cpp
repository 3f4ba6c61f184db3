/*
 * Keeps the table from handles to windows and the link from a Qt widget back to its window. Add
 * and Remove bracket a window's registered life, and Find is what the other lookups rest on. A
 * mutex guards the table, so a handle can be checked from any thread. Forget and DeleteLater
 * handle the end of a window, the first when Qt deletes the widget on its own, the second by
 * queuing the object's deletion.
 */
#include "platform/ui/window_registry.h"

#include <atomic>
#include <mutex>
#include <unordered_map>

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QVariant>
#include <QWidget>

#include "platform/ui/input_filter.h"
#include "platform/ui/timer_service.h"

namespace platform::ui {
namespace {

constexpr char kHandleProperty[] = "platform_ui_window";

struct Table {
  std::mutex mutex;
  std::unordered_map<std::uintptr_t, Window*> windows;
  // Counts up and is not reused, so an old handle does not come to name a newer window.
  std::uintptr_t next = 1;
};

Table& table() {
  static Table* t = new Table;  // outlives every window, also at exit
  return *t;
}

}  // namespace

WindowHandle WindowRegistry::Add(Window* window) {
  Table& t = table();
  std::lock_guard lock(t.mutex);
  const std::uintptr_t value = t.next++;
  t.windows.emplace(value, window);
  return static_cast<WindowHandle>(value);
}

void WindowRegistry::Remove(WindowHandle handle) {
  Table& t = table();
  std::lock_guard lock(t.mutex);
  t.windows.erase(static_cast<std::uintptr_t>(handle));
}

// The lock covers the lookup, not the use of the pointer afterwards.
Window* WindowRegistry::Find(WindowHandle handle) {
  Table& t = table();
  std::lock_guard lock(t.mutex);
  auto it = t.windows.find(static_cast<std::uintptr_t>(handle));
  return it == t.windows.end() ? nullptr : it->second;
}

bool WindowRegistry::Contains(WindowHandle handle) {
  return Find(handle) != nullptr;
}

Window* WindowRegistry::OfWidget(const QWidget* widget) {
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    const QVariant value = w->property(kHandleProperty);
    if (value.isValid()) {
      // A widget whose handle no longer finds a window is passed over, and the search goes on with
      // its parent.
      if (Window* window = Find(static_cast<WindowHandle>(value.toULongLong()))) return window;
    }
  }
  return nullptr;
}

void WindowRegistry::AdoptPart(Window& window, QWidget* part) {
  // The property stores the handle's value rather than a pointer, so a widget that outlives its
  // window leads to a failed lookup and not to a deleted object.
  part->setProperty(kHandleProperty, QVariant::fromValue(static_cast<qulonglong>(window.handle())));
  part->installEventFilter(&InputFilter::Instance());
}

std::optional<MessageResult> WindowRegistry::RunHandlers(Window& window, const Message& message) {
  // A copy, because a handler may remove itself (or others) while it runs.
  const std::vector<WindowHandler*> chain(window.handlers_.rbegin(), window.handlers_.rend());
  // The reversed copy puts the newest handler first, and the first answer ends the walk. A handler
  // pushed meanwhile does not get this message.
  for (WindowHandler* handler : chain) {
    if (std::optional<MessageResult> answer = handler->HandleMessage(window, message)) {
      return answer;
    }
  }
  return std::nullopt;
}

void WindowRegistry::Forget(WindowHandle handle) {
  Window* window = Find(handle);
  // Nothing is left to do when DestroyWindow has already removed the handle or is at work on the
  // window.
  if (window == nullptr || window->destroying_) return;
  window->destroying_ = true;
  // Qt is already deleting the widget, so the pointer must not be used again.
  window->widget_ = nullptr;
  window->handlers_.clear();
  TimerService::Instance().KillAll(handle);
  Remove(handle);
  if (window->parent_ != nullptr) std::erase(window->parent_->children_, window);
  for (Window* child : std::vector<Window*>(window->children_)) {
    // This window is going away, so the child is cut loose first; DestroyWindow then does not
    // touch the parent's list.
    child->parent_ = nullptr;
    DestroyWindow(child->handle());  // a child whose widget lives elsewhere
  }
  DeleteLater(window);
}

void WindowRegistry::DeleteLater(Window* window) {
  if (QObject* dispatcher = Dispatcher()) {
    // Queued, so the object survives until control returns to the event loop, even if one of its
    // own methods is running now.
    QMetaObject::invokeMethod(
        dispatcher, [window] { delete window; }, Qt::QueuedConnection);
  }
}

bool WindowRegistry::OnGuiThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return app != nullptr && QThread::currentThread() == app->thread();
}

QObject* WindowRegistry::Dispatcher() {
  // The dispatcher is a child of the application object and dies with it; QPointer then turns
  // null, and callers get nullptr instead of a dangling pointer.
  static QPointer<QObject> dispatcher;
  static std::mutex mutex;
  std::lock_guard lock(mutex);
  // Made by the first window's creation, on the GUI thread; before that nothing can be posted.
  if (dispatcher.isNull() && OnGuiThread()) dispatcher = new QObject(QCoreApplication::instance());
  return dispatcher.data();
}

}  // namespace platform::ui
