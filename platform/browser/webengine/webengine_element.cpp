/*
 * Reads elements and manages their click sinks by sending an integer handle to script functions
 * through the document's runner. Click sinks are stored in the shared document state under that
 * handle, so separate objects for one handle see the same list. The script is told to listen when
 * the first sink arrives and to stop when the last one leaves.
 */
#include "platform/browser/webengine/webengine_element.h"

#include <algorithm>

#include "platform/base/text.h"
#include "platform/browser/make_as.h"

namespace platform::browser::webengine {

com::ComPtr<HtmlElement> WebEngineElement::ForHandle(const std::shared_ptr<DocumentState>& document,
                                                     const QVariant& handle) {
  // A value that does not convert to an integer also becomes 0, and so a null element.
  const int value = handle.toInt();
  return value ? MakeAs<HtmlElement, WebEngineElement>(document, value) : nullptr;
}

com::HRESULT WebEngineElement::Call(const char* name, QVariantList args, QVariant* value) {
  if (!document_->alive) return com::E_FAIL;
  // The handle comes first here, where document calls send the frame name.
  args.prepend(handle_);
  return document_->runner->CallShim(name, args, value);
}

com::HRESULT WebEngineElement::GetTagName(std::string* tag) {
  if (!tag) return com::E_POINTER;
  QVariant value;
  const com::HRESULT hr = Call("tag", {}, &value);
  if (com::Succeeded(hr)) *tag = value.toString().toStdString();
  return hr;
}

com::HRESULT WebEngineElement::GetParentElement(com::ComPtr<HtmlElement>* parent) {
  if (!parent) return com::E_POINTER;
  *parent = nullptr;
  QVariant value;
  const com::HRESULT hr = Call("parent", {}, &value);
  if (com::Failed(hr)) return hr;
  *parent = ForHandle(document_, value);
  return *parent ? com::S_OK : com::S_FALSE;
}

com::HRESULT WebEngineElement::GetAttribute(std::string_view name, std::string* value) {
  if (!value) return com::E_POINTER;
  value->clear();
  QVariant answer;
  const com::HRESULT hr = Call("attr", {QString::fromUtf8(name.data(), name.size())}, &answer);
  if (com::Failed(hr)) return hr;
  const QVariantList pair = answer.toList();
  // The answer is a pair of presence and value. {true, ""} is an attribute that is present but
  // empty and gives S_OK; a false first item gives S_FALSE.
  if (pair.size() != 2 || !pair[0].toBool()) return com::S_FALSE;
  *value = pair[1].toString().toStdString();
  return com::S_OK;
}

com::HRESULT WebEngineElement::GetId(std::string* id) {
  if (!id) return com::E_POINTER;
  const com::HRESULT hr = GetAttribute("id", id);
  // S_FALSE for a missing id becomes S_OK, with the string left empty.
  return com::Failed(hr) ? hr : com::S_OK;
}

com::HRESULT WebEngineElement::AttachEvent(std::string_view event_name, HtmlEventSink* sink,
                                           bool* attached) {
  if (!sink || !attached) return com::E_POINTER;
  *attached = false;
  // Other events are not an error: the caller gets S_OK with attached still false.
  if (!EqualsIgnoreCase(event_name, "onclick")) return com::S_OK;
  auto& sinks = document_->click_sinks[handle_];
  // Only the first sink needs the script call. The sink is added after it succeeds, so a failure
  // leaves the list empty and the next attempt asks again.
  if (sinks.empty()) {
    QVariant value;
    const com::HRESULT hr = Call("listen", {true, 0}, &value);
    if (com::Failed(hr)) return hr;
  }
  sinks.emplace_back(sink);
  *attached = true;
  return com::S_OK;
}

com::HRESULT WebEngineElement::DetachEvent(std::string_view event_name, HtmlEventSink* sink) {
  if (!sink) return com::E_POINTER;
  if (!EqualsIgnoreCase(event_name, "onclick")) return com::E_INVALIDARG;
  auto& sinks = document_->click_sinks[handle_];
  // Sinks are matched by pointer, and one match is removed per call, so a sink attached twice must
  // be detached twice.
  auto it =
      std::find_if(sinks.begin(), sinks.end(), [&](const auto& s) { return s.get() == sink; });
  if (it == sinks.end()) return com::E_INVALIDARG;
  sinks.erase(it);
  // A dead document has no script to tell, but its sink is still removed. The result of the call
  // is ignored because the removal is already done.
  if (sinks.empty() && document_->alive) {
    QVariant value;
    (void)Call("listen", {false, 0}, &value);
  }
  return com::S_OK;
}

}  // namespace platform::browser::webengine
