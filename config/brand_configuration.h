#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "config/brand_settings.h"
#include "config/content_button.h"
#include "config/menu_item.h"
#include "config/options.h"
#include "platform/xml/node.h"

// A feed the brand ships (a `feed` of settings.xml's `newsfeeds`), as the feed list takes it.
struct BrandFeed {
  std::string Url;  // always begins with "http"
  std::string Name;
  std::uint32_t TimeToLive = 60;  // minutes
  bool Disabled = false;
};

// Merges the brand feeds into the user's feed list file (feedlist.xml of the user data folder,
// `feed_list_path`). The feed list installs its merger when it is linked in; until then the
// merge does nothing and the brand feeds are only held here.
using BrandFeedMerger = void (*)(const std::string& feed_list_path,
                                 const std::vector<BrandFeed>& feeds);
void InstallBrandFeedMerger(BrandFeedMerger merger);  // any thread; null restores "nothing"

// The logo menu of mainmenu.xml.
struct MainMenu {
  std::string buttontext;  // the logo button's caption
  std::vector<MenuItem> items;
};

// Colour names for successive search words.
inline const std::vector<std::string> HighlightColours = {"aqua", "chartreuse", "yellow",
                                                          "lightpink", "violet"};

// The brand data of settings.xml and mainmenu.xml in one user data folder.
//
// Read() does its work once per object however many threads call it at once: the first caller
// reads, the others wait until it has finished. Every accessor below answers only the built-in
// defaults until Read() has returned on the calling thread (call it first), and never changes
// afterwards, so any thread may use them without locking. A settings.xml that is missing or not
// well formed leaves the built-in defaults and no buttons, feeds, allow list or menu.
class BrandConfiguration {
 public:
  // `user_data_folder` ends with "/" (empty: no files are found).
  explicit BrandConfiguration(std::string user_data_folder);
  BrandConfiguration(const BrandConfiguration&) = delete;
  BrandConfiguration& operator=(const BrandConfiguration&) = delete;

  // Reads settings.xml once, puts the built-in and brand defaults into `options`
  // (ResetToDefaults) and hands the brand feeds to the installed BrandFeedMerger.
  void Read(UserOptions& options);

  // Reads mainmenu.xml while the menu is still empty (a failed read is tried again at the next
  // call); answers the menu as it now stands, never null. Any thread.
  std::shared_ptr<const MainMenu> LoadMainMenu();

  const std::string& user_data_folder() const { return user_data_folder_; }
  const BrandSettings& settings() const { return settings_; }
  const ContentButtons& content_buttons() const { return content_buttons_; }
  // The first content button whose feature is `feature`, or null.
  const ContentButton* FindContentButton(std::string_view feature) const;
  const std::vector<BrandFeed>& brand_feeds() const { return brand_feeds_; }
  // The `image` of each brand feed that has one, by the feed's address.
  const std::map<std::string, std::string>& brand_feed_images() const { return feed_images_; }
  const std::vector<std::string>& brand_allow_list() const { return allow_list_; }
  const std::vector<MenuItem>& popup_blocker_menu() const { return popup_blocker_menu_; }

  // The logo menu from mainmenu.xml's document element, as LoadMainMenu reads the file.
  static MainMenu ReadMainMenu(const platform::xml::Node& root);

  // The brand's part of settings.xml, from its document element; Read() uses it on the loaded
  // file, and it serves documents from any other source (fuzzing). Fills this object's
  // members and `defaults` as far as the document goes. Not thread-safe; for objects not yet read.
  void ReadDocument(const platform::xml::Node& root, Options* defaults);

 private:
  void ReadOnce(UserOptions& options);
  void ReadContentButtons(const platform::xml::Node& root);
  void ReadBrandFeeds(const platform::xml::Node& newsfeeds);

  std::string user_data_folder_;
  std::once_flag read_once_;
  BrandSettings settings_;
  ContentButtons content_buttons_;
  std::vector<BrandFeed> brand_feeds_;
  std::map<std::string, std::string> feed_images_;
  std::vector<std::string> allow_list_;
  std::vector<MenuItem> popup_blocker_menu_;

  std::mutex main_menu_mutex_;
  std::shared_ptr<const MainMenu> main_menu_;
};

// Reads the `defaults` element's attributes into the brand's option defaults.
void ReadOptionDefaults(const platform::xml::Node& defaults_element, Options* options);

// The brand configuration of this process, on UserDataFolder() as resolved at first use.
BrandConfiguration& ProcessBrandConfiguration();
// ProcessBrandConfiguration().Read(ProcessOptions()); every band construction calls it.
void ReadBrandConfiguration();
// ProcessBrandConfiguration().LoadMainMenu().
std::shared_ptr<const MainMenu> LoadMainMenu();
