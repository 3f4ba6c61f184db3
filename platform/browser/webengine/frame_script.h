#pragma once

#include <QString>

namespace platform::browser::webengine {

// A fresh random key for one page's relay messages: 32 hex digits from the system's generator.
QString NewRelayKey();

// The script injected into every frame of a page (application world, at document creation). It
// reports the frame's life (created, ready, load) and its mouse input as console messages that
// start with `key`, and, in every frame, defines the document functions the browser calls
// (window.__hostShim in the application world, out of the page's reach).
QString FrameScriptSource(const QString& key);

}  // namespace platform::browser::webengine
