#include "update/offer_page.h"

#include "platform/browser/webengine/hosted_browser.h"

std::shared_ptr<void> ShowOfferPage(platform::ui::Window& dialog, const platform::ui::Rect& area,
                                    const std::string& url) {
  auto hosted = platform::browser::webengine::CreateHostedBrowser(dialog, area);
  if (!hosted.browser) return nullptr;
  (void)hosted.browser->Navigate(url, "");
  return std::make_shared<platform::com::ComPtr<platform::browser::WebBrowser>>(
      std::move(hosted.browser));
}
