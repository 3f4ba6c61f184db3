// The toolbar window's side of the My Content page and of adding content: showing and
// reshowing the page, wrapping its page buttons, and the add-content command.

#include "config/brand_configuration.h"
#include "config/options.h"
#include "feeds/discovery/toolbar_discovery.h"
#include "feeds/mycontent/my_content_page.h"
#include "feeds/mycontent/properties_html_doc.h"
#include "platform/browser/html_document.h"
#include "toolbar/search_bar.h"

namespace com = platform::com;
namespace ui = platform::ui;

// The page-command wrapper of the document the band's browser shows, while that is our page.
struct MyContentSide {
  com::ComPtr<cPropertiesHtmlDoc> page;
};

namespace {

void DeleteMyContentSide(MyContentSide* side) {
  delete side;
}

std::string CurrentAddress(CSearchBarHost& host) {
  std::string address;
  com::ComPtr<platform::browser::WebBrowser> browser = host.Browser();
  if (!browser || com::Failed(browser->GetLocationURL(&address))) return {};
  return address;
}

}  // namespace

void CSearchBar::ShowMyContent(bool rebuild) {
  const MyContentSources sources = DefaultMyContentSources();
  if (sources.data_folder.empty()) return;
  const std::string page =
      rebuild ? RebuildMyContent(sources) : sources.data_folder + kMyContentPageFileName;
  host().NavigateBrowser(MyContentPageAddress(page, options().Snapshot().ShowHeadlineDescriptions),
                         false);
}

void CSearchBar::ReshowMyContent() {
  if (IsMyContentShowing(CurrentAddress(host()))) ShowMyContent(/*rebuild=*/false);
}

void CSearchBar::AttachMyContentPage() {
  if (!my_content_) my_content_ = {new MyContentSide, &DeleteMyContentSide};
  const std::string address = CurrentAddress(host());
  const MyContentSources sources = DefaultMyContentSources();
  const std::string own_page = sources.data_folder + kMyContentPageFileName;
  // Another page (a web page named mycontent.html included) gets no commands; the wrapper of the
  // page shown before goes.
  if (sources.data_folder.empty() || address.find("mycontent.html") == std::string::npos ||
      !IsOwnMyContentPage(address, own_page)) {
    my_content_->page = nullptr;
    return;
  }
  const ui::WindowHandle toolbar = handle_;
  my_content_->page = com::ComPtr<cPropertiesHtmlDoc>(new cPropertiesHtmlDoc(
      host().Browser().get(),
      [toolbar](std::uint32_t command) {
        ui::PostMessage(toolbar,
                        {ui::msg::kCommand, ui::PackCommand(static_cast<int>(command), 0), 0});
      },
      [own_page](std::string_view page_address) {
        return IsOwnMyContentPage(page_address, own_page);
      }));
}

void CSearchBar::AddHeadlines() {
  com::ComPtr<platform::browser::HtmlDocument> page;
  if (com::ComPtr<platform::browser::WebBrowser> browser = host().Browser()) {
    if (com::Failed(browser->GetDocument(&page))) page = nullptr;
  }
  const FeedDiscoveryContext context = ToolbarDiscoveryContext(
      handle_, options(), brand().settings().feedinfourl,
      [this] { BroadcastNotice(WM_APPLY_CONTENT_SETTINGS); },
      [this](const std::string& url) { host().NavigateBrowser(url, false); });
  (void)RunAddHeadlines(page.get(), context);
}
