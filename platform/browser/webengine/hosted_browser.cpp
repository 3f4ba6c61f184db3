/*
 * Builds a native child window first, then a browser that is told that window's handle, and puts
 * the browser's view into it; a failure at either step returns an empty HostedBrowser.
 */
#include "platform/browser/webengine/hosted_browser.h"

#include <QWebEngineSettings>
#include <QWebEngineView>

#include "platform/browser/webengine/webengine_browser.h"
#include "platform/ui/qt/native_widget_host.h"

namespace platform::browser::webengine {

HostedBrowser CreateHostedBrowser(ui::Window& parent, const ui::Rect& rect,
                                  QWebEngineProfile* profile) {
  ui::WindowSpec spec;
  spec.parent = &parent;
  spec.rect = rect;
  spec.text = "about:blank";
  ui::NativeWidgetHost* host = ui::NativeWidgetHost::Create(spec);
  if (host == nullptr) return {};
  WebEngineBrowser::Options options;
  options.profile = profile;
  options.window = static_cast<WindowHandle>(static_cast<std::uintptr_t>(host->handle()));
  auto browser = WebEngineBrowser::Create(std::move(options));
  if (!browser || browser->view() == nullptr) {
    // The window already exists by now, so it is destroyed here; otherwise an empty child would
    // stay on the parent with no handle returned to reach it.
    ui::DestroyWindow(host->handle());
    return {};
  }
  // A page a few dozen pixels high would otherwise show a scroll bar over most of its face.
  browser->page()->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, false);
  host->SetWidget(browser->view());
  (void)browser->Navigate("about:blank", "");
  return {host->handle(), com::ComPtr<WebBrowser>(browser.get())};
}

}  // namespace platform::browser::webengine
