#pragma once

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWebEnginePage>

#include "platform/com/hresult.h"

namespace platform::browser::webengine {

// Synchronous calls into a page's application world: runJavaScript, then a nested event loop
// until the answer or a time-out. The engine does not run its own tasks inside a nested loop
// that was entered from one of its callbacks, so there the answer could never arrive; such calls
// fail at once instead of blocking for the time-out (see EngineCallbackScope).
//
// Threads: the GUI thread.
class ScriptRunner {
 public:
  static constexpr int kTimeoutMs = 2000;

  explicit ScriptRunner(QWebEnginePage* page) : page_(page) {}

  // E_FAIL when the page is gone, inside an engine callback, or after the time-out.
  com::HRESULT Evaluate(const QString& script, QVariant* result, int timeout_ms = kTimeoutMs);
  // Calls window.__hostShim.call(name, args) of the frame script: S_OK with the function's value,
  // E_ACCESSDENIED when the frame's content is out of reach, E_FAIL otherwise.
  com::HRESULT CallShim(const char* name, const QVariantList& args, QVariant* value);

 private:
  QPointer<QWebEnginePage> page_;
};

// Marks the code that runs inside a callback the engine makes directly (navigation and window
// requests, console messages). Nests.
class EngineCallbackScope {
 public:
  EngineCallbackScope() { ++depth_; }
  ~EngineCallbackScope() { --depth_; }
  EngineCallbackScope(const EngineCallbackScope&) = delete;
  EngineCallbackScope& operator=(const EngineCallbackScope&) = delete;
  static bool Active() { return depth_ > 0; }

 private:
  static inline thread_local int depth_ = 0;
};

}  // namespace platform::browser::webengine
