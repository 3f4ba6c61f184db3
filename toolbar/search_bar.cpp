/*
 * Builds the toolbar window, keeps its buttons, images and child controls in line with the brand
 * and the user's options, and routes its messages. Create makes the window and OnCreate fills it,
 * in an order where later steps use what earlier ones left: menus, image lists, buttons, fields,
 * settings, timers, channel. Window messages then enter through HandleMessage, which passes ids it
 * does not know to OnAppMessage. The window is held as a handle and looked up again by toolbar(),
 * so methods that can run after OnDestroy has cleared the handle must check for null.
 */
#include "toolbar/search_bar.h"

#include <algorithm>

#include "config/brand_configuration.h"
#include "config/content_button.h"
#include "config/named_commands.h"
#include "config/options.h"
#include "platform/ui/button.h"
#include "popup/band_popup_state.h"
#include "popup/popup_lists.h"
#include "popup/ui/blocked_popup_alert.h"
#include "popup/ui/popup_blocker_commands.h"
#include "resources/ostrin/strings.h"
#include "search/engine_catalogue.h"
#include "search/run_search.h"
#include "search/search_field.h"
#include "toolbar/builtin_images.h"
#include "toolbar/button_updates.h"
#include "toolbar/search_bar_content_side.h"
#include "toolbar/search_bar_ipc.h"
#include "toolbar/search_bar_popup_side.h"

namespace ui = platform::ui;
namespace style = platform::ui::button_style;
namespace state = platform::ui::button_state;

namespace {

constexpr auto kExpiredFeedsPeriod = std::chrono::milliseconds(30'000);
constexpr auto kCycleFeedsPeriod = std::chrono::milliseconds(60'000);
constexpr unsigned kIdsHighlightText = 107;
constexpr unsigned kIdsEmailPageText = 128;

ui::ToolbarButton Template(int command, ui::ButtonImage image, std::uint8_t button_state,
                           std::uint32_t button_style) {
  ui::ToolbarButton button;
  button.command = command;
  button.image = image;
  button.state = button_state;
  button.style = button_style;
  return button;
}

// The fixed buttons in their order. Images and text are settled during creation. Every caption
// of the toolbar comes from data (brand captions, engine names, search words), so "&" in it is
// shown as written, never taken as an access key.
std::vector<ui::ToolbarButton> FixedTemplates() {
  // The order matters beyond looks: CreateImageLists changes entry 0 as the logo and entry 1 as
  // the engine button, and OnCreate and ApplyButtonText start at 1 to leave the logo's caption
  // alone. An image is a pair of image list and index in it.
  return {
      Template(kLogoButtonId, {0, builtin_images::kLogoImage}, state::kEnabled,
               style::kWholeDropDown | style::kAutoSize | style::kShowText | style::kNoPrefix),
      Template(kEngineButtonId, {0, builtin_images::kSearchImage}, state::kEnabled,
               style::kWholeDropDown | style::kAutoSize | style::kNoPrefix),
      Template(kGoButtonId, {0, ui::kNoImage}, 0, style::kSeparator),
      Template(kHighlightButtonId, {0, builtin_images::kHighlightImage}, 0,
               style::kCheck | style::kAutoSize | style::kNoPrefix),
      Template(kPopupBlockerButtonId, {3, 0}, state::kEnabled,
               style::kDropDown | style::kCheck | style::kAutoSize | style::kNoPrefix),
      Template(kEmailPageButtonId, {0, builtin_images::kPageImage}, state::kEnabled,
               style::kAutoSize | style::kNoPrefix),
  };
}

bool IsSeparator(const ui::ToolbarButton& button) {
  return (button.style & style::kSeparator) != 0;
}

}  // namespace

// The window that holds the reflector gets the toolbar's commands when the host re-parents the
// toolbar into its own container; they are handed back to the toolbar window, and the highlight
// command is marked so that it toggles rather than re-applies (code 1).
class CSearchBar::HostSubclass : public ui::WindowHandler {
 public:
  // Keeps handles, not references, since the host may destroy its window first; the destructor
  // looks the window up again before it removes the handler.
  HostSubclass(ui::Window& window, ui::WindowHandle toolbar)
      : window_(window.handle()), toolbar_(toolbar) {
    window.PushHandler(this);
  }
  ~HostSubclass() override {
    if (ui::Window* window = ui::FindWindow(window_)) window->RemoveHandler(this);
  }
  std::optional<ui::MessageResult> HandleMessage(ui::Window&, const ui::Message& message) override {
    if (message.id == ui::msg::kDestroy) window_ = ui::WindowHandle::kNone;
    // The lparam of a command names the window it came from. Commands of the host's other controls
    // must pass through untouched.
    if (message.id != ui::msg::kCommand ||
        static_cast<ui::WindowHandle>(static_cast<std::uintptr_t>(message.lparam)) != toolbar_) {
      return std::nullopt;
    }
    ui::Message forwarded = message;
    if (ui::CommandId(message.wparam) == kHighlightButtonId) {
      forwarded.wparam = ui::PackCommand(kHighlightButtonId, 1);
    }
    ui::PostMessage(toolbar_, forwarded);
    return 0;
  }

 private:
  ui::WindowHandle window_;
  ui::WindowHandle toolbar_;
};

// A null argument selects the process-wide object. Only pointers are kept, so whatever is passed
// must outlive the toolbar.
CSearchBar::CSearchBar(CSearchBarHost& host, BrandConfiguration* brand, UserOptions* options,
                       const EngineCatalogue* engines, PopupLists* popup_lists)
    : host_(host),
      brand_(brand != nullptr ? brand : &ProcessBrandConfiguration()),
      options_(options != nullptr ? options : &ProcessOptions()),
      engines_(engines != nullptr ? engines : &ProcessEngineCatalogue()),
      popup_lists_(popup_lists != nullptr ? popup_lists : &ProcessPopupLists()) {}

CSearchBar::~CSearchBar() {
  // The popup state holds a bare pointer to popup_alerts_, so it has to let go before that member
  // is freed.
  if (popup_alerts_ != nullptr) {
    if (BandPopupState* state = host_.PopupState()) state->SetUi(nullptr);
  }
  if (ui::IsWindow(handle_)) ui::DestroyWindow(handle_);
  host_subclass_.reset();
}

ui::Toolbar* CSearchBar::toolbar() const {
  return ui::FindWindowAs<ui::Toolbar>(handle_);
}

bool CSearchBar::Create(ui::Window& parent) {
  ui::WindowSpec spec;
  spec.parent = &parent;
  spec.rect = parent.ClientRect();
  ui::Toolbar* bar = ui::Toolbar::Create(spec);
  if (bar == nullptr) return false;
  handle_ = bar->handle();
  bar->SetOwner(handle_);
  bar->PushHandler(this);
  // OnCreate needs handle_ and the handler in place already. When it fails, the half-built window
  // is destroyed and handle_ cleared, so that toolbar() finds nothing.
  if (OnCreate(*bar)) return true;
  ui::DestroyWindow(handle_);
  handle_ = ui::WindowHandle::kNone;
  return false;
}

bool CSearchBar::OnCreate(ui::Toolbar& bar) {
  // Menus come first because main_menu_, loaded there, supplies the logo caption further down.
  if (!CreateMenus()) return false;
  std::vector<ui::ToolbarButton> fixed = FixedTemplates();
  // Runs before AddButtons, since it changes the images, and for a brand logo the text, in the
  // templates that are about to be copied into the toolbar.
  if (!CreateImageLists(bar, fixed)) return false;
  const Options options = options_->Snapshot();
  if (options.ShowButtonText) {
    // The logo already has kShowText in its template, and the go button's place is a separator
    // without a caption.
    for (std::size_t i = 1; i < fixed.size(); ++i) {
      if (!IsSeparator(fixed[i])) fixed[i].style |= style::kShowText;
    }
  }
  bar.AddButtons(fixed);
  bar.SetButtonInfo(kEmailPageButtonId,
                    TextChange(resources::ostrin::ResourceString(kIdsEmailPageText)));
  bar.SetButtonInfo(kHighlightButtonId,
                    TextChange(resources::ostrin::ResourceString(kIdsHighlightText)));
  go_button_ = CGoButton::Create(bar);
  AddContentButtons(bar, options);
  if (const SearchEngine* engine = CurrentEngine()) {
    bar.SetButtonInfo(kEngineButtonId, TextChange(engine->buttontext));
  }
  if (!main_menu_->buttontext.empty()) {
    bar.SetButtonInfo(kLogoButtonId, TextChange(main_menu_->buttontext));
  }
  // The window to watch is two levels up, the parent of the reflector. Without one there is
  // nothing to hand back and no subclass is made.
  if (ui::Window* reflector = bar.Parent(); reflector != nullptr && reflector->Parent()) {
    host_subclass_ = std::make_unique<HostSubclass>(*reflector->Parent(), handle_);
  }
  if (!engines_by_id_.empty()) RebuildFields(CurrentEngine());
  if (BandPopupState* state = host_.PopupState()) {
    popup_alerts_ = std::make_unique<CPopupBlockerAlerts>(PopupContext());
    state->SetUi(popup_alerts_.get());
  }
  UpdatePopupBlockerButton();
  // The options were loaded just before the window was asked for (the band's shared state, or
  // the caller's own): a second read of the store would only delay the first window.
  ApplyLoadedSettings();
  CheckExpiredFeeds();
  bar.SetTimer(kExpiredFeedsTimerId, kExpiredFeedsPeriod);
  bar.SetTimer(kCycleFeedsTimerId, kCycleFeedsPeriod);
  cycle_counter_ = 0;
  // Sets a limit on the hold: if nothing releases the content controls earlier, the timer branch
  // of HandleMessage does.
  if (content_controls_held()) bar.SetTimer(kContentControlsHoldTimerId, kContentControlsHoldLimit);
  // Opened last, when buttons, fields and settings are in place; OnDestroy goes the other way and
  // stops the channel first.
  OpenChannel();
  return true;
}

bool CSearchBar::CreateMenus() {
  engine_menu_ = ui::Menu::CreatePopup();
  BuildEngineMenu();
  logo_menu_ = ui::Menu::CreatePopup();
  main_menu_ = brand_->LoadMainMenu();
  if (!main_menu_->items.empty()) BuildMenu(main_menu_->items, *logo_menu_);
  popup_menu_ = ui::Menu::CreatePopup();
  BuildMenu(brand_->popup_blocker_menu(), *popup_menu_);
  return engine_menu_ && logo_menu_ && popup_menu_;
}

// Fills four lists: 0 the built-in strip and later the content buttons' images, 1 the current
// engine's image, 2 the brand's logo bitmap, 3 the popup blocker's icons. Only a failure of the
// built-in pictures fails the toolbar; a brand picture that does not load leaves a built-in one or
// a gap.
bool CSearchBar::CreateImageLists(ui::Toolbar& bar, std::vector<ui::ToolbarButton>& fixed) {
  const std::optional<builtin_images::Set>& builtin = builtin_images::Load();
  if (!builtin) return false;
  images_[0] = std::make_shared<ui::ImageList>(kSmallImage);
  // The strip must go in first: its six images take indexes 0 to 5, which the templates name by
  // constant. Content images are appended behind them.
  if (images_[0]->Add(builtin->strip, &builtin->strip_mask) < 0) return false;
  bar.SetImageList(0, ui::ImageListRole::kNormal, images_[0]);

  const std::string& folder = brand_->user_data_folder();
  const BrandSettings& settings = brand_->settings();
  const auto logo = ui::LoadImageFile(folder + settings.logobitmap, ui::ImageKind::kBitmap);
  std::optional<ui::Image> logo_mask;
  if (!settings.logobitmapmask.empty()) {
    logo_mask = ui::LoadImageFile(folder + settings.logobitmapmask, ui::ImageKind::kBitmap);
  }
  if (!settings.logobitmap.empty() && logo) {
    // The list takes the bitmap's own size, as a logo need not be 16 x 16.
    images_[2] = std::make_shared<ui::ImageList>(logo->size());
    images_[2]->Add(*logo, logo_mask ? &*logo_mask : nullptr);
    bar.SetImageList(2, ui::ImageListRole::kNormal, images_[2]);
    fixed[0].image = {2, 0};
    // The caption is only spaces, to widen the button: a logo 100 wide gives (100 - 20) / 3 = 26
    // of them. OnCreate replaces it when the main menu has a caption.
    fixed[0].text = PaddedLabel("", logo->size().width);
  } else {
    // Replaces the strip's logo in its place, so the template's image index stays right.
    images_[0]->ReplaceIcon(builtin_images::kLogoImage, builtin->logo_icon);
  }

  images_[3] = std::make_shared<ui::ImageList>(kSmallImage);
  for (const std::string* path :
       {&settings.popupblockerenabledicon, &settings.popupblockerdisabledicon,
        &settings.popupblockedicon, &settings.popupallowedicon}) {
    // A missing icon is skipped, so the ones after it move up.
    if (auto icon = ui::LoadImageFile(*path, ui::ImageKind::kIcon, kSmallImage)) {
      images_[3]->ReplaceIcon(-1, *icon);
    }
  }
  bar.SetImageList(3, ui::ImageListRole::kNormal, images_[3]);

  images_[1] = std::make_shared<ui::ImageList>(kSmallImage);
  bar.SetImageList(1, ui::ImageListRole::kNormal, images_[1]);
  if (const SearchEngine* engine = CurrentEngine()) {
    if (AddButtonImage(*images_[1], engine->icon, engine->bitmap, engine->bitmapmask) >= 0) {
      // Without a loadable engine picture the button keeps the search image of the strip.
      fixed[1].image = {1, 0};
    }
  }
  return true;
}

void CSearchBar::AddContentButtons(ui::Toolbar& bar, const Options& options) {
  for (const ContentButton& content : brand_->content_buttons()) {
    const int image = AddButtonImage(*images_[0], content.icon, content.bitmap, content.bitmapmask);
    ui::ToolbarButton separator;
    // Each content button is preceded by a separator whose command is the button's plus one.
    // ApplyLoadedSettings relies on the same rule to hide the pair, so a brand must leave the
    // number after each commandId free.
    separator.command = static_cast<int>(content.commandId) + 1;
    separator.style = style::kSeparator;
    separator.image = {0, ui::kNoImage};
    bar.InsertButton(bar.ButtonCount(), separator);

    ui::ToolbarButton button;
    button.command = static_cast<int>(content.commandId);
    button.image = {0, image >= 0 ? image : builtin_images::kPageImage};
    button.state = state::kEnabled;
    // A button the user has switched off is still added, only hidden, so that ApplyLoadedSettings
    // can show it later without rebuilding the toolbar.
    if (!options.IsButtonShown(content.id, content.shown)) button.state |= state::kHidden;
    button.style = style::kAutoSize | style::kNoPrefix;
    button.text = content.buttontext;
    switch (content.style) {
      case ButtonStyle::kRegular:
        break;
      case ButtonStyle::kWholeDropDown:
        button.style |= style::kWholeDropDown;
        break;
      case ButtonStyle::kRightDropDown:
        button.style |= style::kDropDown;
        break;
      case ButtonStyle::kBrowser:
        // The caption's width makes the room that the hosted control will cover, so it is padded
        // or cut to the size the brand asks for.
        button.text = PaddedLabel(content.buttontext, LabelWidth(content.size));
        if (!content.menu.empty()) button.style |= style::kDropDown;
        break;
    }
    if (options.ShowButtonText) button.style |= style::kShowText;
    bar.InsertButton(bar.ButtonCount(), button);
    if (content.style == ButtonStyle::kBrowser) {
      HostContentControl(content, (button.style & style::kDropDown) != 0);
    }
  }
}

// Everything that hangs on the window goes while handle_ can still find it; handle_ is cleared
// last. From then on toolbar() gives null, and a late call to a method that checks it does
// nothing.
void CSearchBar::OnDestroy() {
  StopChannel();
  if (ui::Window* bar = ui::FindWindow(handle_)) {
    bar->KillTimer(kExpiredFeedsTimerId);
    bar->KillTimer(kCycleFeedsTimerId);
  }
  while (!fields_.empty()) fields_.pop_back();
  field_pointers_.clear();
  DestroyContentControls();
  host_subclass_.reset();
  go_button_.reset();
  handle_ = ui::WindowHandle::kNone;
}

// Has to run after every change to fields_, or the bare pointers would outlive their fields. The
// order is kept, as FocusNextField walks it.
void CSearchBar::SyncFieldPointers() {
  field_pointers_.clear();
  for (const auto& field : fields_) field_pointers_.push_back(field.get());
}

// Tries the icon first and falls back to the bitmap when there is no icon or it does not load.
// Returns the index in the list, or -1 when neither gave a picture. A mask that does not load is
// dropped and the bitmap added without it.
int CSearchBar::AddButtonImage(ui::ImageList& list, const std::string& icon,
                               const std::string& bitmap, const std::string& mask) const {
  const std::string& folder = brand_->user_data_folder();
  if (!icon.empty()) {
    if (auto image = ui::LoadImageFile(folder + icon, ui::ImageKind::kIcon)) {
      return list.ReplaceIcon(-1, *image);
    }
  }
  if (bitmap.empty()) return -1;
  const auto picture = ui::LoadImageFile(folder + bitmap, ui::ImageKind::kBitmap);
  if (!picture) return -1;
  std::optional<ui::Image> picture_mask;
  if (!mask.empty()) picture_mask = ui::LoadImageFile(folder + mask, ui::ImageKind::kBitmap);
  return list.Add(*picture, picture_mask ? &*picture_mask : nullptr);
}

// Builds a caption of about the given width, counting 20 for the button's margins, 7 for a
// character and 3 for a space. "News" at 100: 80 remain, the text takes 28, and 52 / 3 gives 17
// spaces. "Newsletter" at 60: 40 remain, 5 characters fit, so it becomes "Newsl" and the remainder
// 5 gives one space.
std::string CSearchBar::PaddedLabel(std::string_view text, int width) {
  // No screen shows a wider button; a brand's larger size would only build a huge caption.
  int w = std::clamp(width, 0, kWidestLabel) - 20;
  // Characters, not bytes: a cut inside a UTF-8 sequence would show a broken glyph.
  std::vector<std::size_t> starts;
  // Bytes of the form 10xxxxxx continue a UTF-8 character; any other byte starts one. A two-byte
  // letter thus counts once, and starts holds the offsets where a cut is allowed.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
  }
  const int n = static_cast<int>(starts.size());
  std::string caption;
  if (n > 0) {
    // A width below 20 makes w negative. Nothing fits then, the text is cut away and no spaces are
    // added.
    const int fits = std::max(w / 7, 0);
    if (n > fits) {
      caption = text.substr(0, starts[static_cast<std::size_t>(fits)]);
      w %= 7;
    } else {
      caption = text;
      w -= 7 * n;
    }
  }
  if (w / 3 > 0) caption.append(static_cast<std::size_t>(w / 3), ' ');
  return caption;
}

// Switches the captions on or off, except those that must stay: the logo at index 0, the search
// word buttons and a scrolling ticker. Buttons already in the wanted style are not touched.
void CSearchBar::ApplyButtonText(bool show) {
  ui::Toolbar* bar = toolbar();
  if (bar == nullptr) return;
  const bool ticker_scrolls = !options_->Snapshot().TickerAsButtonOnly;
  for (int i = 1; i < bar->ButtonCount(); ++i) {
    const ui::ToolbarButton button = *bar->ButtonAt(i);
    if (IsSeparator(button)) continue;
    if (button.command >= kFirstWordButtonId && button.command <= last_word_button_id_) continue;
    // The ticker's caption is its face while it scrolls: it is never taken away.
    if (!show && ticker_scrolls && IsTickerButton(button.command)) continue;
    const std::uint32_t wanted =
        show ? (button.style | style::kShowText) : (button.style & ~style::kShowText);
    if (wanted != button.style) {
      bar->SetButtonInfo(button.command, StyleChange(wanted, button.text));
    }
  }
  // Captions change the widths of auto-sized buttons and shift those behind them, so the child
  // windows have to follow.
  LayoutChildWindows();
}

// Fields, go button and content controls are windows of their own laid over the buttons and do not
// move with them. This must run after anything that changes a button's size or place.
void CSearchBar::LayoutChildWindows() {
  ui::Toolbar* bar = toolbar();
  if (bar == nullptr) return;
  RepositionFields();
  if (go_button_ && go_button_->button()) {
    if (auto rect = bar->ButtonRect(kGoButtonId)) {
      // Leaves a small edge around the button: a place from 100 to 140 across and 0 to 22 down
      // gives 101 to 138 and 1 to 21.
      go_button_->button()->SetGeometry(
          {rect->left + 1, rect->top + 1, rect->right - 2, rect->bottom - 1});
    }
  }
  PlaceContentControls();
  host_.NotifyBandInfoChanged();
}

// Moves on from the focused field to the next one that accepts the focus, and to the go button
// after the last. It does not wrap round, and does nothing when no field has the focus.
void CSearchBar::FocusNextField() {
  auto focused = std::find_if(field_pointers_.begin(), field_pointers_.end(),
                              [](CSearchField* field) { return field->HasFocus(); });
  if (focused == field_pointers_.end()) return;
  for (auto next = focused + 1; next != field_pointers_.end(); ++next) {
    if ((*next)->TakeFocus()) return;
  }
  if (go_button_ && go_button_->button()) go_button_->button()->SetFocus();
}

// Reads the store again before applying, for settings changed since the last load. OnCreate skips
// this half and calls ApplyLoadedSettings itself.
void CSearchBar::ApplySettings() {
  if (toolbar() == nullptr) return;
  options_->Load();
  ApplyLoadedSettings();
}

void CSearchBar::ApplyLoadedSettings() {
  ui::Toolbar* bar = toolbar();
  if (bar == nullptr) return;
  // One snapshot serves the whole method, so a change of the options halfway cannot leave a button
  // and its separator in disagreement.
  const Options options = options_->Snapshot();
  ApplyButtonText(options.ShowButtonText);
  // The brand's exclusion wins over the user's option.
  bar->HideButton(kPopupBlockerButtonId,
                  brand_->settings().featureexcludepopupblocker || !options.ShowPopupBlockerButton);
  bar->HideButton(kEmailPageButtonId, !options.ShowEmailPageButton);
  RefreshSearchState();
  for (const ContentButton& content : brand_->content_buttons()) {
    const bool shown = options.IsButtonShown(content.id, content.shown);
    const int command = static_cast<int>(content.commandId);
    bar->HideButton(command, !shown);
    // A separator needs both its button and the separator option; a hidden button never leaves a
    // lone line behind.
    bar->HideButton(command + 1, !(shown && options.ShowSeparators));
    if (content.style == ButtonStyle::kBrowser) {
      // Whether there is a drop-down arrow is read from the live button, where AddContentButtons
      // put it.
      const auto button = bar->ButtonByCommand(command);
      HostContentControl(content, button && (button->style & style::kDropDown) != 0);
    }
  }
  // Switching the history off also removes what was kept so far.
  if (!options.KeepSearchHistory) ClearSearchHistory();
  if (!options.TickerAsButtonOnly) ApplyTickerSettings();
  ReloadPopupLists();
  UpdatePopupBlockerButton();
  RefreshContentButtons();
  PlaceContentControls();
  bar->SetTimer(kCycleFeedsTimerId, kCycleFeedsPeriod);
  ReshowMyContent();
}

void CSearchBar::PageCheck() {
  AttachMyContentPage();
  ui::Toolbar* bar = toolbar();
  if (bar != nullptr && bar->IsButtonChecked(kHighlightButtonId)) {
    // Code 0 applies the highlight again for the page now shown. Code 1, which HostSubclass sends
    // for a click, would toggle it instead.
    ui::PostMessage(handle_, {ui::msg::kCommand, ui::PackCommand(kHighlightButtonId, 0), 0});
  }
}

// Null when the current id is not among the known engines, so callers must check.
const SearchEngine* CSearchBar::CurrentEngine() const {
  const auto found = engines_by_id_.find(current_engine_id_);
  return found == engines_by_id_.end() ? nullptr : found->second;
}

CSearchField* CSearchBar::PrimaryField() const {
  const SearchEngine* engine = CurrentEngine();
  return engine == nullptr ? nullptr : FindPrimaryField(*engine, field_pointers_);
}

// An empty result lets the message go on to further handling; 0 means it ends here.
std::optional<ui::MessageResult> CSearchBar::HandleMessage(ui::Window& window,
                                                           const ui::Message& message) {
  switch (message.id) {
    case ui::msg::kDestroy:
      // The message still goes on afterwards, so the window's own destruction takes its course.
      if (window.handle() == handle_) OnDestroy();
      return std::nullopt;
    case ui::msg::kSize: {
      const ui::Point size = ui::UnpackPoint(message.lparam);
      const ui::Rect now = window.Geometry();
      // Sets the geometry only when it differs. A further size message caused by SetGeometry then
      // finds the size already right and the exchange ends; the move case does the same for the
      // position.
      if (now.Width() != size.x || now.Height() != size.y) {
        window.SetGeometry(ui::Rect::FromSize({now.left, now.top}, {size.x, size.y}));
      }
      return 0;
    }
    case ui::msg::kMove: {
      const ui::Point at = ui::UnpackPoint(message.lparam);
      const ui::Rect now = window.Geometry();
      if (now.left != at.x || now.top != at.y) {
        window.SetGeometry(ui::Rect::FromSize(at, {now.Width(), now.Height()}));
      }
      return 0;
    }
    case ui::msg::kNotify:
      return OnNotify(message);
    case ui::msg::kCommand:
      DispatchCommand(ui::CommandId(message.wparam), ui::CommandCode(message.wparam));
      return 0;
    case ui::msg::kMenuSelect:
      OnMenuSelect(ui::CommandId(message.wparam));
      return 0;
    case ui::msg::kTimer:
      if (message.wparam == kExpiredFeedsTimerId) {
        CheckExpiredFeeds();
        return 0;
      }
      if (message.wparam == kCycleFeedsTimerId) {
        CycleFeedsStep();
        return 0;
      }
      if (message.wparam == kContentControlsHoldTimerId) {
        ReleaseContentControls();
        return 0;
      }
      // Timers with other ids are not this class's and are left to whoever set them.
      return std::nullopt;
    default:
      return OnAppMessage(message);
  }
}

std::optional<ui::MessageResult> CSearchBar::OnAppMessage(const ui::Message& message) {
  switch (message.id) {
    case WM_UPDATE_AVAILABLE:
      OnUpdateAvailable(message.wparam, message.lparam);
      return 0;
    case WM_APPLY_CONTENT_SETTINGS:
      ApplySettings();
      return 0;
    case WM_CONTENT_DOWNLOADED:
      OnContentDownloaded(message.wparam, message.lparam);
      return 0;
    case WM_BROADCAST_NOTICE:
      BroadcastNotice(message.wparam);
      return 0;
    case WM_TICKER_TOGGLED:
      OnTickerToggled();
      return 0;
    case WM_TICKER_FEED_SELECTED:
      OnTickerFeedSelected();
      return 0;
    case WM_POPUP_BLOCKER_NOTICE:
      // The context is built anew for each notice, as it is for the alerts in OnCreate.
      OnPopupBlockerNotice(PopupContext());
      return 0;
    case WM_RELEASE_CONTENT_CONTROLS:
      ReleaseContentControlsSoon();
      return 0;
    case WM_REFRESH_CONTENT:
      OnRefreshContent();
      return 0;
    case WM_MY_CONTENT_REBUILT:
      ReshowMyContent();
      return 0;
    default:
      return std::nullopt;
  }
}
