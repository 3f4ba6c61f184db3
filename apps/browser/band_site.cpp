#include "apps/browser/band_site.h"

#include "apps/browser/band_container.h"

namespace ostrin_browser {

using platform::com::E_FAIL;
using platform::com::HRESULT;
namespace band = platform::browser::band;

void BandSite::Detach() {
  container_ = nullptr;
  browser_ = nullptr;
}

HRESULT BandSite::GetWindow(platform::browser::WindowHandle* window) {
  if (!window) return platform::com::E_INVALIDARG;
  *window = platform::browser::WindowHandle::kNone;
  if (!container_) return E_FAIL;
  *window = container_->site_window();
  return *window == platform::browser::WindowHandle::kNone ? E_FAIL : platform::com::S_OK;
}

HRESULT BandSite::OnFocusChangeIS(platform::com::Unknown* object, bool has_focus) {
  if (!container_) return E_FAIL;
  return container_->BandFocusChanged(object, has_focus);
}

HRESULT BandSite::QueryStatus(const platform::com::Guid*, std::span<band::CommandStatus>) {
  return container_ ? platform::com::S_OK : E_FAIL;
}

HRESULT BandSite::Exec(const platform::com::Guid* group, std::uint32_t command_id, std::uint32_t,
                       const band::CommandArg* in, band::CommandArg*) {
  if (!container_) return E_FAIL;
  if (!group || *group != band::kDeskBandCommandGroup || command_id != band::kBandInfoChanged) {
    return E_FAIL;
  }
  if (!in || in->type != band::CommandArg::Type::kInt32) return platform::com::E_INVALIDARG;
  return container_->BandInfoChanged(static_cast<std::uint32_t>(in->int_value));
}

HRESULT BandSite::QueryService(const platform::com::Guid& service, const platform::com::Guid& iid,
                               void** out) {
  if (!out) return platform::com::E_POINTER;
  *out = nullptr;
  if (service != band::kWebBrowserAppService || !browser_) return platform::com::E_NOINTERFACE;
  return browser_->QueryInterface(iid, out);
}

}  // namespace ostrin_browser
