// What a page asks of its own window: to close it. The request comes inside the engine; the
// host hears it from the event loop.

#include <QTimer>

#include "platform/browser/webengine/webengine_browser.h"

namespace platform::browser::webengine {

void WebEngineBrowser::ConnectWindowRequests() {
  QObject* context = context_.get();
  QObject::connect(page_, &QWebEnginePage::windowCloseRequested, context, [this, context] {
    if (quit_ || !options_.close_requested) return;
    QTimer::singleShot(0, context, [this] {
      if (!quit_ && options_.close_requested) options_.close_requested();
    });
  });
}

}  // namespace platform::browser::webengine
