/*
 * Builds everything a settings sheet needs and runs a real one with a script in place of the
 * person. WriteBrand and WriteEngines put files into the sandbox and read them back, Sources()
 * binds the sheet to the fixture's members, and RunSheet lets the scripted modal handler call the
 * test's lambda while the sheet is up. Results come back as the return value, in notices_ and
 * through Stored(). WriteBrand must have run before Sources(), which SetUp sees to.
 */
#pragma once

// A brand with engines, content buttons and feeds in a sandbox, options of the test's own, and
// the modal handler playing the person, for running the settings sheet offscreen.

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "config/brand_configuration.h"
#include "config/brand_test_support.h"
#include "config/options.h"
#include "platform/ui/button.h"
#include "platform/ui/modal_handler.h"
#include "platform/ui/property_sheet.h"
#include "platform/ui/testing/qt_application_environment.h"
#include "popup/popup_lists.h"
#include "search/engine_catalogue.h"
#include "settings_ui/settings_sheet.h"

namespace settings_testing {

// Pasted unescaped into an XML attribute below, so neither address may hold a bare & or a double
// quote. The tests also use these strings to find the cache files, which requires the page to ask
// with the placeholder unfilled.
inline const char kWeatherContentUrl[] = "http://127.0.0.1:8631/weather?zip=%TOOLBAR_ZIPCODE%";
inline const char kHoroscopeContentUrl[] =
    "http://127.0.0.1:8631/horoscope?sign=%TOOLBAR_ZODIAC_SIGN%";

class SettingsFixture : public ::testing::Test {
 protected:
  using Act = std::function<void(platform::ui::PropertySheet&)>;

  // A derived SetUp has to call this one, or brand_ stays null.
  void SetUp() override { WriteBrand(""); }

  // settings.xml with three content buttons and one brand feed; `root_attributes` add switches.
  void WriteBrand(const std::string& root_attributes) {
    sandbox_.WriteSettings(
        std::string("<defaults/><newsfeeds><feed name=\"Brand News\" "
                    "url=\"http://127.0.0.1:8631/feeds/world.rss\" ttl=\"30\"/></newsfeeds>") +
            "<contentbutton id=\"weather\" feature=\"WeatherButton\" buttontext=\"Weather\" "
            "flybyhelp=\"h\" url=\"http://127.0.0.1:8631/weather/forecast\" "
            "buttonstyle=\"browser\" "
            "size=\"110\" buttoncontenturl=\"" +
            kWeatherContentUrl +
            "\" bitmap=\"w.bmp\" showbydefault=\"1\" cachelocal=\"1\" cachettl=\"30\" "
            "cachefilename=\"weather.htm\"/>"
            "<contentbutton id=\"horoscope\" feature=\"HoroscopesButton\" buttontext=\"Horoscope\" "
            "flybyhelp=\"h\" url=\"http://127.0.0.1:8631/horoscope/today\" buttonstyle=\"browser\" "
            "size=\"120\" buttoncontenturl=\"" +
            kHoroscopeContentUrl +
            "\" icon=\"h.ico\" showbydefault=\"0\" cachelocal=\"1\" cachettl=\"720\" "
            "cachefilename=\"horoscope.htm\"/>"
            "<contentbutton id=\"deals\" buttontext=\"Deals &amp; Offers\" flybyhelp=\"h\" "
            "url=\"http://127.0.0.1:8631/deals\" bitmap=\"d.bmp\" showbydefault=\"1\"/>",
        root_attributes);
    // A new object for each call, so a test may switch brands midway. Sources taken earlier still
    // refer to the old one, which is destroyed here; take them again afterwards.
    brand_ = std::make_unique<BrandConfiguration>(sandbox_.folder());
    brand_->Read(options_);
  }
  void WriteEngines() {
    auto engine = [](const std::string& id, const std::string& text, bool can_be_default) {
      return "<menuitem id=\"" + id + "\" text=\"" + text + "\" buttontext=\"" + text +
             "\" flybyhelp=\"h\" url=\"http://127.0.0.1:8631/search?q=%q\" canbedefault=\"" +
             (can_be_default ? "1" : "0") + "\"/>";
    };
    sandbox_.Write("searchengines.xml", "<searchengines>" + engine("web", "Web", true) +
                                            "<menuitem separator=\"1\"/>" +
                                            engine("news", "News", false) +
                                            engine("images", "Images", true) + "</searchengines>");
    engines_.Load(sandbox_.folder(), nullptr);
  }

  // The values are matched by position to the fields of SettingsSheetSources, so their order must
  // follow it. Options, brand, engines and popup lists go in by reference; feed_actions_ is
  // copied, so a test has to set it before RunSheet.
  SettingsSheetSources Sources() {
    return {options_,
            *brand_,
            engines_,
            lists_,
            sandbox_.folder(),
            {sandbox_.folder(), "", [](const std::string&) {}},
            [this](const std::string& url) { return sandbox_.folder() + "cache-" + Digits(url); },
            feed_actions_,
            true,
            [this](std::uint32_t code) { notices_.push_back(code); }};
  }
  // Stands for the cache file's name: one file per address.
  static std::string Digits(const std::string& url) {
    return std::to_string(std::hash<std::string>{}(url));
  }

  // Runs the whole sheet on `start_page`; `act` plays the person.
  int RunSheet(int start_page, const Act& act) {
    // The lambda refers to `act`, which is sure to live only as long as this call; each run sets
    // the script anew.
    handler_->sheet = [&](platform::ui::PropertySheet& sheet) { act(sheet); };
    CSettingsSheet sheet(Sources());
    const int result = sheet.ShowSettingsSheet(start_page, nullptr);
    feed_info_requested_ = sheet.feed_info_requested();
    return result;
  }
  // The options as another window would load them from the registry.
  Options Stored() {
    // Takes nothing from options_, so a value that was changed only in memory does not show here.
    // The brand is read first and the stored options are loaded after it.
    UserOptions fresh;
    BrandConfiguration brand(sandbox_.folder());
    brand.Read(fresh);
    fresh.Load();
    return fresh.Snapshot();
  }
  static bool Checked(platform::ui::Dialog& dialog, int id) {
    auto* control = dialog.Control<platform::ui::Button>(id);
    // A control that is neither kind, or a null one, falls through both casts to ADD_FAILURE,
    // which marks the test failed but lets it go on.
    if (auto* radio = dynamic_cast<platform::ui::RadioButton*>(control)) return radio->IsChecked();
    if (auto* check = dynamic_cast<platform::ui::CheckBox*>(control)) return check->IsChecked();
    ADD_FAILURE() << "no check box or radio button " << id;
    return false;
  }
  static void Screenshot(platform::ui::PropertySheet& sheet, const std::string& name) {
    EXPECT_TRUE(platform::ui::RenderWindow(*sheet.window())
                    .SavePng(platform::ui::testing::ArtifactsDir() + "/" + name + ".png"));
  }
  static bool Press(platform::ui::PropertySheet& sheet,
                    platform::ui::PropertySheet::SheetButton button) {
    return sheet.PressButton(button);
  }

  BrandSandbox sandbox_;
  UserOptions options_;
  std::unique_ptr<BrandConfiguration> brand_;
  EngineCatalogue engines_;
  PopupLists lists_{DefaultPopupListKeys()};
  FeedPageActions feed_actions_;
  std::vector<std::uint32_t> notices_;
  bool feed_info_requested_ = false;
  std::shared_ptr<platform::ui::ScriptedModalHandler> handler_ =
      std::make_shared<platform::ui::ScriptedModalHandler>();
  // Declared last: it is built from handler_, and as members are destroyed in reverse order it
  // goes before the objects above it.
  platform::ui::ScopedModalHandler scoped_handler_{handler_};
};

}  // namespace settings_testing
