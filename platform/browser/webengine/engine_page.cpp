#include "platform/browser/webengine/engine_page.h"

#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

#include "platform/browser/webengine/frame_script.h"
#include "platform/browser/webengine/script_runner.h"

namespace platform::browser::webengine {

EnginePage::EnginePage(QWebEngineProfile* profile, Hooks hooks, QObject* parent)
    : QWebEnginePage(profile, parent), hooks_(std::move(hooks)), key_(NewRelayKey()) {
  QWebEngineScript script;
  script.setName(QStringLiteral("frame"));
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::ApplicationWorld);
  script.setRunsOnSubFrames(true);
  script.setSourceCode(FrameScriptSource(key_));
  scripts().insert(script);
  // The bands decide about popups; the engine's own blocker would drop some before they ask.
  settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
}

bool EnginePage::acceptNavigationRequest(const QUrl& url, NavigationType, bool is_main_frame) {
  EngineCallbackScope scope;
  return !hooks_.navigation || hooks_.navigation(url, is_main_frame);
}

void EnginePage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message,
                                          int, const QString&) {
  // Only our frame script knows the key; everything else, forged reports included, is the
  // page's own logging.
  if (!message.startsWith(key_) || !hooks_.relay) return;
  EngineCallbackScope scope;
  if (auto relay = ParseRelayMessage(message.mid(key_.size()))) hooks_.relay(*relay);
}

QWebEnginePage* EnginePage::createWindow(WebWindowType) {
  return nullptr;
}

}  // namespace platform::browser::webengine
