#include "toolbar/search_bar.h"

#include <gtest/gtest.h>

#include "config/named_commands.h"
#include "platform/ui/testing/qt_application_environment.h"
#include "toolbar/builtin_images.h"
#include "toolbar/search_bar_fixture.h"

namespace search_bar_testing {
namespace {

namespace style = ui::button_style;

// Trevant: the ticker, weather and horoscope buttons name features and take their commands'
// identifiers; the deals and news buttons are numbered in brand order (the counter counts every
// button), each button after its separator.
TEST_F(SearchBarTest, TrevantButtonsInOrderWithTheirIdentifiersStylesAndImages) {
  MakeToolbar();
  EXPECT_EQ(Commands(), (std::vector<int>{510, 501, 503, 507, 514, 513, 32760, 32759, 32754, 32753,
                                          32752, 32751, 14007, 14006, 14009, 14008, 14011, 14010}));
  struct Expected {
    int command;
    std::uint32_t style;
    ui::ButtonImage image;
    bool hidden;
  };
  // The brand shows button text; captions come from data and show "&" as written.
  const std::uint32_t text = style::kShowText | style::kNoPrefix;
  const Expected cases[] = {
      {510, style::kWholeDropDown | style::kAutoSize | text, {2, 0}, false},  // logo.bmp
      {501, style::kWholeDropDown | style::kAutoSize | text, {1, 0}, false},  // web.ico
      {503, style::kSeparator, {0, ui::kNoImage}, false},
      // Hidden until the query has a word.
      {507, style::kCheck | style::kAutoSize | text, {0, 4}, true},
      // Without a band's page the site counts as allowed: the blocker shows its allowed image.
      {514, style::kDropDown | style::kCheck | style::kAutoSize | text, {3, 3}, false},
      {513, style::kAutoSize | text, {0, 2}, false},
      {32759, style::kDropDown | style::kAutoSize | text, {0, 6}, false},  // browser with a menu
      {32753, style::kAutoSize | text, {0, 7}, false},  // browser style without a menu
      {32751, style::kAutoSize | text, {0, 8}, true},   // not shown by default
      {32752, style::kSeparator, {0, ui::kNoImage}, true},
      {14006, style::kWholeDropDown | style::kAutoSize | text, {0, 9}, false},
      {14008, style::kAutoSize | text, {0, 10}, true},
  };
  for (const Expected& c : cases) {
    SCOPED_TRACE(c.command);
    const auto button = Bar().ButtonByCommand(c.command);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->style, c.style);
    EXPECT_EQ(button->image, c.image);
    EXPECT_EQ((button->state & ui::button_state::kHidden) != 0, c.hidden);
  }
  // The brand's art comes with pictures for finer screens: the logo's @2x bitmap through its
  // @2x mask, the engine icon's 32-pixel image.
  EXPECT_EQ(Bar().GetImageList(2, ui::ImageListRole::kNormal)->At(0).Sharp().size(),
            (ui::Size{48, 44}));
  EXPECT_EQ(Bar().GetImageList(1, ui::ImageListRole::kNormal)->At(0).Sharp().size(),
            (ui::Size{32, 32}));
  EXPECT_EQ(Bar().ButtonByCommand(510)->text, "Trevant");  // mainmenu.xml's caption
  EXPECT_EQ(Bar().ButtonByCommand(501)->text, "Web");
  EXPECT_EQ(Bar().ButtonByCommand(507)->text, "Highlight");
  EXPECT_EQ(Bar().ButtonByCommand(513)->text, "Email Page");
  // A browser-style button without its page (no zip code yet) shows its plain caption.
  EXPECT_EQ(Bar().ButtonByCommand(32753)->text, "Weather");
  EXPECT_FALSE(Bar().IsButtonChecked(507));
  EXPECT_FALSE(Bar().ButtonByCommand(507)->state & ui::button_state::kEnabled);
  ASSERT_NE(bar_->go_button(), nullptr);
  EXPECT_FALSE(bar_->go_button()->button()->IsEnabled());
  EXPECT_EQ(bar_->CurrentEngine()->id, "web");
  EXPECT_GE(band_.band_info_changes, 1);
}

// The engine menu shows each engine's picture: its icon, else its bitmap through its mask; an
// engine without image files has none. Separators stay as they are.
TEST_F(SearchBarTest, EngineMenuItemsShowTheEnginesPictures) {
  MakeToolbar();
  const ui::Menu& menu = *bar_->engine_menu();
  std::vector<std::pair<std::string, bool>> seen;
  for (const ui::MenuItem& item : menu.items()) {
    if (item.kind != ui::MenuItem::Kind::kCommand) continue;
    seen.emplace_back(item.text, !item.image.IsNull());
    if (!item.image.IsNull()) {
      EXPECT_EQ(item.image.size(), (ui::Size{16, 16})) << item.text;
    }
  }
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, bool>>{{"  Web", true},
                                                             {"  Images", true},
                                                             {"  News", true},
                                                             {"  People", true},
                                                             {"  Q&&A", false}}));
  // images.bmp is drawn through its mask: its corner is see-through.
  const ui::MenuItem* images = menu.FindItem(menu.ItemAt(1).id);
  ASSERT_NE(images, nullptr);
  ASSERT_TRUE(images->image.PixelAt({0, 0}));
  EXPECT_EQ(images->image.PixelAt({0, 0})->alpha, 0);
}

TEST_F(SearchBarTest, PaddedLabelCutsToSevenPixelsACharacterAndPadsWithSpaces) {
  struct Case {
    const char* text;
    int width;
    std::string caption;
  };
  const Case cases[] = {
      {"Weather", 100, "Weather" + std::string(10, ' ')},  // w 80: fits, 31 left, 10 spaces
      {"", 20, ""},
      {"", 24, " "},              // the logo's caption: spaces only
      {"Horoscope", 50, "Horo"},  // w 30: 4 characters, 30 mod 7 = 2 leaves no space
      {"Wide", 10, ""},           // narrower than the margin
      {"Deals", 55, "Deals"},     // w 35: exactly 5 characters, nothing left
      // Characters, not bytes: 2 fit, and "é" is two bytes that stay together.
      {"M\xC3\xA9t\xC3\xA9o", 34, "M\xC3\xA9"},
      {"M\xC3\xA9t\xC3\xA9o", 55, "M\xC3\xA9t\xC3\xA9o"},  // 5 characters fit, 7 bytes
      {"\xE2\x82\xAC", 27, "\xE2\x82\xAC"},                // one 3-byte character
      // Sizes past what a screen shows are taken as the widest label.
      {"", 2000000000, std::string((CSearchBar::kWidestLabel - 20) / 3, ' ')},
      {"", -5, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CSearchBar::PaddedLabel(c.text, c.width), c.caption) << c.text << " " << c.width;
  }
}

// A brand of its own for the style rules: browser style takes an arrow only with a menu; a
// button whose image files do not load shows the page image.
TEST_F(SearchBarTest, ContentButtonStylesAndTheFallbackImage) {
  WriteBrandFile("settings.xml", R"(<settings>
    <contentbutton id="a" buttontext="Plain" flybyhelp="a" url="http://a/" icon="none.ico"
        showbydefault="1" buttonstyle="browser" size="80" buttoncontenturl="http://a/c"/>
    <contentbutton id="b" buttontext="Menu" flybyhelp="b" url="http://b/" bitmap="deals.bmp"
        showbydefault="1" buttonstyle="browser" size="80" buttoncontenturl="http://b/c">
      <menuitem text="One" flybyhelp="one" url="http://b/1"/>
    </contentbutton>
  </settings>)");
  MakeToolbar();
  const auto plain = Bar().ButtonByCommand(14000);
  const auto menu = Bar().ButtonByCommand(14002);
  ASSERT_TRUE(plain && menu);
  EXPECT_FALSE(plain->style & style::kDropDown);
  EXPECT_TRUE(menu->style & style::kDropDown);
  EXPECT_EQ(plain->image, (ui::ButtonImage{0, builtin_images::kPageImage}));
  EXPECT_EQ(menu->image, (ui::ButtonImage{0, builtin_images::kStripImages}));
  // No logo bitmap in this brand: the logo shows the built-in logo and no padding caption.
  EXPECT_EQ(Bar().ButtonByCommand(510)->image, (ui::ButtonImage{0, builtin_images::kLogoImage}));
}

// A hostile brand's sizes: creation pads the captions of browser-style buttons to their size,
// which must stay within what a screen shows; the toolbar comes up with both buttons (here
// without page controls, so they end on their plain captions).
TEST_F(SearchBarTest, HugeContentButtonSizesAreBounded) {
  WriteBrandFile("settings.xml", R"(<settings>
    <contentbutton id="a" buttontext="Huge" flybyhelp="a" url="http://a/" icon="a.ico"
        showbydefault="1" buttonstyle="browser" size="2000000000" buttoncontenturl="http://a/c"/>
    <contentbutton id="b" buttontext="Wraps" flybyhelp="b" url="http://b/" icon="b.ico"
        showbydefault="1" buttonstyle="browser" size="4294967295" buttoncontenturl="http://b/c"/>
  </settings>)");
  MakeToolbar();
  EXPECT_EQ(Bar().ButtonByCommand(14000)->text, "Huge");
  EXPECT_EQ(Bar().ButtonByCommand(14002)->text, "Wraps");
  EXPECT_EQ(CSearchBar::LabelWidth(2000000000), CSearchBar::kWidestLabel);
  EXPECT_EQ(CSearchBar::LabelWidth(4294967295u), CSearchBar::kWidestLabel);
  EXPECT_EQ(CSearchBar::LabelWidth(110), 110);
}

// With ShowButtonText off only the logo shows its caption; switching it on through the settings
// message shows every caption except on separators.
TEST_F(SearchBarTest, ShowButtonTextFollowsTheSettingsMessage) {
  MakeToolbar("", [](Options& o) { o.ShowButtonText = false; });
  for (int i = 0; i < Bar().ButtonCount(); ++i) {
    const ui::ToolbarButton button = *Bar().ButtonAt(i);
    if (button.command == kCmdMyHeadlinesPage) continue;  // the ticker's own rules
    EXPECT_EQ((button.style & style::kShowText) != 0, button.command == kLogoButtonId)
        << button.command;
  }
  options_.Update([](Options& o) { o.ShowButtonText = true; });
  ui::SendMessage(bar_->handle(), {WM_APPLY_CONTENT_SETTINGS, 0, 0});
  for (int i = 1; i < Bar().ButtonCount(); ++i) {
    const ui::ToolbarButton button = *Bar().ButtonAt(i);
    EXPECT_EQ((button.style & style::kShowText) != 0, !(button.style & style::kSeparator))
        << button.command;
  }
}

// The settings message also hides the e-mail and popup blocker buttons and the separators.
TEST_F(SearchBarTest, SettingsMessageHidesButtonsAndSeparators) {
  MakeToolbar();
  options_.Update([](Options& o) {
    o.ShowEmailPageButton = false;
    o.ShowPopupBlockerButton = false;
    o.ShowSeparators = false;
  });
  ui::SendMessage(bar_->handle(), {WM_APPLY_CONTENT_SETTINGS, 0, 0});
  const auto hidden = [&](int command) {
    return (*Bar().GetState(command) & ui::button_state::kHidden) != 0;
  };
  EXPECT_TRUE(hidden(kEmailPageButtonId));
  EXPECT_TRUE(hidden(kPopupBlockerButtonId));
  EXPECT_TRUE(hidden(32754));   // the weather button's separator
  EXPECT_FALSE(hidden(32753));  // the weather button itself
}

TEST_F(SearchBarTest, TooltipsByIdentifier) {
  MakeToolbar();
  const std::pair<int, std::string> cases[] = {
      {501, "Select a type of search"},
      {503, "Search the web"},
      {507, "Highlight the search words in this web page"},
      {510, "Trevant Toolbar main menu"},
      {513, "Email this page to a friend"},
      {32753, "The weather where you live"},
      {32751, "Your stars for today"},
      {32759, "View My Content"},
      {14006, "Today's offers from Trevant partners"},
      {14007, "Today's offers from Trevant partners"},  // the separator: the same button
      {14008, "Trevant's front page"},
      {13000, "Type the words to search for"},  // the web engine's field
      {12345, ""},
  };
  for (const auto& [command, text] : cases) EXPECT_EQ(Tooltip(command), text) << command;

  // The popup blocker button's tip offers what a press would do: down means allowed.
  Bar().CheckButton(514, false);
  EXPECT_EQ(Tooltip(514).substr(0, 35), "Click to allow popups for this site");
  Bar().CheckButton(514, true);
  EXPECT_EQ(Tooltip(514), "Click to block popups for this site");
  options_.Update([](Options& o) { o.PopupBlockingEnabled = false; });
  EXPECT_EQ(Tooltip(514), "Click to turn on Popup Blocker");
}

// A field that could not be made is left out of the list; the others keep their commands, so the
// lookup goes by command and not by place in the list.
TEST_F(SearchBarTest, FieldTooltipsFollowTheCommandWhenAFieldIsLeftOut) {
  MakeToolbar();
  const SearchEngine* images = nullptr;
  for (const SearchEngine& engine : engines_.entries()) {
    if (engine.id == "images") images = &engine;
  }
  ASSERT_NE(images, nullptr);
  std::vector<std::unique_ptr<CSearchField>> fields;
  fields.push_back(std::make_unique<FakeSearchField>(*images, 1));  // the size box, 13001
  bar_->ReplaceFields(std::move(fields));
  EXPECT_EQ(Tooltip(13001), "How large the pictures should be");
  EXPECT_EQ(Tooltip(13000), "");
}

// The tooltip comes from the toolbar as the pointer rests on a button.
TEST_F(SearchBarTest, RestingPointerAsksForTheButtonsTooltip) {
  MakeToolbar();
  const ui::Rect rect = *Bar().ButtonRect(513);
  EXPECT_EQ(Bar().RequestTooltip({rect.left + 2, rect.top + 2}), "Email this page to a friend");
}

TEST_F(SearchBarTest, TimersRunTheFeedWorkOnThePlatformClock) {
  auto clock = std::make_shared<platform::time::ManualClock>();
  auto previous = platform::time::InstallClock(clock);
  MakeToolbar();
  const auto count = [&](const std::string& name) {
    return std::count(bar_->calls.begin(), bar_->calls.end(), name);
  };
  EXPECT_EQ(count("CheckExpiredFeeds"), 1);  // once at creation
  clock->Advance(std::chrono::seconds(30));
  EXPECT_TRUE(ui::RunMessageLoopUntil([&] { return count("CheckExpiredFeeds") == 2; },
                                      std::chrono::seconds(2)));
  EXPECT_EQ(count("CycleFeedsStep"), 0);
  clock->Advance(std::chrono::seconds(30));
  EXPECT_TRUE(ui::RunMessageLoopUntil(
      [&] { return count("CycleFeedsStep") == 1 && count("CheckExpiredFeeds") == 3; },
      std::chrono::seconds(2)));
  bar_.reset();
  platform::time::InstallClock(previous);
}

// A picture of the toolbar for a person to look at.
// The toolbar at 1x, 1.5x and 2x, for a look at how sharp it is; its own pictures (the strip and
// the fallback logo) come at twice the size as well.
TEST_F(SearchBarTest, Screenshot) {
  MakeToolbar();
  ui::ProcessPendingMessages();
  for (const auto& [scale, name] :
       {std::pair{1.0, "trevant"}, std::pair{1.5, "trevant_1_5x"}, std::pair{2.0, "trevant_2x"}}) {
    const ui::Image picture = ui::RenderWindow(*ui::FindWindow(frame_), scale);
    ASSERT_FALSE(picture.IsNull());
    EXPECT_TRUE(picture.SavePng(ui::testing::ArtifactsDir() + "/search_bar_" + name + ".png"));
  }
  const auto& builtin = builtin_images::Load();
  ASSERT_TRUE(builtin);
  EXPECT_EQ(builtin->strip.Sharp().size(), (ui::Size{32 * builtin_images::kStripImages, 32}));
  EXPECT_EQ(builtin->strip_mask.Sharp().size(), builtin->strip.Sharp().size());
  EXPECT_EQ(Bar()
                .GetImageList(0, ui::ImageListRole::kNormal)
                ->At(builtin_images::kHighlightImage)
                .Sharp()
                .size(),
            (ui::Size{32, 32}));
  ui::ImageList logo({16, 16});
  ASSERT_EQ(logo.ReplaceIcon(-1, builtin->logo_icon), 0);
  EXPECT_EQ(logo.At(0).Sharp().size(), (ui::Size{32, 32}));
}

}  // namespace
}  // namespace search_bar_testing
