#pragma once

#include "platform/browser/band/command_target.h"
#include "platform/browser/band/input_object.h"
#include "platform/browser/band/ole_window.h"
#include "platform/browser/band/service_provider.h"
#include "platform/browser/web_browser.h"
#include "platform/com/object.h"

namespace ostrin_browser {

class BandContainer;

// The site the browser gives each band: the container's window, focus reports, the band
// container's commands and the window's WebBrowser as a service. The band holds it as long as it
// likes; Detach (at the window's teardown) cuts it off from the container and the browser, after
// which every call fails with E_FAIL (QueryInterface still works). GUI thread only.
class BandSite
    : public platform::com::Object<
          platform::browser::band::OleWindow, platform::browser::band::InputObjectSite,
          platform::browser::band::CommandTarget, platform::browser::band::ServiceProvider> {
 public:
  BandSite(BandContainer* container, platform::com::ComPtr<platform::browser::WebBrowser> browser)
      : container_(container), browser_(std::move(browser)) {}

  void Detach();

  platform::com::HRESULT GetWindow(platform::browser::WindowHandle* window) override;
  platform::com::HRESULT ContextSensitiveHelp(bool) override { return platform::com::S_OK; }
  platform::com::HRESULT OnFocusChangeIS(platform::com::Unknown* object, bool has_focus) override;
  platform::com::HRESULT QueryStatus(const platform::com::Guid* group,
                                     std::span<platform::browser::band::CommandStatus>) override;
  platform::com::HRESULT Exec(const platform::com::Guid* group, std::uint32_t command_id,
                              std::uint32_t options, const platform::browser::band::CommandArg* in,
                              platform::browser::band::CommandArg* out) override;
  platform::com::HRESULT QueryService(const platform::com::Guid& service,
                                      const platform::com::Guid& iid, void** out) override;

 private:
  BandContainer* container_ = nullptr;
  platform::com::ComPtr<platform::browser::WebBrowser> browser_;
};

}  // namespace ostrin_browser
