#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/com/com_ptr.h"
#include "platform/com/module_lock_count.h"
#include "platform/com/object.h"
#include "platform/office/add_in.h"
#include "platform/office/command_bars.h"

// The add-in's class identifier and that of its type library, fixed for every build.
inline constexpr platform::com::Guid kConnectClsid =
    platform::com::MakeGuid("2E6A9C1D-5B4F-4C8E-9A17-3D0F6B82C4E5");
inline constexpr platform::com::Guid kConnectTypeLib =
    platform::com::MakeGuid("8F3B6D20-71A4-4E59-B2C6-9E0D14A7F3B8");

// AddSearchButton's answer when the bar already shows the button.
inline constexpr platform::com::HRESULT kButtonAlreadyPresent = 5010;
// OnConnection's answer when the host offers no command bars or the click cannot be connected.
inline constexpr platform::com::HRESULT kConnectionUnavailable = 50;

// The add-in's own interface: the add-in calls of the host, then the button operations.
class IConnect : public platform::office::AddIn {
 public:
  using Parent = platform::office::AddIn;
  static constexpr platform::com::Guid kIid =
      platform::com::MakeGuid("5C0E2B7A-94D1-4F36-8B5E-A2C7D9103F64");

  // S_OK when the browser's right-click search entry of the toolbar exists (the add-in is on),
  // E_FAIL otherwise.
  virtual platform::com::HRESULT IsBrowserEntryPresent() = 0;
  // Puts the search button at the end of bar `bar_name`: S_OK, kButtonAlreadyPresent, or the
  // failure of the host.
  virtual platform::com::HRESULT AddSearchButton(std::string_view bar_name) = 0;
  // Deletes the bar's search button: S_OK also when it had none, or the failure of the host.
  virtual platform::com::HRESULT RemoveSearchButton(std::string_view bar_name) = 0;
  // RemoveSearchButton, then AddSearchButton only when that succeeded; the last step's answer.
  virtual platform::com::HRESULT ReplaceSearchButton(std::string_view bar_name) = 0;
};

// Opens a search address; the default starts the platform browser with it as its one argument.
using SearchOpener = std::function<void(const std::string& address)>;
void OpenInBrowser(const std::string& address);

class CConnectClickSink;

// The add-in: while the toolbar's browser right-click entry exists, it puts a button captioned
// "<brand> Glimmet" (tagged "Nexaro::<brand> Glimmet") on each context-menu bar of the host;
// choosing it searches the web for the selected text through the brand's search address.
// Connecting again replaces the buttons; disconnecting (or connecting while the entry is gone)
// removes them. Failures of the host are silent: a bar the host lacks is skipped, a selection
// that cannot be read means no search.
//
// Threads: the host's GUI thread only (apartment model).
class CConnect : public platform::com::Object<IConnect> {
 public:
  explicit CConnect(platform::com::ModuleLockCount& module, SearchOpener opener = OpenInBrowser);
  ~CConnect() override;

  platform::com::HRESULT OnConnection(platform::com::Unknown* application,
                                      platform::office::ConnectMode mode,
                                      platform::com::Unknown* add_in_instance) override;
  platform::com::HRESULT OnDisconnection(platform::office::DisconnectMode mode) override;
  platform::com::HRESULT OnAddInsUpdate() override { return platform::com::E_NOTIMPL; }
  platform::com::HRESULT OnStartupComplete() override { return platform::com::E_NOTIMPL; }
  platform::com::HRESULT OnBeginShutdown() override { return platform::com::E_NOTIMPL; }

  platform::com::HRESULT IsBrowserEntryPresent() override;
  platform::com::HRESULT AddSearchButton(std::string_view bar_name) override;
  platform::com::HRESULT RemoveSearchButton(std::string_view bar_name) override;
  platform::com::HRESULT ReplaceSearchButton(std::string_view bar_name) override;

  // The click of any of the add-in's buttons: reads the selection of the active document of
  // the button's application and opens its search.
  void SearchSelection(platform::office::CommandBarControl* control);

 private:
  void RemoveAllButtons();
  void DisconnectClickSink();
  void ReleaseHost();

  SearchOpener opener_;
  platform::com::ComPtr<platform::com::Unknown> application_;
  platform::com::ComPtr<platform::com::Unknown> add_in_instance_;
  platform::com::ComPtr<platform::office::CommandBars> command_bars_;
  platform::com::ComPtr<platform::office::CommandBarControl> last_button_;
  platform::com::ComPtr<CConnectClickSink> click_sink_;
  // The button the sink is connected to, and the connection's cookie.
  platform::com::ComPtr<platform::office::CommandBarButton> sink_button_;
  std::uint32_t sink_cookie_ = 0;
};

// The button's caption and tag for the brand.
std::string SearchButtonCaption();
std::string SearchButtonTag();
// The key of the browser's right-click entry under HKEY_CURRENT_USER.
std::string BrowserEntryKeyPath();
