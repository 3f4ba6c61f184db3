#include <condition_variable>
#include <memory>
#include <mutex>

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include "platform/ui/window.h"
#include "platform/ui/window_registry.h"

namespace platform::ui {
namespace {

// The meeting point of a cross-thread send. Whoever holds the last reference (the queued
// delivery, also when Qt discards it undelivered at shutdown) makes sure the sender wakes.
struct SendState {
  std::mutex mutex;
  std::condition_variable done_signal;
  bool done = false;
  MessageResult result = 0;

  void Finish(MessageResult value) {
    std::lock_guard lock(mutex);
    if (done) return;
    result = value;
    done = true;
    done_signal.notify_all();
  }
};

struct SendDelivery {
  std::shared_ptr<SendState> state;
  ~SendDelivery() {
    if (state) state->Finish(0);
  }
};

}  // namespace

bool PostMessage(WindowHandle handle, const Message& message) {
  if (!WindowRegistry::Contains(handle)) return false;
  QObject* dispatcher = WindowRegistry::Dispatcher();
  if (dispatcher == nullptr) return false;
  return QMetaObject::invokeMethod(
      dispatcher,
      [handle, message] {
        if (Window* window = FindWindow(handle)) window->Dispatch(message);
      },
      Qt::QueuedConnection);
}

MessageResult SendMessage(WindowHandle handle, const Message& message) {
  if (WindowRegistry::OnGuiThread()) {
    Window* window = FindWindow(handle);
    return window == nullptr ? 0 : window->Dispatch(message);
  }
  QObject* dispatcher = WindowRegistry::Dispatcher();
  if (dispatcher == nullptr || !WindowRegistry::Contains(handle)) return 0;
  auto state = std::make_shared<SendState>();
  auto delivery = std::make_shared<SendDelivery>();
  delivery->state = state;
  const bool queued = QMetaObject::invokeMethod(
      dispatcher,
      [handle, message, delivery] {
        Window* window = FindWindow(handle);
        delivery->state->Finish(window == nullptr ? 0 : window->Dispatch(message));
      },
      Qt::QueuedConnection);
  delivery.reset();
  if (!queued) return 0;
  std::unique_lock lock(state->mutex);
  state->done_signal.wait(lock, [&] { return state->done; });
  return state->result;
}

bool RunMessageLoopUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  QElapsedTimer elapsed;
  elapsed.start();
  // Wakes the wait below now and then so that `done` and the time-out are checked even when no
  // event arrives.
  QTimer tick;
  tick.start(5);
  while (!done()) {
    if (elapsed.elapsed() >= timeout.count()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return true;
}

void ProcessPendingMessages() {
  // Also what the handlers post meanwhile: the web engine works off a load in many small steps,
  // each posted by the one before, and a single pass would leave a caller that polls between
  // passes (a band waiting for its page as its window closes) waiting many times longer. The
  // time bound keeps a steady stream of posts from holding the caller.
  QCoreApplication::processEvents(QEventLoop::AllEvents, kPendingWorkMs);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int MenuItemHeight() {
  const QStyle* style = QApplication::style();
  const int font_height = QFontMetrics(QApplication::font()).height();
  return font_height + 2 * style->pixelMetric(QStyle::PM_MenuVMargin) + 4;
}

int ScreenHeight() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen == nullptr ? 0 : screen->geometry().height();
}

int ScreenWidth() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen == nullptr ? 0 : screen->geometry().width();
}

bool IsKeyDown(int key_code) {
  // Without a window system there is no keyboard to hold a key on.
  if (QGuiApplication::instance() == nullptr) return false;
  const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
  switch (key_code) {
    case key::kShift:
      return held & Qt::ShiftModifier;
    case key::kControl:
      return held & Qt::ControlModifier;
    case key::kAlt:
      return held & Qt::AltModifier;
    default:
      return false;
  }
}

}  // namespace platform::ui
