#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/browser/band/command_target.h"
#include "platform/browser/band/input_object.h"
#include "platform/browser/band/object_with_site.h"
#include "platform/browser/band/ole_window.h"
#include "platform/browser/band/persist_stream.h"
#include "platform/browser/html_document.h"
#include "platform/browser/web_browser.h"
#include "platform/browser/web_browser_events.h"
#include "platform/com/com_ptr.h"
#include "platform/com/module_lock_count.h"
#include "platform/com/object.h"
#include "platform/ui/drop_target.h"
#include "platform/ui/window.h"
#include "popup/band_popup_state.h"
#include "toolbar/search_bar.h"

class CReflectorWnd;
class CSearchField;

// The band object: one per browser window that shows the toolbar. It refreshes the process-wide
// state when constructed, attaches to the window when the host hands it its site, owns the
// toolbar window (CSearchBar, under a hidden reflector window), answers the host's questions on
// size, focus and keys, takes text dropped on the toolbar, and fans the browser's events out to
// the parts that react to them.
//
// Identity: the WebBrowserEvents interface, which is also the sink the band connects to its
// browser. While that connection stands the browser holds a reference to the band; OnQuit (or
// the browser's destruction) drops it.
//
// Threads: everything runs on the GUI thread of the browser window (host calls, browser events,
// toolbar calls). Results are the system's result codes at the host-facing interfaces.
class CIEToolbar
    : public platform::com::Object<
          platform::browser::WebBrowserEvents, platform::browser::band::InputObject,
          platform::browser::band::DeskBand, platform::browser::band::ObjectWithSite,
          platform::browser::band::PersistStream, platform::browser::band::CommandTarget>,
      public CSearchBarHost,
      public platform::ui::DropTarget {
 public:
  // What the band leaves to the module that serves it (OstrinBandHooks, ostrin/band_hooks.cpp):
  // first-run setup, the update check, the download worker and feed discovery, so that the
  // band's own tests run it without them. Each unset hook does nothing.
  struct Hooks {
    // The first-run branch while setup is pending, given the site being attached and what the
    // site itself answered as a browser (may be null). It answers what SetSite answers when it
    // ends the attach (E_INVALIDARG: no browser window), or nothing to go on attaching. Unset:
    // the attach goes on as if setup were done.
    std::function<std::optional<platform::com::HRESULT>(CIEToolbar&, platform::com::Unknown& site,
                                                        platform::browser::WebBrowser* browser)>
        first_run;
    // The update-check and download-worker threads of a new toolbar window.
    std::function<void(platform::ui::WindowHandle toolbar)> start_update_check;
    std::function<void(platform::ui::WindowHandle toolbar)> start_download_worker;
    // Feed discovery on a completed top-level page.
    std::function<void(CIEToolbar&, platform::browser::HtmlDocument&)> offer_page_feed;
    // Where the band finds the current engine's primary text field (focus on activation, dropped
    // text). Unset: the toolbar window's own (CSearchBar::PrimaryField).
    std::function<CSearchField*()> primary_field;
    // The folder of the install log the completion visit writes. Empty: the module's folder.
    std::string install_log_folder;
  };

  // Runs the process-wide start-up (LoadSharedState). `module` counts the band as alive.
  explicit CIEToolbar(platform::com::ModuleLockCount& module);
  CIEToolbar(platform::com::ModuleLockCount& module, Hooks hooks);
  ~CIEToolbar() override;

  // --- WebBrowserEvents: the fan-out of the browser's events. ---
  void DownloadComplete() override;
  void BeforeNavigate2(platform::browser::WebBrowser* frame, std::string_view url,
                       bool* cancel) override;
  void NewWindow2(const platform::browser::NewWindowInfo& info, bool* cancel) override;
  void NavigateComplete2(platform::browser::WebBrowser* frame, std::string_view url) override;
  void OnQuit() override;
  void DocumentComplete(platform::browser::WebBrowser* frame, std::string_view url) override;

  // --- InputObject. ---
  // Activation puts the focus into the current engine's primary field unless a field has it.
  platform::com::HRESULT UIActivateIO(
      bool activate, const platform::browser::band::InputMessage* message) override;
  platform::com::HRESULT HasFocusIO() override;
  // Hands the key to the focused field (as kForwardMessage); S_OK when the field used it.
  platform::com::HRESULT TranslateAcceleratorIO(
      const platform::browser::band::InputMessage& message) override;

  // --- DeskBand (OleWindow, DockingWindow). ---
  // The toolbar window's handle (a window-system handle).
  platform::com::HRESULT GetWindow(platform::browser::WindowHandle* window) override;
  platform::com::HRESULT ContextSensitiveHelp(bool enter) override;
  platform::com::HRESULT ShowDW(bool show) override;
  // Hides the toolbar window; it is not destroyed.
  platform::com::HRESULT CloseDW(std::uint32_t reserved) override;
  platform::com::HRESULT ResizeBorderDW() override;
  // Minimum 200 x 22, maximum 0 x 22, actual = right edge of the last button with a rectangle,
  // chevron always; the break flag once after setup, left as the host passed it at the second
  // mode-flags query of the process, cleared from the third on.
  platform::com::HRESULT GetBandInfo(std::uint32_t band_id,
                                     platform::browser::band::BandViewMode mode,
                                     platform::browser::band::BandInfo* info) override;

  // --- ObjectWithSite. ---
  // A site attaches the band (see AttachToSite in ie_toolbar_site.cpp); null detaches it.
  platform::com::HRESULT SetSite(platform::com::Unknown* site) override;
  // The input site as `iid`; E_FAIL without one.
  platform::com::HRESULT GetSite(const platform::com::Guid& iid, void** out) override;

  // --- PersistStream: the band keeps nothing through its host. ---
  platform::com::HRESULT GetClassID(platform::com::Guid* clsid) override;
  platform::com::HRESULT IsDirty() override;
  platform::com::HRESULT Load(std::string_view data) override;
  platform::com::HRESULT Save(std::string* data, bool clear_dirty) override;
  platform::com::HRESULT GetSizeMax(std::uint64_t* size) override;

  // --- CommandTarget: command 40 of any group answers true; everything else fails. ---
  platform::com::HRESULT QueryStatus(
      const platform::com::Guid* group,
      std::span<platform::browser::band::CommandStatus> commands) override;
  platform::com::HRESULT Exec(const platform::com::Guid* group, std::uint32_t command_id,
                              std::uint32_t options, const platform::browser::band::CommandArg* in,
                              platform::browser::band::CommandArg* out) override;

  // --- DropTarget: text dropped on the toolbar is searched for in the primary field. ---
  platform::ui::DropEffect DragEnter(const std::optional<std::string>& text,
                                     platform::ui::Point point) override;
  platform::ui::DropEffect DragOver(platform::ui::Point point) override;
  void DragLeave() override;
  platform::ui::DropEffect Drop(platform::ui::Point point) override;

  // --- CSearchBarHost: services for the toolbar window. ---
  // Finds the browser afresh through the input site, fills the toolbar placeholders and
  // navigates; a new window counts as the user's own, so the popup blocker lets it through.
  void NavigateBrowser(const std::string& url, bool new_window) override;
  // Asks the host (the site's command target) to query GetBandInfo again.
  void NotifyBandInfoChanged() override;
  void FieldFocusChanged(platform::ui::WindowHandle field) override;
  platform::com::ComPtr<platform::browser::WebBrowser> Browser() override { return browser_; }
  // The popup blocker's state of this window, which the toolbar's blocker button shows.
  BandPopupState* PopupState() override { return &popup_; }

  // The log ping (see SendLogPing in log_ping.h).
  void SendLogPing(const std::string& url) override;

  // The band's state as the other parts and the tests see it.
  CSearchBar* search_bar() const { return search_bar_.get(); }
  BandPopupState& popup_state() { return popup_; }
  std::uint32_t band_id() const { return band_id_; }
  const std::string& dropped_text() const { return dropped_text_; }
  platform::ui::WindowHandle focused_field_window() const { return focused_field_; }
  platform::ui::WindowHandle parent_window() const { return parent_window_; }
  bool has_input_site() const { return static_cast<bool>(input_site_); }
  bool has_site_command_target() const { return static_cast<bool>(site_commands_); }
  bool connected_to_browser() const { return event_cookie_ != 0; }
  platform::com::ComPtr<platform::browser::HtmlDocument> top_document() const {
    return top_document_;
  }

 private:
  platform::com::HRESULT AttachToSite(platform::com::Unknown* site);
  platform::com::HRESULT DetachFromSite();
  void ReleaseSite();
  void CompletionVisit(platform::browser::WebBrowser& browser);
  bool CreateToolbarWindow();
  platform::com::HRESULT FindBrowserThroughSite();
  void ConnectBrowserEvents();
  void DisconnectBrowserEvents();
  void NavigateBlankAndWait();
  void TakeTopDocument();
  void ApplyBreakRule(platform::browser::band::BandInfo& info);
  int ActualWidth() const;
  int BandHeight() const;
  CSearchField* PrimaryField() const;

  Hooks hooks_;
  std::unique_ptr<CSearchBar> search_bar_;
  // Hidden owner of the toolbar window: hands the toolbar's notifications to CSearchBar.
  platform::ui::WindowHandle reflector_ = platform::ui::WindowHandle::kNone;
  std::unique_ptr<CReflectorWnd> reflector_handler_;
  std::uint32_t band_id_ = 0;
  platform::ui::WindowHandle parent_window_ = platform::ui::WindowHandle::kNone;
  std::string dropped_text_;
  platform::ui::WindowHandle focused_field_ = platform::ui::WindowHandle::kNone;
  platform::browser::WebBrowser* top_frame_ = nullptr;  // compared only, never called
  platform::com::ComPtr<platform::browser::band::InputObjectSite> input_site_;
  platform::com::ComPtr<platform::browser::WebBrowser> browser_;
  platform::com::ComPtr<platform::browser::band::CommandTarget> site_commands_;
  platform::com::ComPtr<platform::browser::HtmlDocument> top_document_;
  platform::com::ComPtr<platform::browser::HtmlWindow> top_window_;
  BandPopupState popup_;
  std::uint32_t event_cookie_ = 0;
  bool drop_target_registered_ = false;
};

// The command the host sends to ask whether the band takes part in its command routing.
inline constexpr std::uint32_t kBandCommandQuery = 40;
