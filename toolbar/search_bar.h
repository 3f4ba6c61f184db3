#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/menu_item.h"
#include "platform/browser/web_browser.h"
#include "platform/com/com_ptr.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/menu.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/window.h"

struct ContentButton;
struct SearchEngine;
class CSearchField;
class BrandConfiguration;
struct MainMenu;
struct Options;

// Identifiers of the fixed buttons.
inline constexpr int kEngineButtonId = 501;
inline constexpr int kGoButtonId = 503;
inline constexpr int kHighlightButtonId = 507;
inline constexpr int kLogoButtonId = 510;
inline constexpr int kEmailPageButtonId = 513;
inline constexpr int kPopupBlockerButtonId = 514;

inline constexpr int kFirstWordButtonId = 11000;
inline constexpr int kFirstMenuItemId = 12000;
inline constexpr int kLastSearchFieldId = 13099;
inline constexpr int kFirstContentId = 14000;
inline constexpr int kLastContentId = 14100;
inline constexpr int kFirstTickerMenuId = 15000;

// The toolbar window's own messages (the first parameters and answers are described where
// they are handled).
inline constexpr platform::ui::MessageId kMsgUpdateAvailable = 0x8000;
inline constexpr platform::ui::MessageId kMsgApplyContentSettings = 0x8002;
inline constexpr platform::ui::MessageId kMsgContentDownloaded = 0x8004;
inline constexpr platform::ui::MessageId kMsgBroadcastNotice = 0x8006;
inline constexpr platform::ui::MessageId kMsgTickerToggled = 0x8007;
inline constexpr platform::ui::MessageId kMsgTickerFeedSelected = 0x8008;
inline constexpr platform::ui::MessageId kMsgPopupBlockerNotice = 0x8009;
inline constexpr platform::ui::MessageId kMsgRefreshContent = 0x800A;

inline constexpr std::uintptr_t kExpiredFeedsTimerId = 0x8001;
inline constexpr std::uintptr_t kCycleFeedsTimerId = 0x800B;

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
};

// The push button that lies over the Go placeholder: a click posts command 503 to the toolbar.
class CGoButton : public platform::ui::WindowHandler {
 public:
  // Creates the button, disabled, as a child of `toolbar`. Null when the window cannot be made.
  static std::unique_ptr<CGoButton> Create(platform::ui::Window& toolbar);
  ~CGoButton() override;
  platform::ui::WindowHandle handle() const { return handle_; }
  std::optional<platform::ui::MessageResult> HandleMessage(
      platform::ui::Window& window, const platform::ui::Message& message) override;

 private:
  CGoButton() = default;
  platform::ui::WindowHandle handle_ = platform::ui::WindowHandle::kNone;
  platform::ui::WindowHandle toolbar_ = platform::ui::WindowHandle::kNone;
};

// The visible toolbar of one browser window: the fixed buttons, the brand's content buttons,
// the engine, logo and popup blocker menus, tooltips, status texts and the routing of every
// command. The band owns the object and creates the window with Create(); the window is
// destroyed with its parent (the band's reflector window) or by the destructor, whichever comes
// first. Everything runs on the GUI thread.
//
// Work of later issues reaches this class through the protected hooks below: each says who fills
// it, and until then it does nothing (it never pretends to have done the work).
class CSearchBar : public platform::ui::WindowHandler {
 public:
  // `brand` and `options` are read at creation and on every kMsgApplyContentSettings; null
  // takes the process-wide ones (ProcessBrandConfiguration, ProcessOptions). Both outlive the
  // object.
  explicit CSearchBar(CSearchBarHost& host, const BrandConfiguration* brand = nullptr,
                      Options* options = nullptr);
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
  void LayoutChildWindows();
  // Appends `items` to `menu`. Address items get identifiers from 12000 once per process.
  void BuildMenu(const std::vector<MenuItem>& items, platform::ui::Menu& menu);
  // Shows `menu` under button `command` (upward when it would leave the screen) and runs it with
  // the toolbar window as owner; a choice comes back as a command.
  void ShowButtonMenu(int command, const platform::ui::Menu& menu);
  // Moves the focus from the focused field to the next that takes it, else to the Go button.
  void FocusNextField();
  // Appends the icon file, else the bitmap file with its mask (names relative to the user data
  // folder) to `list`; answers the new index, or -1 when nothing loaded.
  int AddButtonImage(platform::ui::ImageList& list, const std::string& icon,
                     const std::string& bitmap, const std::string& mask) const;
  // The caption that makes a button about `width` pixels wide: `text` cut to fit at 7 pixels a
  // character, then one space for every 3 pixels left over.
  static std::string PaddedLabel(std::string_view text, int width);
  // The reaction to kMsgApplyContentSettings: reloads the options and brings buttons up to date.
  void ApplySettings();
  // Routes a command; `drop_down` is set when a content button's arrow asked for its menu.
  void DispatchCommand(int command, int code, bool drop_down = false);

  // The band's page check after DownloadComplete and DocumentComplete: re-highlights the new
  // page when the highlight button is down (and wraps the My Content page, later work).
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

  std::optional<platform::ui::MessageResult> HandleMessage(
      platform::ui::Window& window, const platform::ui::Message& message) override;

 protected:
  // --- Hooks for the work of later issues. Each does nothing here. ---
  // Search fields (fields' issue): replace the fields with those of `engine`.
  virtual void RebuildFields(const SearchEngine* engine);
  // Search fields: Go enabling, word buttons and the highlight button after a change.
  virtual void RefreshSearchState() {}
  // Search: the Go command (503) runs the search of the current engine.
  virtual void OnRunSearch();
  // Word buttons: highlight toggle (507) and find-next of a word button.
  virtual void OnToggleHighlight(int code) { (void)code; }
  virtual void OnFindWord(int command, const std::string& word) {
    (void)command;
    (void)word;
  }
  // Popup blocker button: site toggle (514), on/off (32764), clear count (32763), and bringing
  // the button and its menu up to date.
  virtual void OnToggleSitePopupBlocking() {}
  virtual void OnTogglePopupBlockingEnabled() {}
  virtual void OnPopupBlockerClearCount() {}
  virtual void UpdatePopupBlockerButton() {}
  virtual void ReloadPopupLists() {}
  // Settings sheet: open it on `page`, owned by the toolbar window.
  virtual void OnShowSettings(int page) { (void)page; }
  virtual void OnAboutBox() {}
  virtual void OnUninstall() {}
  virtual void OnCheckForUpdates() {}
  virtual void OnClearHistory() {}
  // Browser integration: home page, address-bar search, search pane.
  virtual void OnSetHomePage() {}
  virtual void OnSetAutoSearch() {}
  virtual void OnSetSearchBar() {}
  // Feeds and the ticker.
  virtual void OnToggleTickerEnabled() {}
  virtual void OnAddHeadlines() {}
  virtual void OnShowMyContent() {}
  virtual void OnTickerMenuCommand(int command) { (void)command; }
  virtual std::vector<MenuItem> BuildTickerMenu() { return {}; }
  virtual void CheckExpiredFeeds() {}
  virtual void CycleFeedsStep() {}
  virtual void OnTickerToggled(platform::ui::WParam wparam) { (void)wparam; }
  virtual void OnTickerFeedSelected(platform::ui::WParam wparam) { (void)wparam; }
  // Content pages: host or drop a browser-style button's control, lay them out, fresh content.
  virtual void HostContentControl(const ContentButton& button, bool has_drop_down) {
    (void)button;
    (void)has_drop_down;
  }
  virtual void PlaceContentControls() {}
  virtual void RefreshContentButtons() {}
  virtual void OnContentDownloaded(platform::ui::WParam wparam, platform::ui::LParam lparam) {
    (void)wparam;
    (void)lparam;
  }
  virtual void OnRefreshContent() {}
  // Updates: an update offer arrived from the update check.
  virtual void OnUpdateAvailable(platform::ui::WParam wparam, platform::ui::LParam lparam) {
    (void)wparam;
    (void)lparam;
  }
  // Cross-window channel: send notice `code` to every toolbar window of the user.
  virtual void BroadcastNotice(platform::ui::WParam code) { (void)code; }

  const BrandConfiguration& brand() const { return *brand_; }
  Options& options() const { return *options_; }
  CSearchBarHost& host() const { return host_; }

 private:
  struct Impl;
  bool OnCreate();
  void OnDestroy();
  platform::ui::MessageResult OnNotify(const platform::ui::Message& message);
  void OnDropDown(int command);
  std::string TooltipText(int command) const;
  void OnMenuSelect(int command);
  void OpenAddress(const std::string& url);
  void EmailPage();
  void SelectEngine(int command);
  const ContentButton* ContentButtonById(int command) const;
  const ContentButton* ContentButtonByFeature(std::string_view feature) const;

  CSearchBarHost& host_;
  const BrandConfiguration* brand_ = nullptr;
  Options* options_ = nullptr;
  platform::ui::WindowHandle handle_ = platform::ui::WindowHandle::kNone;
  std::shared_ptr<const MainMenu> main_menu_;
  std::unique_ptr<platform::ui::Menu> engine_menu_;
  std::unique_ptr<platform::ui::Menu> logo_menu_;
  std::unique_ptr<platform::ui::Menu> popup_menu_;
  std::unique_ptr<CGoButton> go_button_;
  std::map<int, const SearchEngine*> engines_by_id_;
  std::map<int, const MenuItem*> menu_items_by_id_;
  std::map<int, const platform::ui::Menu*> popup_toggle_items_;
  int current_engine_id_ = 0;
  int last_word_button_id_ = kFirstWordButtonId - 1;
  int engine_check_first_ = 0;
  int engine_check_last_ = 0;
  std::vector<std::unique_ptr<CSearchField>> fields_;
  std::vector<CSearchField*> field_pointers_;
  std::uint32_t cycle_counter_ = 0;
  std::unique_ptr<Impl> impl_;
};
