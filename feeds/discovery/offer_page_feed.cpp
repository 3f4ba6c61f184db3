/*
 * Offers the feed shown in the browser to the user and adds it to the feed list on consent. The
 * document's type description and address are checked first, so ordinary pages return before
 * ProbeFeed blocks on a fetch. A dialog then decides between adding, opening more information and
 * doing nothing.
 */
#include "config/options.h"
#include "feeds/dialogs/discovered_feed_dlg.h"
#include "feeds/discovery/feed_discovery.h"
#include "feeds/discovery/harvest_links.h"
#include "feeds/parse/shorten_text.h"
#include "platform/ui/dialog.h"

namespace com = platform::com;

namespace {

bool IsXmlOrFeedDescription(const std::string& description) {
  return description == "XML Document" || description == "RSS File" || description == "RDF File" ||
         description == "ATOM File";
}

void StopOffering(const FeedDiscoveryContext& context) {
  if (context.options != nullptr) {
    // The option is changed and saved before the broadcast, so a listener that rereads the
    // settings finds the new value.
    context.options->Update([](Options& values) { values.DiscoverNewFeeds = false; });
    context.options->Save();
  }
  if (context.broadcast_settings_changed) context.broadcast_settings_changed();
}

}  // namespace

void OfferPageFeed(platform::browser::HtmlDocument& document, const FeedDiscoveryContext& context) {
  std::string description;
  std::string address;
  if (com::Failed(document.GetMimeType(&description)) || !IsXmlOrFeedDescription(description)) {
    return;
  }
  if (com::Failed(document.GetURL(&address)) || !IsWebAddress(address)) return;
  const std::optional<CFeedListEntry> entry =
      ProbeFeed(address, FeedWay::kPageShown, context.load_feed);
  if (!entry) return;

  // Only the dialog gets the shortened name; the entry added below keeps the full title.
  const CDiscoveredFeedDlg::Outcome outcome =
      CDiscoveredFeedDlg::Run(context.owner, ShortenText(entry->Name));
  if (outcome.result == platform::ui::kIdOk) {
    if (AddFeedsToList(context.feed_list_path, {*entry}) && context.broadcast_settings_changed) {
      context.broadcast_settings_changed();
    }
  } else if (outcome.result == CDiscoveredFeedDlg::kMoreInfoButton && context.open_feed_info) {
    context.open_feed_info();
  }
  // Tested apart from the buttons, so the choice counts however the dialog was closed.
  if (outcome.dont_offer_again) StopOffering(context);
}
