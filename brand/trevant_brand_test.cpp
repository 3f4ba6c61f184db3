/*
 * Checks that the toolbar accepts the whole demo brand, by comparing what the readers produced
 * with the raw XML. The fixture puts the brand's files in the common folder, lets the refresh
 * bring them to the user folder and reads the configuration from there. The tests then load the
 * same XML again and count elements: an item the readers dropped makes the counts differ. They
 * also check that addresses share one prefix and that the files the brand names exist.
 */
#include <filesystem>
#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "config/brand_configuration.h"
#include "config/data_folders.h"
#include "config/user_data_refresh.h"
#include "platform/xml/document.h"
#include "search/engine_catalogue.h"
#include "search/engine_menu.h"
#include "search/substitute.h"
#include "testing/sandbox.h"

namespace {

namespace fs = std::filesystem;
using platform::xml::Node;

constexpr const char* kService = "http://127.0.0.1:8631/";

// Counts items at every depth: two items, one of them with a submenu of three, give 5. This
// matches counting menuitem elements by tag name, which finds nested ones too.
std::size_t CountItems(const std::vector<MenuItem>& items) {
  std::size_t count = items.size();
  for (const auto& item : items) count += CountItems(item.submenu);
  return count;
}

// The brand installed as the installer leaves it: files in the common data folder, copied into
// the user data folder by the refresh that every band construction runs.
struct TrevantBrand : ::testing::Test {
  // The order matters: the files must be in the common folder before the refresh, and the refresh
  // must have run before the configuration reads the user folder.
  void SetUp() override {
    const std::string common = CommonDataFolder().value_or("");
    folder = UserDataFolder().value_or("");
    // A fatal check, because with an empty folder name the copies below would land in the working
    // directory.
    ASSERT_FALSE(common.empty());
    fs::create_directories(common);
    fs::create_directories(folder);
    for (const auto& entry :
         fs::directory_iterator(testing_support::SourceDir() + "/brand/trevant")) {
      // Folder and file name are joined without a separator, so the folder has to end in one.
      // copy_file fails on a file that already exists, so the common folder must start without
      // these files.
      fs::copy_file(entry.path(), common + entry.path().filename().string());
    }
    RefreshUserDataFolder();
    configuration = std::make_unique<BrandConfiguration>(folder);
    configuration->Read(options);
  }

  // Reads the copy in the user folder, the same one the configuration was read from.
  std::unique_ptr<platform::xml::Document> Load(const std::string& name) {
    auto document = platform::xml::Document::Create();
    EXPECT_TRUE(document.ok());
    EXPECT_TRUE((*document)->Load(folder + name)) << name;
    return std::move(*document);
  }
  static std::size_t Count(const Node& node, const char* tag) {
    return node.GetElementsByTagName(tag).size();
  }
  void ExpectFile(const std::string& name) {
    // An empty name passes, as many pictures are optional; a test that needs the file checks for
    // an empty name itself. Names that begin with a slash are taken as full paths, others as
    // relative to the brand folder.
    if (name.empty()) return;
    const std::string path = name.starts_with("/") ? name : folder + name;
    EXPECT_TRUE(fs::is_regular_file(path)) << path;
  }

  // Declared first among the members, so it is set up before them and destroyed after them.
  testing_support::Sandbox sandbox;
  std::string folder;
  UserOptions options;
  std::unique_ptr<BrandConfiguration> configuration;
};

TEST_F(TrevantBrand, EverySettingsElementIsAccepted) {
  auto settings = Load("settings.xml");
  const Node root = settings->DocumentElement();
  const ContentButtons& buttons = configuration->content_buttons();
  ASSERT_EQ(buttons.size(), Count(root, "contentbutton"));
  std::size_t button_items = 0;
  for (const auto& button : buttons) button_items += CountItems(button.menu);
  std::size_t popup_items = CountItems(configuration->popup_blocker_menu());
  EXPECT_EQ(button_items + popup_items, Count(root, "menuitem"));
  // The sum above would still match if an item ended up in the wrong menu; this pins the popup
  // blocker's share, and with it the buttons' share.
  EXPECT_EQ(popup_items, Count(root.GetElementsByTagName("popupblockermenu").front(), "menuitem"));
  EXPECT_EQ(configuration->brand_feeds().size(), Count(root, "feed"));
  EXPECT_EQ(configuration->brand_allow_list().size(), Count(root, "allow"));
  for (const char* feature : {"MyNewsTicker", "WeatherButton", "HoroscopesButton"}) {
    EXPECT_NE(configuration->FindContentButton(feature), nullptr) << feature;
  }
  // A set, so several buttons of one style count once and the size is the number of different
  // styles.
  std::set<ButtonStyle> styles;
  for (const auto& button : buttons) styles.insert(button.style);
  EXPECT_EQ(styles.size(), 4u) << "every button style is shown by the brand";
}

TEST_F(TrevantBrand, AddressesGoToTheDemoServiceAndNamedFilesExist) {
  const BrandSettings& s = configuration->settings();
  for (const std::string* url :
       {&s.installcompleteurl, &s.upgradecompleteurl, &s.uninstallcompleteurl, &s.brandhomepageurl,
        &s.brandautosearchurl, &s.brandsearchbarurl, &s.brandversioncheckurl,
        &s.brandversioncheckmanualurl, &s.emailpageurl, &s.autosearchsetcookieurl, &s.feedinfourl,
        &s.loginstallurl, &s.logreinstallurl, &s.logupgradeurl, &s.loguninstallurl}) {
    EXPECT_TRUE(url->starts_with(kService)) << *url;
  }
  for (const auto& feed : configuration->brand_feeds()) {
    EXPECT_TRUE(feed.Url.starts_with(kService)) << feed.Url;
  }
  // A std::function, because the lambda calls itself for submenus and needs a named type to do so.
  std::function<void(const std::vector<MenuItem>&)> check_menu =
      [&](const std::vector<MenuItem>& items) {
        for (const auto& item : items) {
          EXPECT_TRUE(item.url.empty() || item.url.starts_with(kService)) << item.url;
          check_menu(item.submenu);
        }
      };
  check_menu(configuration->popup_blocker_menu());
  check_menu(configuration->LoadMainMenu()->items);
  for (const std::string* file :
       {&s.logobitmap, &s.logobitmapmask, &s.blockedpopupdefaultsound, &s.blockedpopupdefaultcursor,
        &s.popupblockerenabledicon, &s.popupblockerdisabledicon, &s.popupblockedicon,
        &s.popupallowedicon}) {
    // ExpectFile lets an empty name pass, so these pictures and sounds, which the brand must name,
    // are checked for that first.
    EXPECT_FALSE(file->empty());
    ExpectFile(*file);
  }
  for (const auto& button : configuration->content_buttons()) {
    check_menu(button.menu);
    EXPECT_TRUE(button.url.empty() || button.url.starts_with(kService)) << button.url;
    for (const std::string* file :
         {&button.icon, &button.bitmap, &button.bitmapmask, &button.offline, &button.cachexslt}) {
      ExpectFile(*file);
    }
  }
  // Reading the configuration in SetUp put the sound into the user's options, as a full path.
  EXPECT_EQ(options.Snapshot().BlockedPopupSoundFilename, folder + "popup_blocked.wav");
}

TEST_F(TrevantBrand, EveryMainMenuItemIsAccepted) {
  auto menu_file = Load("mainmenu.xml");
  auto menu = configuration->LoadMainMenu();
  EXPECT_EQ(menu->buttontext, "Trevant");
  // A dropped item takes its submenu with it, so the counts differ by the whole branch.
  EXPECT_EQ(CountItems(menu->items), Count(menu_file->DocumentElement(), "menuitem"));
}

TEST_F(TrevantBrand, EveryEngineAndFieldIsAccepted) {
  auto file = Load("searchengines.xml");
  EngineCatalogue catalogue;
  catalogue.Load(folder, nullptr);
  auto elements = file->GetElementsByTagName("menuitem");
  const auto& engines = catalogue.entries();
  // Fatal, because the loop below indexes both lists with the same number. Separators stand in
  // both, so they keep the positions in step.
  ASSERT_EQ(engines.size(), elements.size());
  std::uint32_t flags = 0;
  std::set<FieldType> types;
  for (std::size_t i = 0; i < engines.size(); ++i) {
    const SearchEngine& engine = engines[i];
    if (engine.separator) continue;
    EXPECT_TRUE(engine.url.starts_with(kService)) << engine.url;
    for (const std::string* name : {&engine.icon, &engine.bitmap, &engine.bitmapmask}) {
      ExpectFile(*name);
    }
    auto field_elements = elements[i].GetElementsByTagName("field");
    // An engine without field elements still gets one field, its default text box: 0 elements mean
    // 1 field, 3 elements mean 3.
    ASSERT_EQ(engine.fields.size(), field_elements.empty() ? 1u : field_elements.size())
        << engine.id;
    // Runs over the elements and not the fields, since the default text box has no element to
    // compare with.
    for (std::size_t f = 0; f < field_elements.size(); ++f) {
      const SearchFieldSpec& field = engine.fields[f];
      types.insert(field.type);
      // Gathers the flags of all fields in one value, which is checked after the loop.
      flags |= field.flags;
      EXPECT_EQ(field.comboItems.size(), Count(field_elements[f], "comboitem")) << field.name;
      EXPECT_EQ(field.droplistItems.size(), Count(field_elements[f], "droplistitem"));
      EXPECT_EQ(field.smartMatch.size(), Count(field_elements[f], "smartmatch"));
      for (const auto& item : field.droplistItems) ExpectFile(item.icon);
    }
    // Every field's value reaches the address: its placeholder, or both parts of a name.
    for (const SearchFieldSpec& field : engine.fields) {
      const std::string& base = field.urlsubstitute;
      // Such a field fills two placeholders made from its base name, so the base followed by
      // _first and by _last must both be in the address.
      if (field.flags & kFieldLastCommaFirst) {
        EXPECT_NE(engine.url.find(base + "_first"), std::string::npos) << engine.id;
        EXPECT_NE(engine.url.find(base + "_last"), std::string::npos) << engine.id;
      } else {
        EXPECT_NE(engine.url.find(base), std::string::npos) << engine.id << " " << field.name;
      }
    }
    if (engine.id == "people") {
      // The one value is split at the comma: "Smith, John" has to arrive as last=Smith and
      // first=John.
      const std::string address = Substitute(engine.fields.front(), "Smith, John", engine.url);
      EXPECT_NE(address.find("last=Smith&first=John&"), std::string::npos) << address;
    }
  }
  EXPECT_EQ(types.size(), 3u);
  // An exact match: the brand has to use both of these flags, and a field with any other flag
  // fails the test.
  EXPECT_EQ(flags, kFieldLastCommaFirst | kFieldNoUrlEncode);
  // The brand's default search is an engine that may be the default.
  EngineMenuData menu = MakeEngineMenuData(engines);
  std::int32_t start = ChooseStartingEngine(menu, options.Snapshot().DefaultSearchId);
  // Fatal, because the lookups below would throw for a command the menu does not have.
  ASSERT_TRUE(menu.engines_by_command.contains(start));
  EXPECT_EQ(menu.engines_by_command.at(start)->id, "web");
  EXPECT_TRUE(menu.engines_by_command.at(start)->canbedefault);
}

}  // namespace
