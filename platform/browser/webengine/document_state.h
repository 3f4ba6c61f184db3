#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/browser/html_event.h"
#include "platform/browser/sink_list.h"
#include "platform/browser/webengine/script_runner.h"

namespace platform::browser::webengine {

// One loaded document of one frame, shared by the objects that stand for it (document, window,
// elements, ranges). `alive` turns false when the frame shows another document; from then on
// those objects fail and its sinks hear nothing.
struct DocumentState {
  DocumentState(std::shared_ptr<ScriptRunner> runner_in, std::string frame_in, std::string url_in)
      : runner(std::move(runner_in)), frame(std::move(frame_in)), url(std::move(url_in)) {}

  std::shared_ptr<ScriptRunner> runner;
  std::string frame;  // path, "" = top
  std::string url;
  bool alive = true;
  SinkList<HtmlEventSink> document_sinks;
  SinkList<HtmlEventSink> window_sinks;
  // Click subscriptions by element handle.
  std::map<int, std::vector<com::ComPtr<HtmlEventSink>>> click_sinks;
};

}  // namespace platform::browser::webengine
