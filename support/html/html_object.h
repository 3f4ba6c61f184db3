#pragma once

#include <string_view>

#include "platform/com/com_ptr.h"
#include "support/html/html_event.h"
#include "support/html/unknown.h"

// A wrapper of a page object that can subscribe to one of its events and route it: a click goes
// to OnClick, any other event to the owner's OnEvent; OnClick goes on to the owner's OnClick.
// So a click on an element wrapper reaches the OnClick of the document wrapper that owns it.
//
// Ownership: the wrapper holds its listener; the owner is not held (the owner holds its
// elements, so holding it back would keep both alive for ever) and must outlive the wrapper.
// Threads: the browser window's thread.
class cHtmlObject : public cUnknown {
 public:
  // Makes a listener for `event_name` and hands it to Advise. False (and no listener kept) when
  // the browser refuses it. A listener held before is detached first.
  virtual bool AttachEvent(std::string_view event_name);
  // Withdraws the listener, if one is held. Always true.
  virtual bool DetachEvent();
  virtual void OnEvent(cHtmlEvent& event);
  virtual void OnClick(cHtmlEvent& event);
  // Subscribes or withdraws `sink` with the page object; true when the browser accepted.
  virtual bool Advise(cHtmlEvent& sink) = 0;
  virtual bool Unadvise(cHtmlEvent& sink) = 0;

  cHtmlObject* owner() const { return owner_; }
  bool attached() const { return static_cast<bool>(sink_); }

 protected:
  explicit cHtmlObject(cHtmlObject* owner) : owner_(owner) {}
  // A derived destructor detaches (its Unadvise is gone by the time this one runs); this one
  // only makes sure a listener left over reaches nobody.
  ~cHtmlObject() override;

 private:
  platform::com::ComPtr<cHtmlEvent> sink_;
  cHtmlObject* owner_ = nullptr;
};
