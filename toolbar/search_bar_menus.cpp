// The toolbar window's menus, drop-downs, tooltips and status texts.

#include <cstdio>

#include "config/brand_configuration.h"
#include "config/content_button.h"
#include "config/named_commands.h"
#include "config/options.h"
#include "popup/ui/popup_blocker_button.h"
#include "resources/ostrin/strings.h"
#include "search/engine_catalogue.h"
#include "search/engine_menu.h"
#include "search/search_field.h"
#include "toolbar/menu_item_ids.h"
#include "toolbar/search_bar.h"

namespace ui = platform::ui;

namespace {

constexpr unsigned kIdsEngineTip = 101;
constexpr unsigned kIdsGoTip = 102;
constexpr unsigned kIdsHighlightTip = 105;
constexpr unsigned kIdsLogoTip = 106;  // %s: the toolbar's display name
constexpr unsigned kIdsEmailPageTip = 129;
constexpr unsigned kIdsMyContentTip = 173;

std::string Resource(unsigned id) {
  return resources::ostrin::ResourceString(id);
}

// Fills the toolbar's display name into a resource text by plain substitution, not printf
// formatting, so a percent sign in the name is harmless. Only the first "%s" is replaced; a text
// without one comes back unchanged.
std::string WithToolbarName(unsigned id) {
  const std::string format = Resource(id);
  const std::string name = Resource(resources::ostrin::kIdsToolbarName);
  const auto at = format.find("%s");
  return at == std::string::npos ? format : format.substr(0, at) + name + format.substr(at + 2);
}

bool InContentRange(int command) {
  return command >= kFirstContentId && command <= kLastContentId;
}

bool InFieldRange(int command) {
  return command >= kFirstSearchFieldCommandId && command <= kLastSearchFieldId;
}

}  // namespace

// Appends to engine_menu_ as it stands and clears only the id map, so the menu must exist and be
// empty beforehand.
void CSearchBar::BuildEngineMenu() {
  engines_by_id_.clear();
  const EngineMenuData data = MakeEngineMenuData(engines_->entries());
  for (const EngineMenuEntry& entry : data.entries) {
    if (entry.separator) {
      engine_menu_->AppendSeparator();
      continue;
    }
    engine_menu_->AppendItem(entry.commandId, entry.label);
    // The engine's picture (its icon, else its bitmap through its mask) beside its name.
    ui::ImageList picture(kSmallImage);
    // A negative result means no picture was added, and the item then shows its label alone. The
    // image list is new for each entry, so the picture is always at index 0.
    if (AddButtonImage(picture, entry.engine->icon, entry.engine->bitmap,
                       entry.engine->bitmapmask) >= 0) {
      engine_menu_->SetItemImage(entry.commandId, picture.At(0));
    }
    // OnMenuSelect reads the help text through this pointer long after `data` is gone, so the
    // engine must outlive the map entry.
    engines_by_id_[entry.commandId] = entry.engine;
  }
  engine_check_first_ = data.lowest_command;
  engine_check_last_ = data.highest_command;
  current_engine_id_ = data.first_engine != nullptr ? data.first_engine->commandId : 0;
  // The start-up choice is posted so that it runs once creation has finished, like a choice
  // made in the menu.
  const int starting = ChooseStartingEngine(data, options_->Snapshot().DefaultSearchId);
  // 0 means there is no engine to start with, and nothing is posted.
  if (starting != 0) {
    ui::PostMessage(handle_, {ui::msg::kCommand, ui::PackCommand(starting, 0), 0});
  }
}

// Fills `menu` recursively. The tests run in order: a separator ignores its other fields, and an
// item with a submenu ignores its own command.
void CSearchBar::BuildMenu(const std::vector<MenuItem>& items, ui::Menu& menu) {
  for (const MenuItem& item : items) {
    int id = 0;
    if (item.separator) {
      menu.AppendSeparator();
      continue;
    }
    if (!item.submenu.empty()) {
      auto submenu = ui::Menu::CreatePopup();
      // Filled before it is attached, because the move below gives the submenu away.
      BuildMenu(item.submenu, *submenu);
      menu.AppendSubmenu(item.text, std::move(submenu));
      continue;
    }
    if (item.hasCommand) {
      id = static_cast<int>(item.commandId);
    } else {
      id = AddressItemId(item);
      // Stores the address of the caller's element, so the vector holding it must not be freed or
      // reallocated while the map is in use. Should two items get the same id, the later one
      // replaces the earlier.
      menu_items_by_id_[id] = &item;
    }
    // The popup blocker finds its two toggle items (514, 32764) by searching the menus when it
    // brings them up to date, so no record of them is kept here.
    menu.AppendItem(id, item.text);
  }
}

const MenuItem* CSearchBar::MenuItemById(int command) const {
  const auto found = menu_items_by_id_.find(command);
  return found == menu_items_by_id_.end() ? nullptr : found->second;
}

// Opens the menu at the button's lower left corner in screen coordinates. Without a toolbar, or
// when the button has no rectangle, nothing is shown.
void CSearchBar::ShowButtonMenu(int command, const ui::Menu& menu) {
  ui::Toolbar* bar = toolbar();
  if (bar == nullptr) return;
  const auto rect = bar->ButtonRect(command);
  if (!rect) return;
  const ui::Point top_left = bar->ClientToScreen({rect->left, rect->top});
  const ui::Point bottom_right = bar->ClientToScreen({rect->right, rect->bottom});
  std::uint32_t flags = ui::track::kRightButton;
  ui::Point at{top_left.x, bottom_right.y};
  // The height is estimated as item count times one item height. With 20 items of 20 pixels and a
  // button ending at 700 on a screen 1080 high, 400 + 700 exceeds 1080, so the menu's bottom edge
  // goes to the button's top. A sum of exactly 1080 still opens downward.
  if (menu.ItemCount() * ui::MenuItemHeight() + bottom_right.y > ui::ScreenHeight()) {
    at.y = top_left.y;
    flags |= ui::track::kBottomAlign;
  }
  // The ticker's menu lines up with the button's right edge and extends to the left.
  if (IsTickerButton(command)) {
    at.x = bottom_right.x;
    flags |= ui::track::kRightAlign;
  }
  ui::TrackPopupMenu(menu, flags, at, *bar);
}

bool CSearchBar::IsTickerButton(int command) const {
  const ContentButton* button = ContentButtonByCommand(command);
  return button != nullptr && button->feature == "MyNewsTicker";
}

// Finds a button by position, with two consecutive ids for each: kFirstContentId + 2 and + 3 both
// give index 1. The lower bound test is essential, since kFirstContentId - 1 would also divide to
// index 0.
const ContentButton* CSearchBar::ContentButtonAt(int command) const {
  const ContentButtons& buttons = brand_->content_buttons();
  const auto index = static_cast<std::size_t>((command - kFirstContentId) / 2);
  return command >= kFirstContentId && index < buttons.size() ? &buttons[index] : nullptr;
}

// Matches the button's own commandId, unlike ContentButtonAt, which computes a position. The first
// match wins.
const ContentButton* CSearchBar::ContentButtonByCommand(int command) const {
  for (const ContentButton& button : brand_->content_buttons()) {
    if (static_cast<int>(button.commandId) == command) return &button;
  }
  return nullptr;
}

ui::MessageResult CSearchBar::OnNotify(const ui::Message& message) {
  const ui::NotifyHeader& header = ui::NotifyOf(message);
  if (header.code == ui::notify_code::kToolbarDropDown) {
    OnDropDown(ui::NotifyRecord<ui::ToolbarDropDown>(message).command);
  } else if (header.code == ui::notify_code::kTooltipText) {
    // Must be a reference: the text is handed back by writing it into the sender's record.
    auto& request = ui::NotifyRecord<ui::TooltipTextRequest>(message);
    request.text = TooltipText(request.command);
  }
  return 0;
}

void CSearchBar::OnDropDown(int command) {
  if (InFieldRange(command)) {
    if (CSearchField* field = FieldByCommand(command)) field->OnDropDown();
  } else if (InContentRange(command)) {
    DispatchCommand(command, 0, /*drop_down=*/true);
  } else if (command == kEngineButtonId) {
    ShowButtonMenu(command, *engine_menu_);
  } else if (command == kLogoButtonId) {
    ShowButtonMenu(command, *logo_menu_);
  } else if (command == kPopupBlockerButtonId) {
    ShowButtonMenu(command, *popup_menu_);
  } else if (command == static_cast<int>(kCmdMyHeadlinesPage)) {
    // The ticker's feed menu is built afresh each time; its items are numbered from 15000.
    auto menu = ui::Menu::CreatePopup();
    BuildTickerMenu(*menu);
    ShowButtonMenu(command, *menu);
  }
}

// Fixed ids are tested before the ranges, so they keep their own tip even if a range includes
// them. An unknown command gets an empty text.
std::string CSearchBar::TooltipText(int command) {
  switch (command) {
    case kEngineButtonId:
      return Resource(kIdsEngineTip);
    case kGoButtonId:
      return Resource(kIdsGoTip);
    case kHighlightButtonId:
      return Resource(kIdsHighlightTip);
    case kLogoButtonId:
      return WithToolbarName(kIdsLogoTip);
    case kEmailPageButtonId:
      return Resource(kIdsEmailPageTip);
    case kPopupBlockerButtonId:
      return PopupBlockerTooltip(PopupContext());
    case static_cast<int>(kCmdHoroscopesButton):
    case static_cast<int>(kCmdWeatherButton): {
      const char* feature =
          command == static_cast<int>(kCmdWeatherButton) ? "WeatherButton" : "HoroscopesButton";
      // Looked up by feature name, as the brand may lack this button; the tip is then empty.
      const ContentButton* button = brand_->FindContentButton(feature);
      return button != nullptr ? button->flybyhelp : std::string();
    }
    case static_cast<int>(kCmdMyHeadlinesPage):
      return Resource(kIdsMyContentTip);
    default:
      break;
  }
  // The upper end is a member, so the range follows the current word buttons and is empty while it
  // lies below kFirstWordButtonId.
  if (command >= kFirstWordButtonId && command <= last_word_button_id_) {
    return WordButtonTooltip(command);
  }
  if (InFieldRange(command)) {
    const CSearchField* field = FieldByCommand(command);
    return field != nullptr ? field->Tooltip() : std::string();
  }
  if (command >= kFirstContentId && command < kLastContentId) {
    const ContentButton* button = ContentButtonAt(command);
    return button != nullptr ? button->flybyhelp : std::string();
  }
  return {};
}

// The first lookup that knows the command decides, even if its help is empty: engines, then
// recorded menu items, then content buttons.
void CSearchBar::OnMenuSelect(int command) {
  std::string help;
  if (const auto engine = engines_by_id_.find(command); engine != engines_by_id_.end()) {
    help = engine->second->flybyhelp;
  } else if (const MenuItem* item = MenuItemById(command)) {
    help = item->flybyhelp;
  } else if (const ContentButton* button = ContentButtonByCommand(command)) {
    help = button->flybyhelp;
  }
  // Sent even when no help was found, so that the previous item's text is not left standing.
  if (auto browser = host_.Browser()) browser->PutStatusText(help);
}
