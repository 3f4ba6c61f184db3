/*
 * Answers the host's questions about the band, mostly by asking the toolbar window behind
 * search_bar_, with a fallback for when there is none. Fields report focus through
 * FieldFocusChanged, and the focused_field_ it stores decides whether activation moves the focus
 * and where keys go. GetBandInfo remembers the band id that NotifyBandInfoChanged later sends to
 * the site to have the host ask again. The break flag depends on process-wide state, so bands in
 * different windows share one count.
 */
#include "band/ie_toolbar.h"

#include <algorithm>
#include <utility>

#include "band/log_ping.h"
#include "band/reflector_wnd.h"
#include "band/shared_state.h"
#include "config/options.h"
#include "install/module_lifetime.h"
#include "popup/popup_blocker_settings.h"
#include "popup/popup_lists.h"
#include "search/search_field.h"

namespace band = platform::browser::band;
namespace com = platform::com;
namespace ui = platform::ui;
using com::HRESULT;

namespace {

// The band's height at the default font; a larger font or taller controls make it taller.
inline constexpr int kBandHeight = 22;
inline constexpr int kBandMinWidth = 200;

// How many mode-flags queries the process has answered since a toolbar asked for its own row.
// Process-wide on purpose: the break is asked for once per setup, not once per window.
int g_mode_flag_queries = 0;

}  // namespace

CIEToolbar::CIEToolbar(com::ModuleLockCount& module) : CIEToolbar(module, Hooks{}) {}

CIEToolbar::CIEToolbar(com::ModuleLockCount& module, Hooks hooks)
    : Object(module),
      hooks_(std::move(hooks)),
      popup_(ProcessPopupLists(), &ProcessPopupBlockerSettings) {
  // Member initialisers run first, so popup_ already exists here; it was given the settings as a
  // function to call, not as a value.
  LoadSharedState();
}

CIEToolbar::~CIEToolbar() {
  // Events are disconnected first, so that none arrives while the parts are taken down. The
  // reflector window is destroyed while its handler and search_bar_ still exist, because
  // destroying a window can still send messages to them.
  DisconnectBrowserEvents();
  if (reflector_ != ui::WindowHandle::kNone) ui::DestroyWindow(reflector_);
  search_bar_.reset();
  reflector_handler_.reset();
  popup_.SetBrowser(nullptr);
}

// --- InputObject ---

HRESULT CIEToolbar::UIActivateIO(bool activate, const band::InputMessage*) {
  // Only activation acts, and a field that already has the focus keeps it. Deactivation changes
  // nothing.
  if (activate && focused_field_ == ui::WindowHandle::kNone) {
    if (CSearchField* field = PrimaryField()) field->TakeFocus();
  }
  return com::S_OK;
}

HRESULT CIEToolbar::HasFocusIO() {
  ui::Window* toolbar = search_bar_ ? ui::FindWindow(search_bar_->handle()) : nullptr;
  // Asks the window system instead of reading focused_field_, so focus on any window inside the
  // toolbar counts, not just on a search field.
  const ui::WindowHandle focused = ui::FocusedWindow();
  if (!toolbar || focused == ui::WindowHandle::kNone) return com::S_FALSE;
  return toolbar->IsAncestorOf(focused) ? com::S_OK : com::S_FALSE;
}

HRESULT CIEToolbar::TranslateAcceleratorIO(const band::InputMessage& message) {
  // With no focused field the key is reported as unused, which leaves it to the host.
  if (focused_field_ == ui::WindowHandle::kNone) return com::S_FALSE;
  ui::LParam modifiers = 0;
  if (message.shift) modifiers |= ui::key_modifier::kShift;
  if (message.ctrl) modifiers |= ui::key_modifier::kControl;
  if (message.alt) modifiers |= ui::key_modifier::kAlt;
  ui::Message key{message.message, message.key, modifiers};
  // The message carries the address of the local `key`. That works because SendMessage returns
  // only after the field has handled it; a posted message would arrive with a dangling pointer.
  const ui::Message forward{ui::msg::kForwardMessage, 0, reinterpret_cast<ui::LParam>(&key)};
  return ui::SendMessage(focused_field_, forward) != 0 ? com::S_OK : com::S_FALSE;
}

// --- DeskBand ---

HRESULT CIEToolbar::GetWindow(platform::browser::WindowHandle* window) {
  if (!window) return com::E_INVALIDARG;
  // Without a toolbar window the caller gets kNone written as well as E_FAIL.
  const ui::WindowHandle handle = search_bar_ ? search_bar_->handle() : ui::WindowHandle::kNone;
  // The host's handles are the window system's, so the number passes unchanged.
  *window = static_cast<platform::browser::WindowHandle>(static_cast<std::uintptr_t>(handle));
  return handle == ui::WindowHandle::kNone ? com::E_FAIL : com::S_OK;
}

HRESULT CIEToolbar::ContextSensitiveHelp(bool) {
  return com::S_OK;
}

HRESULT CIEToolbar::ShowDW(bool show) {
  ui::Window* toolbar = search_bar_ ? ui::FindWindow(search_bar_->handle()) : nullptr;
  if (toolbar && show) toolbar->Show();
  if (toolbar && !show) toolbar->Hide();
  return com::S_OK;
}

HRESULT CIEToolbar::CloseDW(std::uint32_t) {
  return ShowDW(false);
}

HRESULT CIEToolbar::ResizeBorderDW() {
  return com::E_NOTIMPL;
}

HRESULT CIEToolbar::GetBandInfo(std::uint32_t band_id, band::BandViewMode, band::BandInfo* info) {
  if (!info) return com::E_INVALIDARG;
  band_id_ = band_id;
  // Only the members the host asks for in the mask are filled in; the others stay as it passed
  // them.
  const std::uint32_t mask = info->mask;
  const int height = BandHeight();
  if (mask & band::band_info_mask::kMinSize) info->min_size = {kBandMinWidth, height};
  if (mask & band::band_info_mask::kMaxSize) info->max_size = {0, height};
  if (mask & band::band_info_mask::kIntegral) info->integral = {0, 0};
  if (mask & band::band_info_mask::kActual) info->actual = {ActualWidth(), height};
  if (mask & band::band_info_mask::kTitle) info->title.clear();
  if (mask & band::band_info_mask::kBackgroundColor) {
    info->mode_flags &= ~band::band_mode::kBackgroundColor;
  }
  if (mask & band::band_info_mask::kModeFlags) {
    info->mode_flags |= band::band_mode::kUseChevron;
    // Reached only when mode flags are requested, so queries for sizes or the title do not advance
    // the count.
    ApplyBreakRule(*info);
  }
  return com::S_OK;
}

void CIEToolbar::ApplyBreakRule(band::BandInfo& info) {
  bool first_time = false;
  // The flag is read and cleared in the same update, so the next query, from whichever band, finds
  // it false.
  ProcessOptions().Update([&first_time](Options& values) {
    first_time = values.ShownForFirstTime;
    values.ShownForFirstTime = false;
  });
  if (first_time) {
    info.mode_flags |= band::band_mode::kBreak;
    SaveOptions();
    g_mode_flag_queries = 1;
    return;
  }
  // Counting stops at 3: from there on the answer no longer changes, and the host asks at every
  // layout for the life of the process.
  if (g_mode_flag_queries < 3) ++g_mode_flag_queries;
  // After setup the first query sets the break and makes the count 1, the second makes it 2 and
  // leaves the flag alone, and the third makes it 3 and clears the flag. In a process that starts
  // with setup long done, the count runs 0, 1, 2, 3, so the third query is again the first to
  // clear it.
  if (g_mode_flag_queries >= 3) info.mode_flags &= ~band::band_mode::kBreak;
}

int CIEToolbar::BandHeight() const {
  const ui::Toolbar* toolbar = search_bar_ ? search_bar_->toolbar() : nullptr;
  // The row is as tall as its buttons and the fields, Go button and controls laid over them.
  return toolbar ? std::max(kBandHeight, toolbar->ButtonHeight()) : kBandHeight;
}

int CIEToolbar::ActualWidth() const {
  const ui::Toolbar* toolbar = search_bar_ ? search_bar_->toolbar() : nullptr;
  if (!toolbar) return 0;
  // Searches from the end because the last buttons may have no rectangle. If button 4 has none and
  // button 3 ends at 310, the width is 310; with no rectangle at all it is 0.
  for (int index = toolbar->ButtonCount() - 1; index >= 0; --index) {
    if (const auto rect = toolbar->ItemRect(index)) return rect->right;
  }
  return 0;
}

// --- ObjectWithSite ---

HRESULT CIEToolbar::SetSite(com::Unknown* site) {
  return site ? AttachToSite(site) : DetachFromSite();
}

HRESULT CIEToolbar::GetSite(const com::Guid& iid, void** out) {
  if (!out) return com::E_POINTER;
  *out = nullptr;
  return input_site_ ? input_site_->QueryInterface(iid, out) : com::E_FAIL;
}

// --- PersistStream ---

HRESULT CIEToolbar::GetClassID(com::Guid* clsid) {
  if (!clsid) return com::E_POINTER;
  *clsid = BandClsid();
  return com::S_OK;
}

// S_FALSE means unchanged, so the host has no reason to save; Load and Save succeed without
// touching any data.
HRESULT CIEToolbar::IsDirty() {
  return com::S_FALSE;
}

HRESULT CIEToolbar::Load(std::string_view) {
  return com::S_OK;
}

HRESULT CIEToolbar::Save(std::string*, bool) {
  return com::S_OK;
}

HRESULT CIEToolbar::GetSizeMax(std::uint64_t*) {
  return com::E_NOTIMPL;
}

// --- CommandTarget ---

HRESULT CIEToolbar::QueryStatus(const com::Guid*, std::span<band::CommandStatus>) {
  return com::S_OK;
}

HRESULT CIEToolbar::Exec(const com::Guid*, std::uint32_t command_id, std::uint32_t,
                         const band::CommandArg*, band::CommandArg* out) {
  // The group is ignored, and a caller that passes no `out` still gets S_OK as the answer.
  if (command_id != kBandCommandQuery) return com::E_FAIL;
  if (out) {
    out->type = band::CommandArg::Type::kBool;
    out->bool_value = true;
  }
  return com::S_OK;
}

// --- Services for the toolbar window ---

void CIEToolbar::NotifyBandInfoChanged() {
  if (!site_commands_) return;
  // The id is the one from the latest GetBandInfo call, or 0 before the first.
  const auto id = band::CommandArg::Int32(static_cast<std::int32_t>(band_id_));
  (void)site_commands_->Exec(&band::kDeskBandCommandGroup, band::kBandInfoChanged, 0, &id, nullptr);
}

void CIEToolbar::FieldFocusChanged(ui::WindowHandle field) {
  // Stored before the host is told, so a call it makes back into the band from the report already
  // sees the new field. The cast below picks one of the band's several interfaces, as each leads
  // to Unknown.
  focused_field_ = field;
  if (input_site_) {
    (void)input_site_->OnFocusChangeIS(static_cast<band::DeskBand*>(this),
                                       field != ui::WindowHandle::kNone);
  }
}

// The leading :: selects the free function; without it the method would call itself.
void CIEToolbar::SendLogPing(const std::string& url) {
  ::SendLogPing(url);
}

CSearchField* CIEToolbar::PrimaryField() const {
  // A hook that is set has the last word: if it returns null, the toolbar's own field is not
  // tried.
  if (hooks_.primary_field) return hooks_.primary_field();
  return search_bar_ ? search_bar_->PrimaryField() : nullptr;
}
