#pragma once

#include <deque>
#include <functional>

#include <QObject>

namespace platform::browser::webengine {

// Events for sinks, delivered in order from the event loop rather than from inside the engine's
// callbacks, so that sinks may make document calls. DrainNow delivers what is waiting at once,
// for an event that must be answered synchronously and must not overtake those before it.
// Deliveries do not nest: an event loop run inside a sink leaves the rest waiting.
class EventQueue {
 public:
  void Post(std::function<void()> event);
  void DrainNow();

 private:
  void Schedule();

  std::deque<std::function<void()>> events_;
  bool draining_ = false;
  bool scheduled_ = false;
  QObject context_;
};

}  // namespace platform::browser::webengine
