/*
 * Loads a brand's settings.xml and mainmenu.xml into a BrandConfiguration through the
 * brand_attributes readers. The settings are read once: the document fills the object's members
 * and a local set of option defaults, which are completed from the buttons and feeds just read and
 * then handed to the user's options. The feeds go to the installed merger last. The main menu
 * takes a separate path with its own mutex and is loaded on request. The free functions at the end
 * work on one object shared by the whole process.
 */
#include "config/brand_configuration.h"

#include <atomic>

#include "config/brand_attributes.h"
#include "config/data_folders.h"
#include "platform/xml/document.h"

namespace {

using platform::xml::Node;
using platform::xml::NodeType;
namespace attr = brand_attributes;

// Atomic because installing and reading may happen on different threads. A merger installed after
// a configuration has done its one read is not called for that configuration.
std::atomic<BrandFeedMerger> installed_merger{nullptr};

// Attributes missing from the root leave the BrandSettings defaults in place. Addresses are stored
// as written, while sound, cursor and icon names get the folder put in front.
void ReadRootAttributes(const Node& root, const std::string& folder, BrandSettings* s) {
  attr::ReadString(root, "logobitmap", &s->logobitmap);
  attr::ReadString(root, "logobitmapmask", &s->logobitmapmask);
  attr::ReadString(root, "installcompleteurl", &s->installcompleteurl);
  attr::ReadString(root, "upgradecompleteurl", &s->upgradecompleteurl);
  attr::ReadString(root, "uninstallcompleteurl", &s->uninstallcompleteurl);
  attr::ReadString(root, "brandhomepageurl", &s->brandhomepageurl);
  attr::ReadString(root, "brandautosearchurl", &s->brandautosearchurl);
  attr::ReadFlag(root, "showautosearchoption", &s->showautosearchoption);
  attr::ReadFlag(root, "hidepersonalizationinstallscreens", &s->hidepersonalizationinstallscreens);
  attr::ReadString(root, "brandsearchbarurl", &s->brandsearchbarurl);
  attr::ReadString(root, "brandversioncheckurl", &s->brandversioncheckurl);
  attr::ReadString(root, "brandversioncheckmanualurl", &s->brandversioncheckmanualurl);
  attr::ReadString(root, "emailpageurl", &s->emailpageurl);
  attr::ReadString(root, "autosearchsetcookieurl", &s->autosearchsetcookieurl);
  attr::ReadFullPath(root, "blockedpopupdefaultsound", folder, &s->blockedpopupdefaultsound);
  attr::ReadFullPath(root, "blockedpopupdefaultcursor", folder, &s->blockedpopupdefaultcursor);
  attr::ReadFullPath(root, "popupblockerenabledicon", folder, &s->popupblockerenabledicon);
  attr::ReadFullPath(root, "popupblockerdisabledicon", folder, &s->popupblockerdisabledicon);
  attr::ReadFullPath(root, "popupblockedicon", folder, &s->popupblockedicon);
  attr::ReadFullPath(root, "popupallowedicon", folder, &s->popupallowedicon);
  attr::ReadString(root, "feedinfourl", &s->feedinfourl);
  attr::ReadString(root, "loginstallurl", &s->loginstallurl);
  attr::ReadString(root, "logreinstallurl", &s->logreinstallurl);
  attr::ReadString(root, "logupgradeurl", &s->logupgradeurl);
  attr::ReadString(root, "loguninstallurl", &s->loguninstallurl);
  attr::ReadFlag(root, "zipcodeoff", &s->zipcodeoff);
  attr::ReadFlag(root, "featureexcludepopupblocker", &s->featureexcludepopupblocker);
  attr::ReadFlag(root, "featureexcludeticker", &s->featureexcludeticker);
}

// A keyword attribute: the listed words set 1, 2, 3... in order; anything else leaves the value.
void ReadKeyword(const Node& element, std::string_view name,
                 std::initializer_list<std::string_view> words, std::uint32_t* out) {
  // Stored values start at 1: for "small", "medium", "large", the text "large" has index 2 and
  // stores 3. An absent or unknown word stores nothing.
  if (auto index = attr::ReadKeyword(element, name, words)) {
    *out = static_cast<std::uint32_t>(*index + 1);
  }
}

// Null stands for both a document that could not be created and a file that did not load; callers
// then carry on with what they already have.
std::unique_ptr<platform::xml::Document> LoadDocument(const std::string& path) {
  auto document = platform::xml::Document::Create();
  if (!document || !(*document)->Load(path)) return nullptr;
  return std::move(*document);
}

}  // namespace

void InstallBrandFeedMerger(BrandFeedMerger merger) {
  installed_merger.store(merger);
}

void ReadOptionDefaults(const Node& d, Options* o) {
  attr::ReadFlag(d, "showbuttontext", &o->ShowButtonText);
  attr::ReadFlag(d, "showhighlightbutton", &o->ShowHighlightButton);
  attr::ReadFlag(d, "showpopupblockerbutton", &o->ShowPopupBlockerButton);
  attr::ReadFlag(d, "showsearchwords", &o->ShowWordSearchButtons);
  attr::ReadFlag(d, "keepsearchhistory", &o->KeepSearchHistory);
  attr::ReadFlag(d, "showemailpagebutton", &o->ShowEmailPageButton);
  attr::ReadFlag(d, "showseparators", &o->ShowSeparators);
  attr::ReadString(d, "defaultsearchid", &o->DefaultSearchId);
  attr::ReadFlag(d, "tickerasbuttononly", &o->TickerAsButtonOnly);
  ReadKeyword(d, "tickersize", {"small", "medium", "large"}, &o->TickerSize);
  ReadKeyword(d, "tickerspeed", {"slow", "medium", "fast"}, &o->TickerSpeed);
  ReadKeyword(d, "tickerdirection", {"horizontal", "vertical"}, &o->TickerScrollDirection);
  attr::ReadFlag(d, "tickeropeninnewwindow", &o->TickerOpenInNewWindow);
  attr::ReadFlag(d, "showheadlinedescriptions", &o->ShowHeadlineDescriptions);
}

BrandConfiguration::BrandConfiguration(std::string user_data_folder)
    : user_data_folder_(std::move(user_data_folder)), main_menu_(std::make_shared<MainMenu>()) {}

void BrandConfiguration::Read(UserOptions& options) {
  // Only the first call's `options` are filled; a later call with another object leaves that
  // object untouched.
  std::call_once(read_once_, [&] { ReadOnce(options); });
}

void BrandConfiguration::ReadOnce(UserOptions& options) {
  // Starts from the built-in values, so the reset below still takes place when there is no
  // settings file.
  Options defaults;
  if (auto document = LoadDocument(user_data_folder_ + "settings.xml")) {
    ReadDocument(document->DocumentElement(), &defaults);
  }
  // Has to follow ReadDocument, which fills the buttons and feeds used from here on. Each button
  // adds its id and its initial visibility, in file order.
  for (const auto& button : content_buttons_) defaults.ShowBtn.push_back({button.id, button.shown});
  // The first feed in file order becomes the ticker's selection; with no feeds it is the empty
  // string.
  std::string first_feed = brand_feeds_.empty() ? "" : brand_feeds_.front().Url;
  defaults.TickerSelectedFeedUrl = first_feed;
  options.ResetToDefaults(defaults, first_feed);
  // The pointer is loaded once into a local, so the one tested is the one called even if another
  // thread installs a different merger meanwhile.
  if (BrandFeedMerger merger = installed_merger.load(); merger && !brand_feeds_.empty()) {
    merger(user_data_folder_ + "feedlist.xml", brand_feeds_);
  }
}

void BrandConfiguration::ReadDocument(const Node& root, Options* defaults) {
  attr::NoteVisited(root);
  ReadRootAttributes(root, user_data_folder_, &settings_);
  // A brand without a sound keeps the file name already in `defaults` instead of clearing it.
  if (!settings_.blockedpopupdefaultsound.empty()) {
    defaults->BlockedPopupSoundFilename = settings_.blockedpopupdefaultsound;
  }
  // Only the first match counts, here and for the popup blocker menu and the feeds; further
  // elements of the same name are not read.
  if (auto found = root.GetElementsByTagName("defaults"); !found.empty()) {
    ReadOptionDefaults(found.front(), defaults);
  }
  if (auto found = root.GetElementsByTagName("popupblockermenu"); !found.empty()) {
    attr::NoteVisited(found.front());
    ReadMenuItems(found.front(), &popup_blocker_menu_);
  }
  if (auto found = root.GetElementsByTagName("newsfeeds"); !found.empty()) {
    attr::NoteVisited(found.front());
    ReadBrandFeeds(found.front());
  }
  ReadContentButtons(root);
  for (const Node& list : root.SelectNodes("popupblockerwhitelist")) attr::NoteVisited(list);
  // Unlike the sections above, entries of every matching list are collected, in order and with
  // duplicates kept. An entry without a domain is skipped and reported by RequireString.
  for (const Node& allow : root.SelectNodes("popupblockerwhitelist/allow")) {
    std::string domain;
    if (attr::RequireString(allow, "domain", &domain)) allow_list_.push_back(std::move(domain));
  }
}

void BrandConfiguration::ReadContentButtons(const Node& root) {
  std::uint32_t next_id = kFirstContentButtonId;
  for (const Node& element : root.GetElementsByTagName("contentbutton")) {
    if (auto button = ReadContentButton(element, user_data_folder_, next_id)) {
      content_buttons_.push_back(std::move(*button));
      // Ids advance by two, and only for accepted buttons: if the second of three elements is
      // rejected, the other two get kFirstContentButtonId and kFirstContentButtonId + 2.
      next_id += 2;
    }
  }
}

void BrandConfiguration::ReadBrandFeeds(const Node& newsfeeds) {
  // Walks the direct children only, passing over text, comments and elements of other names.
  for (Node child = newsfeeds.FirstChild(); child; child = child.NextSibling()) {
    if (child.Type() != NodeType::kElement || child.Name() != "feed") continue;
    BrandFeed feed;
    if (!attr::RequireString(child, "name", &feed.Name)) continue;
    if (!attr::RequireString(child, "url", &feed.Url)) continue;
    if (!feed.Url.starts_with("http")) feed.Url = "http://" + feed.Url;
    // An absent or unreadable number keeps the 60 minutes set in BrandFeed.
    attr::ReadUnsigned(child, "ttl", &feed.TimeToLive);
    attr::ReadFlag(child, "disabled", &feed.Disabled);
    std::string image;
    // Must run before the feed is moved away below, since it uses the address as key. If two feeds
    // share an address, the later image replaces the earlier one, though both feeds stay in the
    // list.
    if (attr::ReadString(child, "image", &image)) feed_images_[feed.Url] = image;
    brand_feeds_.push_back(std::move(feed));
  }
}

const ContentButton* BrandConfiguration::FindContentButton(std::string_view feature) const {
  // Without this check, an empty name would match the first button that has no feature.
  if (feature.empty()) return nullptr;
  for (const auto& button : content_buttons_) {
    if (button.feature == feature) return &button;
  }
  return nullptr;
}

std::shared_ptr<const MainMenu> BrandConfiguration::LoadMainMenu() {
  // Held during the file read as well, so simultaneous callers wait for one load instead of each
  // parsing the file.
  std::lock_guard lock(main_menu_mutex_);
  // Emptiness is judged by the items alone: a file that gave a caption but no items is read again
  // at the next call.
  if (!main_menu_->items.empty()) return main_menu_;
  if (auto document = LoadDocument(user_data_folder_ + "mainmenu.xml")) {
    // A new menu replaces the pointer and the old object is not altered, so callers still holding
    // the earlier menu can go on reading it without the lock.
    main_menu_ = std::make_shared<MainMenu>(ReadMainMenu(document->DocumentElement()));
  }
  return main_menu_;
}

MainMenu BrandConfiguration::ReadMainMenu(const Node& root) {
  MainMenu menu;
  attr::NoteVisited(root);
  attr::ReadString(root, "buttontext", &menu.buttontext);
  ReadMenuItems(root, &menu.items);
  return menu;
}

// The local static is initialised once even if several threads arrive together, so all of them get
// the same object and its folder is resolved a single time.
BrandConfiguration& ProcessBrandConfiguration() {
  // Never destroyed: browser windows on other threads may still read it while the process ends.
  static BrandConfiguration* configuration =
      new BrandConfiguration(UserDataFolder().value_or(std::string()));
  return *configuration;
}

// Repeated calls are cheap: once the first read has finished, the once flag makes later ones
// return without touching files or options.
void ReadBrandConfiguration() {
  ProcessBrandConfiguration().Read(ProcessOptions());
}

std::shared_ptr<const MainMenu> LoadMainMenu() {
  return ProcessBrandConfiguration().LoadMainMenu();
}
