// Attaching the band to its site and detaching it, the completion visit after installation, and
// the creation of the toolbar window.
#include <algorithm>
#include <cctype>
#include <string>

#include "band/ie_toolbar.h"
#include "band/reflector_wnd.h"
#include "config/brand_configuration.h"
#include "config/options.h"
#include "install/debug_log.h"
#include "install/module_lifetime.h"
#include "platform/browser/band/registry_keys.h"
#include "platform/browser/band/service_provider.h"
#include "platform/registry/registry.h"
#include "platform/shell/browser_launch.h"
#include "platform/shell/module.h"
#include "search/engine_catalogue.h"

namespace band = platform::browser::band;
namespace com = platform::com;
namespace ui = platform::ui;
using com::HRESULT;

namespace {

// While setup is pending the toolbar starts in the platform browser only: the first-run branch
// restarts that browser, which no other host could stand.
bool RunsInPlatformBrowser() {
  std::string program = platform::shell::CurrentProgramName();
  std::transform(program.begin(), program.end(), program.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return program.find(platform::shell::kPlatformBrowserProgram) != std::string::npos;
}

}  // namespace

HRESULT CIEToolbar::AttachToSite(com::Unknown* site) {
  if (input_site_) ReleaseSite();
  com::ComPtr<com::Unknown> site_ref(site);
  auto helper_browser = site_ref.As<platform::browser::WebBrowser>();
  if (ProcessOptions().Snapshot().RunInitialSetup) {
    if (!RunsInPlatformBrowser()) return com::E_FAIL;
    if (hooks_.first_run) {
      if (const auto answer = hooks_.first_run(*this, *site_ref, helper_browser.get()))
        return *answer;
    }
  } else if (helper_browser) {
    CompletionVisit(*helper_browser);
  }
  auto ole_window = site_ref.As<band::OleWindow>();
  platform::browser::WindowHandle host = platform::browser::WindowHandle::kNone;
  if (!ole_window || com::Failed(ole_window->GetWindow(&host))) return com::E_FAIL;
  parent_window_ = static_cast<ui::WindowHandle>(static_cast<std::uintptr_t>(host));
  if (!ui::IsWindow(parent_window_)) return com::E_FAIL;
  input_site_ = site_ref.As<band::InputObjectSite>();
  site_commands_ = site_ref.As<band::CommandTarget>();
  if (!input_site_ || !site_commands_ || !CreateToolbarWindow()) return com::E_FAIL;
  if (ui::Window* toolbar = ui::FindWindow(search_bar_->handle())) {
    drop_target_registered_ = ui::RegisterDropTarget(*toolbar, this);
  }
  const HRESULT found = FindBrowserThroughSite();
  ConnectBrowserEvents();
  return found;
}

HRESULT CIEToolbar::DetachFromSite() {
  // The browser, its event connection and the page sinks stay until OnQuit: the browser still
  // raises events for this window while its bands are being closed.
  ui::Window* toolbar = search_bar_ ? ui::FindWindow(search_bar_->handle()) : nullptr;
  if (toolbar && drop_target_registered_) ui::RevokeDropTarget(*toolbar);
  drop_target_registered_ = false;
  return com::S_OK;
}

void CIEToolbar::ReleaseSite() {
  // The old browser's connection goes with it: left standing, that browser would go on feeding
  // its events into this band and keep it alive, with no cookie left to end it.
  DisconnectBrowserEvents();
  popup_.SetBrowser(nullptr);
  browser_ = nullptr;
  input_site_ = nullptr;
  site_commands_ = nullptr;
}

HRESULT CIEToolbar::FindBrowserThroughSite() {
  auto provider = site_commands_.As<band::ServiceProvider>();
  if (!provider) return com::E_FAIL;
  com::ComPtr<platform::browser::WebBrowser> browser;
  const HRESULT hr = provider->QueryService(
      band::kWebBrowserAppService, platform::browser::WebBrowser::kIid, browser.put_void());
  browser_ = com::Succeeded(hr) ? browser : nullptr;
  popup_.SetBrowser(browser_);
  return hr;
}

void CIEToolbar::ConnectBrowserEvents() {
  if (!browser_ || event_cookie_ != 0) return;
  std::uint32_t cookie = 0;
  if (com::Succeeded(browser_->Advise(this, &cookie))) event_cookie_ = cookie;
}

void CIEToolbar::DisconnectBrowserEvents() {
  if (event_cookie_ != 0 && browser_) (void)browser_->Unadvise(event_cookie_);
  event_cookie_ = 0;
}

void CIEToolbar::CompletionVisit(platform::browser::WebBrowser& browser) {
  CDebugLog log("tbinstall.log", hooks_.install_log_folder);
  (void)browser.ShowBrowserBar(BandClsid(), platform::browser::BarVisibility::kHide);
  (void)browser.ShowBrowserBar(BandClsid(), platform::browser::BarVisibility::kShow);
  log.Log("Called ShowBrowserBar() to make sure the toolbar is visible");
  log.Log("Directing the browser to the Install Complete page");
  (void)browser.Navigate(ProcessBrandConfiguration().settings().installcompleteurl, "");
  auto helpers =
      platform::registry::Key::Open(platform::registry::Hive::kLocalMachine,
                                    band::kHelperObjectsKey, platform::registry::Access::kAll);
  if (!helpers) {
    log.Log("Cannot delete BHO Registry key because it isn't there");
    return;
  }
  (void)helpers->DeleteTree(com::FormatGuid(BandClsid()));
  log.Log("Deleted BHO Registry key");
}

bool CIEToolbar::CreateToolbarWindow() {
  ui::Window* parent = ui::FindWindow(parent_window_);
  if (!parent) return false;
  const ui::Rect rect = parent->ClientRect();
  LoadEngineCatalogue();
  // A band attached a second time builds its toolbar afresh in the new site's window.
  if (reflector_ != ui::WindowHandle::kNone) ui::DestroyWindow(reflector_);
  search_bar_ = std::make_unique<CSearchBar>(*this);
  // The browser's first page is what its user waits for; the content pages come after it.
  search_bar_->HoldContentControls();
  reflector_handler_ = std::make_unique<CReflectorWnd>(*search_bar_);
  ui::WindowSpec spec;
  spec.parent = parent;
  spec.rect = rect;
  spec.visibility = ui::Visibility::kHidden;
  ui::Window* reflector = ui::CreateWindow(spec, reflector_handler_.get());
  reflector_ = reflector ? reflector->handle() : ui::WindowHandle::kNone;
  const bool created = reflector && search_bar_->Create(*reflector);
  if (!created) {
    if (reflector) ui::DestroyWindow(reflector_);
    reflector_ = ui::WindowHandle::kNone;
    search_bar_.reset();
  }
  const ui::WindowHandle toolbar = created ? search_bar_->handle() : ui::WindowHandle::kNone;
  if (created && hooks_.start_update_check) hooks_.start_update_check(toolbar);
  if (hooks_.start_download_worker) hooks_.start_download_worker(toolbar);
  return created;
}
