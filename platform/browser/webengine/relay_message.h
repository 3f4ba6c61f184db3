#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "platform/browser/element_snapshot.h"

namespace platform::browser::webengine {

// One report of the frame script (frame_script.h), already stripped of its key.
struct RelayMessage {
  enum class Kind { kCreated, kReady, kLoad, kMouseDown, kMouseMove, kClick, kScriptLink };
  Kind kind = Kind::kCreated;
  std::string frame;                      // frame path, "" = top
  std::string url;                        // kScriptLink: the javascript: address the user followed
  std::vector<std::string> blank_frames;  // kLoad: child frames still showing about:blank
  int handle = 0;                         // kClick: the element's handle
  EventFacts facts;                       // mouse and click reports
};

// Reads the JSON of a report; nothing for anything malformed or of an unknown kind. The text
// comes from page-influenced data (tag names, attribute values), so sizes are bounded.
std::optional<RelayMessage> ParseRelayMessage(const QString& json);

}  // namespace platform::browser::webengine
