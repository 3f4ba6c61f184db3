/*
 * Connects the buttons of a toolbar page to toolbar commands. The constructor looks up each known
 * id and keeps the elements it could subscribe to; a click then comes in through OnClick, and
 * HandleClick checks the page's address before it posts the command. elements_ and kPageCommands
 * share their index, which is how a clicked element leads to its command.
 */
#include "feeds/mycontent/properties_html_doc.h"

#include <utility>

#include "config/named_commands.h"

const std::array<cPropertiesHtmlDoc::PageCommand, 4> cPropertiesHtmlDoc::kPageCommands = {{
    {"ZeltToolbar_TurnTickerOn", kCmdToggleTickerEnabled},
    {"ZeltToolbar_ManageMyContent", kCmdManageHeadlines},
    {"ZeltToolbar_AddContent", kCmdAddHeadlines},
    {"ZeltToolbar_TickerSettings", kCmdTickerSettings},
}};

cPropertiesHtmlDoc::cPropertiesHtmlDoc(platform::browser::WebBrowser* browser,
                                       PostCommand post_command, TrustedPage trusted_page)
    : cHtmlDocument(browser),
      post_command_(std::move(post_command)),
      trusted_page_(std::move(trusted_page)) {
  for (std::size_t i = 0; i < kPageCommands.size(); ++i) {
    platform::com::ComPtr<cHtmlElement> element = ElementById(kPageCommands[i].element_id);
    // A slot stays null when the page lacks the element or the subscription fails, so each later
    // use checks it first.
    if (element && element->AttachEvent("onclick")) elements_[i] = std::move(element);
  }
}

cPropertiesHtmlDoc::~cPropertiesHtmlDoc() {
  // The elements name this document as their owner: they go first.
  for (auto& element : elements_) element = nullptr;
}

int cPropertiesHtmlDoc::subscribed() const {
  int count = 0;
  for (const auto& element : elements_) count += element ? 1 : 0;
  return count;
}

void cPropertiesHtmlDoc::OnClick(cHtmlEvent& event) {
  try {
    HandleClick(event);
  } catch (...) {
    // A page event must never take the browser window down.
  }
}

void cPropertiesHtmlDoc::HandleClick(cHtmlEvent& event) {
  auto* clicked = dynamic_cast<cHtmlElement*>(event.source());
  // The address is read anew for each click, since the answer found at construction may no longer
  // hold.
  if (clicked == nullptr || !post_command_ || !trusted_page_ || !trusted_page_(Url())) return;
  const std::string id = clicked->Id();
  if (id.empty()) return;
  for (std::size_t i = 0; i < elements_.size(); ++i) {
    if (elements_[i] && elements_[i]->Id() == id) {
      post_command_(kPageCommands[i].command);
      return;
    }
  }
}
