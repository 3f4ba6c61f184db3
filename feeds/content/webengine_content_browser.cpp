#include "feeds/content/webengine_content_browser.h"

#include "feeds/content/explorer_ctrl.h"
#include "platform/browser/webengine/hosted_browser.h"

void InstallWebEngineContentControls() {
  InstallContentBrowserFactory([](platform::ui::Window& parent, const platform::ui::Rect& rect) {
    platform::browser::webengine::HostedBrowser hosted =
        platform::browser::webengine::CreateHostedBrowser(parent, rect);
    return ContentBrowser{hosted.window, hosted.browser};
  });
}
