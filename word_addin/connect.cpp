/*
 * Puts a search button on the host's context menus and, on a click, opens a search for the
 * selected text. OnConnection takes the host's command bars, replaces the button on each bar and
 * connects one click sink to the button on the last; a click runs through the sink to
 * SearchSelection, which reads the selection and calls the opener. If the browser entry is missing
 * from the registry, the add-in connects without buttons and takes old ones off. Buttons are
 * recognised by caption alone. Teardown goes in a fixed order: sink, buttons, host pointers.
 */
#include "word_addin/connect.h"

#include <utility>

#include "platform/office/application.h"
#include "platform/office/document.h"
#include "platform/registry/registry.h"
#include "platform/shell/browser_launch.h"
#include "resources/glimmetword/strings.h"
#include "word_addin/search_text.h"

using platform::com::ComPtr;
using platform::com::E_FAIL;
using platform::com::Failed;
using platform::com::HRESULT;
using platform::com::S_OK;
namespace office = platform::office;

namespace {

// The bars of the host's context menus, in the order the button is put on them; "Text", the
// menu of plain text, comes last so that its button is the one the click sink connects to.
constexpr std::string_view kInsertionBars[] = {"Table Text",
                                               "Whole Table",
                                               "Tables and Borders",
                                               "Tables",
                                               "Table Cells",
                                               "Table Headings",
                                               "Table Lists",
                                               "Linked Table",
                                               "Lists",
                                               "Footnotes",
                                               "Endnotes",
                                               "Comment",
                                               "Fields",
                                               "Spelling",
                                               "Grammar",
                                               "Grammar (2)",
                                               "Hyperlink Context Menu",
                                               "Text"};
// The bars the button is taken off again. "Spelling" is walked twice: it is harmless, and a
// second button left there by an earlier run goes too.
constexpr std::string_view kRemovalBars[] = {"Text",
                                             "Spelling",
                                             "Grammar",
                                             "Grammar (2)",
                                             "Hyperlink Context Menu",
                                             "Spelling",
                                             "Table Text",
                                             "Whole Table",
                                             "Tables and Borders",
                                             "Tables",
                                             "Table Cells",
                                             "Table Headings",
                                             "Table Lists",
                                             "Linked Table",
                                             "Lists",
                                             "Footnotes",
                                             "Endnotes",
                                             "Comment",
                                             "Fields"};

// Replaces the first "%s" only, by position, so percent signs in the brand name are left as they
// are. In "Nexaro::%s Glimmet" the match is at 8 and two characters give way to the name; a text
// without "%s" comes back unchanged.
std::string WithBrand(std::string_view format) {
  std::string text(format);
  const auto at = text.find("%s");
  if (at != std::string::npos) {
    text.replace(at, 2,
                 resources::glimmetword::ResourceString(resources::glimmetword::kIdsBrandName));
  }
  return text;
}

HRESULT ControlsOf(office::CommandBars* bars, std::string_view bar_name,
                   ComPtr<office::CommandBarControls>* controls) {
  // Null before a connection and after ReleaseHost, which turns calls to add or remove buttons at
  // those times into plain failures.
  if (!bars) return E_FAIL;
  ComPtr<office::CommandBar> bar;
  if (HRESULT hr = bars->GetBar(bar_name, &bar); Failed(hr)) return hr;
  return bar->GetControls(controls);
}

// The selected text of the active document of the application that owns `control`.
bool ReadSelection(office::CommandBarControl* control, std::string* text) {
  ComPtr<office::Application> application;
  ComPtr<office::Document> document;
  ComPtr<office::DocumentWindow> window;
  ComPtr<office::Selection> selection;
  // Each step runs only if the one before gave a usable object. The active document needs exactly
  // S_OK, so any other success code counts as no document.
  return control && platform::com::Succeeded(control->GetApplication(&application)) &&
         application && application->GetActiveDocument(&document) == S_OK && document &&
         platform::com::Succeeded(document->GetActiveWindow(&window)) && window &&
         platform::com::Succeeded(window->GetSelection(&selection)) && selection &&
         platform::com::Succeeded(selection->GetText(text));
}

}  // namespace

// Receives the Click of the add-in's buttons. It holds its add-in without a reference (the add-in
// holds the sink), and the add-in cuts the link when it goes.
class CConnectClickSink : public platform::com::Object<office::CommandBarButtonEvents> {
 public:
  explicit CConnectClickSink(CConnect* add_in) : add_in_(add_in) {}

  void Click(office::CommandBarButton* button, bool*) override {
    if (add_in_) add_in_->SearchSelection(button);
  }
  // The host may still hold the sink after the add-in is gone; from here on its clicks do nothing.
  void Detach() { add_in_ = nullptr; }

 private:
  CConnect* add_in_ = nullptr;
};

// Also the key by which AddSearchButton and RemoveSearchButton find the button: if this text
// changes, buttons under the old caption are no longer found.
std::string SearchButtonCaption() {
  return WithBrand("%s Glimmet");
}

std::string SearchButtonTag() {
  return WithBrand("Nexaro::%s Glimmet");
}

std::string BrowserEntryKeyPath() {
  return WithBrand("Software\\Microsoft\\Internet Explorer\\MenuExt\\%s Glimmet");
}

void OpenInBrowser(const std::string& address) {
  (void)platform::shell::OpenInPlatformBrowser(address);
}

CConnect::CConnect(platform::com::ModuleLockCount& module, SearchOpener opener)
    : Object(module), opener_(std::move(opener)) {}

// Cuts the sink's raw pointer to this object in case OnDisconnection never ran. The buttons are
// left alone here.
CConnect::~CConnect() {
  DisconnectClickSink();
}

HRESULT CConnect::OnConnection(platform::com::Unknown* application, office::ConnectMode,
                               platform::com::Unknown* add_in_instance) {
  application_ = ComPtr<platform::com::Unknown>(application);
  add_in_instance_ = ComPtr<platform::com::Unknown>(add_in_instance);
  auto word = application_.As<office::Application>();
  if (!word || Failed(word->GetCommandBars(&command_bars_)) || !command_bars_) {
    return kConnectionUnavailable;
  }
  // Without the browser entry the connection still succeeds, but with no button: leftovers are
  // removed while the command bars are still held, and then the host is let go.
  if (Failed(IsBrowserEntryPresent())) {
    DisconnectClickSink();
    RemoveAllButtons();
    ReleaseHost();
    return S_OK;
  }
  // A repeated connection must not leave an earlier sink advised.
  DisconnectClickSink();
  click_sink_ = platform::com::MakeObject<CConnectClickSink>(this);
  HRESULT text_result = S_OK;
  // Each pass overwrites the result, so only the last bar, "Text", decides: a bar the host lacks
  // earlier in the list is passed over, while a failure on "Text" ends the connection with S_OK
  // and no button connected to the sink.
  for (std::string_view bar : kInsertionBars) text_result = ReplaceSearchButton(bar);
  if (Failed(text_result)) return S_OK;
  sink_button_ = last_button_.As<office::CommandBarButton>();
  if (!sink_button_ || Failed(sink_button_->Advise(click_sink_.get(), &sink_cookie_))) {
    // Cleared so that DisconnectClickSink does not call Unadvise with a cookie that was never
    // issued.
    sink_button_ = nullptr;
    return kConnectionUnavailable;
  }
  return S_OK;
}

HRESULT CConnect::OnDisconnection(office::DisconnectMode) {
  DisconnectClickSink();
  RemoveAllButtons();
  ReleaseHost();
  return S_OK;
}

HRESULT CConnect::IsBrowserEntryPresent() {
  using platform::registry::Key;
  const bool present = Key::Open(platform::registry::Hive::kCurrentUser, BrowserEntryKeyPath(),
                                 platform::registry::Access::kQueryValue)
                           .ok();
  return present ? S_OK : E_FAIL;
}

HRESULT CConnect::AddSearchButton(std::string_view bar_name) {
  ComPtr<office::CommandBarControls> controls;
  if (HRESULT hr = ControlsOf(command_bars_.get(), bar_name, &controls); Failed(hr)) return hr;
  const std::string caption = SearchButtonCaption();
  ComPtr<office::CommandBarControl> existing;
  // Only S_OK counts as found. The existing button is remembered like a new one, so the sink can
  // be connected to it.
  if (controls->FindByCaption(caption, &existing) == S_OK) {
    last_button_ = existing;
    return kButtonAlreadyPresent;
  }
  ComPtr<office::CommandBarButton> button;
  if (HRESULT hr = controls->AddButton(office::ControlPersistence::kTemporary, &button);
      Failed(hr)) {
    return hr;
  }
  last_button_ = ComPtr<office::CommandBarControl>(button.get());
  HRESULT hr = button->SetCaption(caption);
  if (!Failed(hr)) hr = button->SetTag(SearchButtonTag());
  if (!Failed(hr)) hr = button->SetEnabled(true);
  if (!Failed(hr)) hr = button->SetVisible(true);
  if (Failed(hr)) return hr;
  return S_OK;
}

HRESULT CConnect::RemoveSearchButton(std::string_view bar_name) {
  ComPtr<office::CommandBarControls> controls;
  if (HRESULT hr = ControlsOf(command_bars_.get(), bar_name, &controls); Failed(hr)) return hr;
  ComPtr<office::CommandBarControl> existing;
  // A bar without the button is a success. One call deletes one match, so a second button with the
  // same caption takes another call.
  if (controls->FindByCaption(SearchButtonCaption(), &existing) != S_OK) return S_OK;
  if (HRESULT hr = existing->Delete(office::ControlPersistence::kTemporary); Failed(hr)) return hr;
  return S_OK;
}

HRESULT CConnect::ReplaceSearchButton(std::string_view bar_name) {
  const HRESULT removed = RemoveSearchButton(bar_name);
  if (Failed(removed)) return removed;
  return AddSearchButton(bar_name);
}

// Works from the clicked control, not from the stored application. A selection that cannot be
// read, or an unset opener, ends the click silently; an empty text is still passed on.
void CConnect::SearchSelection(office::CommandBarControl* control) {
  std::string text;
  if (!ReadSelection(control, &text)) return;
  if (opener_) opener_(SearchAddressFor(text));
}

void CConnect::RemoveAllButtons() {
  // Failures are ignored so that one missing bar does not keep the button on the rest.
  for (std::string_view bar : kRemovalBars) (void)RemoveSearchButton(bar);
}

// Can be called repeatedly: the pointers are null after the first call. Unadvise comes before the
// button is released, and Detach before the sink is, since the host may still hold the sink.
void CConnect::DisconnectClickSink() {
  if (sink_button_) (void)sink_button_->Unadvise(sink_cookie_);
  sink_button_ = nullptr;
  sink_cookie_ = 0;
  if (click_sink_) click_sink_->Detach();
  click_sink_ = nullptr;
}

void CConnect::ReleaseHost() {
  last_button_ = nullptr;
  command_bars_ = nullptr;
  application_ = nullptr;
  add_in_instance_ = nullptr;
}
