// What a page asks of its own window: to close it, to place and size it. The requests come
// inside the engine; the host hears them from the event loop.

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
  QObject::connect(page_, &QWebEnginePage::geometryChangeRequested, context,
                   [this, context](const QRect& area) {
                     if (quit_ || !options_.geometry_requested) return;
                     QTimer::singleShot(0, context, [this, area] {
                       if (!quit_ && options_.geometry_requested) options_.geometry_requested(area);
                     });
                   });
}

}  // namespace platform::browser::webengine
