#include "feeds/content/webengine_content_browser.h"

#include "config/brand_configuration.h"
#include "feeds/content/content_service.h"
#include "feeds/content/explorer_ctrl.h"
#include "platform/browser/webengine/hosted_browser.h"
#include "platform/browser/webengine/local_pages_profile.h"

namespace webengine = platform::browser::webengine;

void InstallWebEngineContentControls() {
  InstallContentBrowserFactory([](platform::ui::Window& parent, const platform::ui::Rect& rect) {
    // The pages of content controls are the toolbar's own: they load the toolbar's local files
    // and reach the brand's service, and nothing else.
    const BrandConfiguration& brand = ProcessBrandConfiguration();
    webengine::SetLocalPagesPolicy({ContentPageFolders(brand), ContentServiceOrigins(brand)});
    webengine::HostedBrowser hosted =
        webengine::CreateHostedBrowser(parent, rect, webengine::LocalPagesProfile());
    return ContentBrowser{hosted.window, hosted.browser};
  });
}
