#include "support/html/html_object.h"

#include <string>
#include <utility>

bool cHtmlObject::AttachEvent(std::string_view event_name) {
  DetachEvent();
  platform::com::ComPtr<cHtmlEvent> sink(new cHtmlEvent(std::string(event_name), this));
  if (!Advise(*sink)) {
    sink->Disconnect();
    return false;
  }
  sink_ = std::move(sink);
  return true;
}

bool cHtmlObject::DetachEvent() {
  if (sink_) {
    platform::com::ComPtr<cHtmlEvent> sink = std::move(sink_);
    (void)Unadvise(*sink);
    sink->Disconnect();
  }
  return true;
}

void cHtmlObject::OnEvent(cHtmlEvent& event) {
  if (event.name() == "onclick") {
    OnClick(event);
  } else if (owner_ != nullptr) {
    owner_->OnEvent(event);
  }
}

void cHtmlObject::OnClick(cHtmlEvent& event) {
  if (owner_ != nullptr) owner_->OnClick(event);
}

cHtmlObject::~cHtmlObject() {
  if (sink_) sink_->Disconnect();
}
