/*
 * Makes the engine's asynchronous script calls look synchronous. CallShim writes a call as
 * JavaScript text and passes it to Evaluate, which waits in a nested event loop; CallShim then
 * turns the returned map into a result code and a value. On failure both leave the caller's output
 * untouched.
 */
#include "platform/browser/webengine/script_runner.h"

#include <memory>

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>

namespace platform::browser::webengine {
namespace {

// Shared with the callback, which may arrive after the wait gave up: it then only fills a value
// nobody reads.
struct PendingAnswer {
  bool done = false;
  QVariant value;
  QEventLoop* loop = nullptr;
};

}  // namespace

com::HRESULT ScriptRunner::Evaluate(const QString& script, QVariant* result, int timeout_ms) {
  if (!result) return com::E_POINTER;
  if (!page_ || EngineCallbackScope::Active()) return com::E_FAIL;
  auto pending = std::make_shared<PendingAnswer>();
  QEventLoop loop;
  pending->loop = &loop;
  page_->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                       [pending](const QVariant& value) {
                         pending->value = value;
                         pending->done = true;
                         if (pending->loop) pending->loop->quit();
                       });
  // The answer may already be in; quit on a loop that has not started does nothing, so running it
  // now would wait out the whole time-out.
  if (!pending->done) {
    QTimer::singleShot(timeout_ms, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  // The loop lives on this stack frame, so a late callback must not find a pointer to it.
  pending->loop = nullptr;
  if (!pending->done) return com::E_FAIL;
  *result = pending->value;
  return com::S_OK;
}

com::HRESULT ScriptRunner::CallShim(const char* name, const QVariantList& args, QVariant* value) {
  if (!value) return com::E_POINTER;
  const QByteArray encoded =
      QJsonDocument(QJsonArray::fromVariantList(args)).toJson(QJsonDocument::Compact);
  // Both values go in with one arg call, so a %1 inside the arguments stays as it is. name goes
  // between the quotes as it stands and must hold neither a quote nor a backslash.
  const QString script = QStringLiteral("window.__hostShim && window.__hostShim.call('%1', %2)")
                             .arg(QLatin1String(name), QString::fromUtf8(encoded));
  QVariant answer;
  const com::HRESULT hr = Evaluate(script, &answer);
  if (com::Failed(hr)) return hr;
  // Without the shim the script yields no map, so ok reads as false and the call ends in E_FAIL.
  const QVariantMap map = answer.toMap();
  if (!map.value("ok").toBool()) {
    return map.value("denied").toBool() ? com::E_ACCESSDENIED : com::E_FAIL;
  }
  *value = map.value("v");
  return com::S_OK;
}

}  // namespace platform::browser::webengine
