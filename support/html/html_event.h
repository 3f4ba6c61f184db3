#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "support/html/dispatch.h"
#include "support/html/unknown.h"

class cHtmlObject;

// The listener a wrapper hands to the browser for one event name. Whatever the browser invokes
// it with goes to the source wrapper's OnEvent, with this object as the event.
//
// The listener does not own its source: the wrapper owns the listener and disconnects it when
// it detaches, so a call the browser still makes afterwards reaches nobody.
//
// Threads: the browser window's thread (the only one on which the browser invokes sinks).
class cHtmlEvent : public cUnknown, public cDispatch {
 public:
  cHtmlEvent(std::string name, cHtmlObject* source);

  // The wrapper's own count; the dispatch face forwards to it.
  using cUnknown::AddRef;
  using cUnknown::QueryInterface;
  using cUnknown::Release;

  platform::com::HRESULT Invoke(std::int32_t dispid,
                                platform::browser::HtmlEventObject* event) override;

  const std::string& name() const { return name_; }
  // The wrapper that subscribed, null once it detached.
  cHtmlObject* source() const { return source_; }
  // The browser's event object of the call under way; null outside Invoke.
  platform::browser::HtmlEventObject* browser_event() const { return browser_event_; }
  // The face to hand to the browser.
  platform::browser::HtmlEventSink* sink() { return this; }
  void Disconnect() { source_ = nullptr; }

 protected:
  ~cHtmlEvent() override = default;

 private:
  std::string name_;
  cHtmlObject* source_ = nullptr;
  platform::browser::HtmlEventObject* browser_event_ = nullptr;
};
