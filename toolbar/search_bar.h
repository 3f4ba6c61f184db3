#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/content_button.h"
#include "config/menu_item.h"
#include "platform/browser/web_browser.h"
#include "platform/com/com_ptr.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/menu.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/window.h"
#include "search/fields/field_toolbar.h"
#include "search/page/page_highlight.h"
#include "search/word_buttons.h"

struct SearchEngine;
class CSearchField;
class BrandConfiguration;
struct MainMenu;
struct Options;
class UserOptions;
class EngineCatalogue;
class BandPopupState;
class PopupLists;
class CSearchBarIPC;
struct PopupBlockerContext;
class CPopupBlockerAlerts;
struct MyContentSide;

// Identifiers of the fixed buttons.
inline constexpr int kEngineButtonId = 501;
// The Go button is the command that Enter in a search field posts.
inline constexpr int kGoButtonId = kSearchGoCommand;
inline constexpr int kHighlightButtonId = 507;
inline constexpr int kLogoButtonId = 510;
inline constexpr int kEmailPageButtonId = 513;
inline constexpr int kPopupBlockerButtonId = 514;

inline constexpr int kFirstMenuItemId = 12000;
inline constexpr int kLastSearchFieldId = 13099;
// Content buttons from the first identifier the brand configuration gives them.
inline constexpr int kFirstContentId = static_cast<int>(kFirstContentButtonId);
inline constexpr int kLastContentId = 14100;
inline constexpr int kFirstTickerMenuId = 15000;

// The toolbar window's own messages. Worker threads and other windows post them; the notice
// channel carries their numbers as notice codes to every toolbar window of the user.
inline constexpr platform::ui::MessageId WM_UPDATE_AVAILABLE = 0x8000;
inline constexpr platform::ui::MessageId WM_APPLY_CONTENT_SETTINGS = 0x8002;
inline constexpr platform::ui::MessageId WM_CONTENT_DOWNLOADED = 0x8004;
inline constexpr platform::ui::MessageId WM_BROADCAST_NOTICE = 0x8006;
inline constexpr platform::ui::MessageId WM_TICKER_TOGGLED = 0x8007;
inline constexpr platform::ui::MessageId WM_TICKER_FEED_SELECTED = 0x8008;
inline constexpr platform::ui::MessageId WM_POPUP_BLOCKER_NOTICE = 0x8009;
inline constexpr platform::ui::MessageId WM_REFRESH_CONTENT = 0x800A;
// Posted by the band once its browser has shown a page: the held content controls come
// kContentControlsSettle later.
inline constexpr platform::ui::MessageId WM_RELEASE_CONTENT_CONTROLS = 0x800C;
// The download worker has rebuilt the My Content page with the feeds it fetched: a window showing
// the page shows it again.
inline constexpr platform::ui::MessageId WM_MY_CONTENT_REBUILT = 0x800E;

inline constexpr std::uintptr_t kExpiredFeedsTimerId = 0x8001;
inline constexpr std::uintptr_t kCycleFeedsTimerId = 0x800B;
inline constexpr std::uintptr_t kContentControlsHoldTimerId = 0x800D;
// The longest a window holds its content controls back when its browser shows no page, and
// how long after the first page they come: time for the engine to paint that page first.
inline constexpr std::chrono::milliseconds kContentControlsHoldLimit{3000};
inline constexpr std::chrono::milliseconds kContentControlsSettle{250};

// What the toolbar window asks of the band that created it. The band outlives its toolbar
// window; every call comes on the window's thread.
class CSearchBarHost {
 public:
  virtual ~CSearchBarHost() = default;
  // Opens `url` in the band's browser (or a new browser window); the band fills in the toolbar
  // placeholders (id, zip code, zodiac sign). Does nothing while there is no browser.
  virtual void NavigateBrowser(const std::string& url, bool new_window) = 0;
  // The toolbar's buttons changed width: the host should ask for the band's size again.
  virtual void NotifyBandInfoChanged() = 0;
  // A search field window gained the focus (its handle) or lost it (kNone).
  virtual void FieldFocusChanged(platform::ui::WindowHandle field) = 0;
  // The band's browser, or null while it has none.
  virtual platform::com::ComPtr<platform::browser::WebBrowser> Browser() = 0;
  // The band's popup blocker state (current site, frame sinks); null while it has none, and then
  // the blocker's commands treat the page as allowed.
  virtual BandPopupState* PopupState() { return nullptr; }
  // Tells the brand's server that something happened (the band's log ping); blocks until the
  // server answered or gave up. By default nothing is sent: the band sends, a test host need not.
  virtual void SendLogPing(const std::string& url) { (void)url; }
};

// The push button that lies over the Go placeholder. It is created disabled (the fields enable
// it when the required ones have values); a click reaches the toolbar as command 503. The window
// belongs to the toolbar window and goes with it.
class CGoButton {
 public:
  // Null when the window cannot be made.
  static std::unique_ptr<CGoButton> Create(platform::ui::Window& toolbar);
  platform::ui::WindowHandle handle() const { return handle_; }
  platform::ui::Button* button() const;  // null once the window is gone

 private:
  explicit CGoButton(platform::ui::WindowHandle handle) : handle_(handle) {}
  platform::ui::WindowHandle handle_ = platform::ui::WindowHandle::kNone;
};

// The visible toolbar of one browser window: the fixed buttons, the brand's content buttons,
// the engine, logo and popup blocker menus, tooltips, status texts and the routing of every
// command. The band owns the object and creates the window with Create(); the window is
// destroyed with its parent (the band's reflector window) or by the destructor, whichever comes
// first. Everything runs on the GUI thread.
//
// The window is also the field interface of its search fields: they lie over its placeholders,
// and their value changes bring the Go button, the word buttons and the highlight button up to
// date (RefreshSearchState).
//
// The toolbar control's presses, drop-downs and tooltip requests, and the choices of the menus it
// shows, are addressed to the toolbar window itself, so the reflector needs to forward only what
// it receives from its own parent (size, move, the 0x8000 messages).
//
// Each part of the window (fields, word buttons, popup blocker, settings, updates, browser
// settings, content pages, ticker, My Content, channel) lives in a source file of its own; the
// protected members below are their entry points.
class CSearchBar : public platform::ui::WindowHandler, public CFieldToolbar {
 public:
  // `brand` and `options` are read at creation and on every WM_APPLY_CONTENT_SETTINGS; null
  // takes the process-wide ones (ProcessBrandConfiguration, ProcessOptions); `engines` and
  // `popup_lists` likewise (ProcessEngineCatalogue, loaded by the band before it creates the
  // window; ProcessPopupLists). All outlive the object.
  explicit CSearchBar(CSearchBarHost& host, BrandConfiguration* brand = nullptr,
                      UserOptions* options = nullptr, const EngineCatalogue* engines = nullptr,
                      PopupLists* popup_lists = nullptr);
  ~CSearchBar() override;
  CSearchBar(const CSearchBar&) = delete;
  CSearchBar& operator=(const CSearchBar&) = delete;

  // Creates the toolbar window as a child of `parent` over its client area and runs the
  // creation steps. False (and no window) when a menu, image list 0 or a built-in image cannot
  // be made. Call once.
  bool Create(platform::ui::Window& parent);

  platform::ui::Toolbar* toolbar() const;  // null before Create and after the window is gone
  platform::ui::WindowHandle handle() const { return handle_; }

  // Sets or clears the shown text on every button from position 1 except separators and word
  // buttons (the ticker button keeps its text while TickerAsButtonOnly is false), then lays out.
  void ApplyButtonText(bool show);
  // Moves the search fields, the Go button and the content controls onto their placeholders and
  // tells the band that its size changed.
  void LayoutChildWindows() override;
  // Appends `items` to `menu`. Address items get identifiers from 12000, once per process: the
  // same item has the same identifier in every window and every rebuild.
  void BuildMenu(const std::vector<MenuItem>& items, platform::ui::Menu& menu);
  // Shows `menu` under button `command` (upward when it would leave the screen) and runs it with
  // the toolbar window as owner; a choice comes back as a posted command.
  void ShowButtonMenu(int command, const platform::ui::Menu& menu);
  // Moves the focus from the focused field to the next that takes it, else to the Go button.
  void FocusNextField() override;
  // Appends the icon file, else the bitmap file with its mask (names relative to the user data
  // folder) to `list`; answers the new index, or -1 when nothing loaded.
  int AddButtonImage(platform::ui::ImageList& list, const std::string& icon,
                     const std::string& bitmap, const std::string& mask) const;
  // The caption that makes a button about `width` pixels wide: `text` cut to fit at 7 pixels a
  // character (UTF-8 characters, never a part of one), then one space for every 3 pixels left
  // over. Widths are taken as 0 to kWidestLabel.
  static std::string PaddedLabel(std::string_view text, int width);
  static constexpr int kWidestLabel = 4096;
  // The size of the toolbar's and the engine menu's pictures.
  static constexpr platform::ui::Size kSmallImage{16, 16};
  // A brand's `size` as a PaddedLabel width, without wrapping past the largest int.
  static int LabelWidth(std::uint32_t size) {
    return static_cast<int>(std::min<std::uint32_t>(size, kWidestLabel));
  }
  // The reaction to WM_APPLY_CONTENT_SETTINGS: reloads the options and brings buttons up to date.
  void ApplySettings();
  // Routes a command; `drop_down` is set when a content button's arrow asked for its menu.
  void DispatchCommand(int command, int code, bool drop_down = false);

  // Each content control is a web page of its own, which the browser loads beside its own first
  // page and on the same GUI thread. The band holds them back (call before Create) until its
  // browser has shown a page: meanwhile a browser-style button keeps its width and shows no
  // page, and hosting decisions wait. Releasing makes the controls the options call for and shows
  // their pages; a window still holding them kContentControlsHoldLimit after its creation
  // releases them by itself. Release does nothing when nothing is held. ReleaseContentControlsSoon
  // (what WM_RELEASE_CONTENT_CONTROLS does) releases them kContentControlsSettle from its first
  // call; later calls change nothing.
  void HoldContentControls();
  void ReleaseContentControls();
  void ReleaseContentControlsSoon();
  bool content_controls_held() const;

  // The band's page check after DownloadComplete and DocumentComplete: re-highlights the new
  // page when the highlight button is down, and gives the My Content page its command wrapper
  // (AttachMyContentPage).
  void PageCheck();

  // The engine that the engine menu has checked, or null when there are no engines.
  const SearchEngine* CurrentEngine() const;
  int current_engine_id() const { return current_engine_id_; }
  // The current engine's primary text field, or null.
  CSearchField* PrimaryField() const;
  const std::vector<CSearchField*>& fields() const { return field_pointers_; }
  int last_word_button_id() const { return last_word_button_id_; }

  const platform::ui::Menu* engine_menu() const { return engine_menu_.get(); }
  const platform::ui::Menu* logo_menu() const { return logo_menu_.get(); }
  const platform::ui::Menu* popup_blocker_menu() const { return popup_menu_.get(); }
  CGoButton* go_button() const { return go_button_.get(); }
  // The address item a menu identifier stands for in this window, or null.
  const MenuItem* MenuItemById(int command) const;
  // The notice channel, or null when it could not be opened (the settings sheet is given it).
  CSearchBarIPC* channel() const { return channel_.get(); }

  std::optional<platform::ui::MessageResult> HandleMessage(
      platform::ui::Window& window, const platform::ui::Message& message) override;

  // Enables Go exactly when the required fields have values, and shows the primary field's words
  // on the word buttons and the highlight button. Public because the band's smart matching sets
  // field values behind the fields' backs and must bring the toolbar up to date afterwards.
  void RefreshSearchState();

  // --- CFieldToolbar, for the search fields on this window. ---
  platform::ui::Toolbar* FieldBar() const override { return toolbar(); }
  int FirstFieldPosition() const override;
  void FieldFocusChanged(platform::ui::WindowHandle field) override;
  void FieldSetChanged() override { SyncFieldPointers(); }
  void FieldValueChanged() override { RefreshSearchState(); }
  platform::ui::ButtonImage MagnifierImage() const override;
  platform::ui::Button* GoButton() const override;
  bool ShowsWordButtons() const override;
  bool ShowsHighlightButton() const override;
  // Keeps the run of word buttons (11000 up) right after the highlight button: the words' buttons
  // are relabelled, added at the end or deleted from it.
  void ApplyWordButtons(const WordButtonPlan& plan) override;
  std::string FillToolbarPlaceholders(std::string_view text) const override;

 protected:
  // --- The window's parts, in the source files search_bar_<part>.cpp. ---
  // The virtual ones are the test seams: RecordingSearchBar (search_bar_fixture.h) overrides them
  // to record that a command arrived instead of opening a dialog, a page or a process.
  // Search fields: replace the fields with those of `engine` (carrying the query over, Go button
  // width and caption), and move them onto their placeholders.
  virtual void RebuildFields(const SearchEngine* engine);
  void RepositionFields();
  // Word buttons: the highlight toggle (507, with the command's code), the find-next of a word in
  // the band's page, and a word button's tooltip.
  virtual void ToggleHighlight(int code);
  virtual void FindNextInPage(const std::string& word);
  std::string WordButtonTooltip(int command) const;
  // Popup blocker: bringing the button and its menu up to date; reloading the count and the site
  // lists. The blocker's commands (514, 32763, 32764, 32765), its notice and its tooltip run
  // through the blocker's window side (popup/ui/popup_blocker_commands.h) with PopupContext.
  void UpdatePopupBlockerButton();
  void ReloadPopupLists();
  // Settings sheet and about box: opens the sheet on `page`, owned by the toolbar window, and
  // answers whether the user asked for the feed information page on closing it; shows the About
  // box.
  virtual bool ShowSettingsSheet(int page);
  virtual void ShowAboutBox();
  // Uninstalling, the manual update check and the search history.
  // The Uninstall command: confirmation, the uninstaller, the restart offer.
  virtual void Uninstall();
  virtual void CheckForUpdates();
  // Forgets every field's history and last value, in the store and in the fields.
  virtual void ClearSearchHistory();
  // Browser integration: home page, address-bar search, search pane.
  virtual void SetHomePage();
  virtual void SetAutoSearch();
  virtual void SetSearchBar();
  // Feeds and the ticker: scrolling on/off, the add-content dialog, the My Content page, a
  // choice in the ticker's feed menu (identifiers from 15000; true when it was one), filling
  // that menu afresh with the selected feed checked, the ticker's steps of ApplySettings, the two
  // timers' work, and the notices from other windows.
  virtual void ToggleTickerEnabled();
  virtual void AddHeadlines();
  virtual void ShowMyContent(bool rebuild);
  virtual bool TickerMenuCommand(int command);
  void BuildTickerMenu(platform::ui::Menu& menu);
  void ApplyTickerSettings();
  virtual void CheckExpiredFeeds();
  virtual void CycleFeedsStep();
  void OnTickerToggled();
  void OnTickerFeedSelected();
  // Content pages: hosting a browser-style button's control over its separator, removing the
  // controls, laying them out, refreshing button contents, fresh downloads, the My Content
  // wrapper of the page shown.
  void HostContentControl(const ContentButton& button, bool has_drop_down);
  void DestroyContentControls();
  void PlaceContentControls();
  void RefreshContentButtons();
  void OnContentDownloaded(platform::ui::WParam wparam, platform::ui::LParam lparam);
  void OnRefreshContent();
  void AttachMyContentPage();
  // The My Content page, shown again without rebuilding when it is showing.
  void ReshowMyContent();
  // Updates: an update offer arrived from the update check.
  void OnUpdateAvailable(platform::ui::WParam wparam, platform::ui::LParam lparam);
  // Cross-window channel: open it for this window, stop it, and send notice `code` to every
  // toolbar window of the user. Without a channel a notice reaches this window only.
  void OpenChannel();
  void StopChannel();
  void BroadcastNotice(platform::ui::WParam code);

  const BrandConfiguration& brand() const { return *brand_; }
  UserOptions& options() const { return *options_; }
  CSearchBarHost& host() const { return host_; }
  // The fields' owner list, for the fields' work to fill.
  std::vector<std::unique_ptr<CSearchField>>& owned_fields() { return fields_; }
  void SyncFieldPointers();
  void set_last_word_button_id(int id) { last_word_button_id_ = id; }
  // Minutes since the last feed cycle: zero at creation, counted by the feed cycling work.
  std::uint32_t& cycle_counter() { return cycle_counter_; }

 private:
  class HostSubclass;
  class PopupSide;
  class ContentSide;  // content controls and the ticker (search_bar_content_side.h)
  ContentSide& content_side();
  PopupBlockerContext PopupContext();
  bool OnCreate(platform::ui::Toolbar& bar);
  void ApplyLoadedSettings();  // ApplySettings with the options as they are
  bool CreateMenus();
  bool CreateImageLists(platform::ui::Toolbar& bar,
                        std::vector<platform::ui::ToolbarButton>& fixed);
  void AddContentButtons(platform::ui::Toolbar& bar, const Options& options);
  void OnDestroy();
  platform::ui::MessageResult OnNotify(const platform::ui::Message& message);
  std::optional<platform::ui::MessageResult> OnAppMessage(const platform::ui::Message& message);
  void OnDropDown(int command);
  CSearchField* FieldByCommand(int command) const;
  std::string TooltipText(int command);
  void OnMenuSelect(int command);
  bool DispatchNamedCommand(int command, int code);
  void DispatchByRange(int command, int code, bool drop_down);
  void RunSearchCommand();
  void OpenAddress(const std::string& url);
  void EmailPage();
  void NavigateToFeature(std::string_view feature);
  void SettingsCommand(int page);
  void BuildEngineMenu();
  bool SelectEngine(int command, int code);
  void SetEngineImage(const SearchEngine* engine);
  const ContentButton* ContentButtonAt(int command) const;
  const ContentButton* ContentButtonByCommand(int command) const;
  bool IsTickerButton(int command) const;

  CSearchBarHost& host_;
  BrandConfiguration* brand_ = nullptr;
  UserOptions* options_ = nullptr;
  const EngineCatalogue* engines_ = nullptr;
  platform::ui::WindowHandle handle_ = platform::ui::WindowHandle::kNone;
  std::shared_ptr<const MainMenu> main_menu_;
  std::unique_ptr<platform::ui::Menu> engine_menu_;
  std::unique_ptr<platform::ui::Menu> logo_menu_;
  std::unique_ptr<platform::ui::Menu> popup_menu_;
  std::unique_ptr<CGoButton> go_button_;
  std::unique_ptr<HostSubclass> host_subclass_;
  std::shared_ptr<platform::ui::ImageList> images_[4];
  std::map<int, const SearchEngine*> engines_by_id_;
  std::map<int, const MenuItem*> menu_items_by_id_;
  int current_engine_id_ = 0;
  int last_word_button_id_ = kFirstWordButtonId - 1;
  int engine_check_first_ = 0;
  int engine_check_last_ = 0;
  std::vector<std::unique_ptr<CSearchField>> fields_;
  std::vector<CSearchField*> field_pointers_;
  std::uint32_t cycle_counter_ = 0;
  PopupLists* popup_lists_ = nullptr;
  std::unique_ptr<PopupSide> popup_side_;
  // What the user sees of a popup this window's band blocked; registered with the band's state.
  std::unique_ptr<CPopupBlockerAlerts> popup_alerts_;
  std::unique_ptr<CSearchBarIPC> channel_;
  std::unique_ptr<MyContentSide, void (*)(MyContentSide*)> my_content_{nullptr, nullptr};
  std::unique_ptr<ContentSide> content_side_;
  // The words this window's page was last painted with, so that removing finds them again.
  PageHighlight highlight_;
};
