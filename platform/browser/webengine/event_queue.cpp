#include "platform/browser/webengine/event_queue.h"

#include <QTimer>

namespace platform::browser::webengine {

void EventQueue::Post(std::function<void()> event) {
  events_.push_back(std::move(event));
  Schedule();
}

void EventQueue::Schedule() {
  if (scheduled_) return;
  scheduled_ = true;
  QTimer::singleShot(0, &context_, [this] {
    scheduled_ = false;
    DrainNow();
  });
}

void EventQueue::DrainNow() {
  if (draining_) return;
  draining_ = true;
  while (!events_.empty()) {
    std::function<void()> event = std::move(events_.front());
    events_.pop_front();
    event();
  }
  draining_ = false;
}

}  // namespace platform::browser::webengine
