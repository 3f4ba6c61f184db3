/*
 * Makes a toolbar button act as a field: the button shows the choice, and a popup menu offers the
 * others. OnDropDown opens the menu with a hidden window as its owner, which passes the chosen
 * command to SelectIndex. From there ShowSelection updates the button and the menu's mark, and the
 * toolbar lays out its child windows again. Items are known by their index in the spec throughout,
 * in the menu as well as in `chosen_`.
 */
#include "search/fields/search_field_droplist.h"

namespace ui = platform::ui;

// The invisible window that owns the field's menu while it runs: the choice arrives here as a
// posted command whose identifier is the item's index.
class CSearchFieldDroplist::Receiver : public ui::WindowHandler {
 public:
  explicit Receiver(CSearchFieldDroplist& field) : field_(field) {}
  ~Receiver() override {
    // The window may already have gone together with the toolbar, its parent.
    if (ui::IsWindow(handle_)) ui::DestroyWindow(handle_);
  }
  Receiver(const Receiver&) = delete;
  Receiver& operator=(const Receiver&) = delete;

  bool Create(ui::Window& parent) {
    ui::WindowSpec spec;
    spec.parent = &parent;
    spec.visibility = ui::Visibility::kHidden;
    ui::Window* window = ui::CreateWindow(spec, this);
    if (window == nullptr) return false;
    handle_ = window->handle();
    return true;
  }
  ui::Window* window() const { return ui::FindWindow(handle_); }

  std::optional<ui::MessageResult> HandleMessage(ui::Window&, const ui::Message& message) override {
    // Forgetting the handle here keeps the destructor from using it after the window has ended.
    if (message.id == ui::msg::kDestroy) handle_ = ui::WindowHandle::kNone;
    if (message.id != ui::msg::kCommand) return std::nullopt;
    // The identifier is passed on unchecked because SelectIndex ignores an index outside the
    // items.
    field_.SelectIndex(static_cast<std::size_t>(ui::CommandId(message.wparam)));
    return 0;
  }

 private:
  CSearchFieldDroplist& field_;
  ui::WindowHandle handle_ = ui::WindowHandle::kNone;
};

CSearchFieldDroplist::CSearchFieldDroplist(const SearchEngine& engine, std::size_t spec_index,
                                           CFieldToolbar& toolbar, KeepHistoryQuery keep_history)
    : CToolbarSearchField(engine, spec_index, toolbar, std::move(keep_history)) {}

// Defined here because destroying the receiver needs the complete Receiver class.
CSearchFieldDroplist::~CSearchFieldDroplist() = default;

ui::ToolbarButton CSearchFieldDroplist::DescribePlaceholder() const {
  ui::ToolbarButton button;
  button.command = commandId();
  button.image = fieldToolbar().MagnifierImage();
  button.state = ui::button_state::kEnabled;
  button.style = ui::button_style::kShowText | ui::button_style::kAutoSize |
                 ui::button_style::kWholeDropDown | ui::button_style::kNoPrefix;
  return button;
}

// The position is not needed: the button is addressed by its command, and no control is placed
// over it.
bool CSearchFieldDroplist::Create(int) {
  ui::Toolbar* bar = fieldToolbar().FieldBar();
  if (bar == nullptr) return false;
  receiver_ = std::make_unique<Receiver>(*this);
  if (!receiver_->Create(*bar)) {
    receiver_.reset();
    return false;
  }
  menu_ = ui::Menu::CreatePopup();
  const std::string initial = fieldToolbar().FillToolbarPlaceholders(Spec().defaultvalue);
  const auto& items = Spec().droplistItems;
  for (std::size_t i = 0; i < items.size(); ++i) {
    menu_->AppendItem(static_cast<int>(i), items[i].text);
    // The search runs on after a match, so of two items with the default value the later one is
    // chosen.
    if (items[i].value == initial) chosen_ = i;
  }
  // Needs the filled menu, since it also marks the chosen item there.
  ShowSelection();
  return true;
}

int CSearchFieldDroplist::OnDropDown() {
  ui::Toolbar* bar = fieldToolbar().FieldBar();
  if (bar == nullptr || !menu_ || !receiver_ || receiver_->window() == nullptr) return 0;
  const auto rect = bar->ButtonRect(commandId());
  if (!rect) return 0;
  const int menu_height = menu_->ItemCount() * ui::MenuItemHeight();
  const ui::Point below = bar->ClientToScreen({rect->left, rect->bottom});
  std::uint32_t flags = ui::track::kLeftAlign | ui::track::kTopAlign;
  ui::Point at = below;
  // Five items of 20 pixels need 100: below a button ending at 1000 they would reach 1100, so on a
  // screen 1080 high the menu opens upwards from the button's top edge.
  if (below.y + menu_height > ui::ScreenHeight()) {
    at = bar->ClientToScreen({rect->left, rect->top});
    flags = ui::track::kLeftAlign | ui::track::kBottomAlign;
  }
  ui::TrackPopupMenu(*menu_, flags, at, *receiver_->window());
  return 0;
}

std::string CSearchFieldDroplist::Value() const {
  const auto& items = Spec().droplistItems;
  // The range check also covers a field without items, whose value is "".
  return chosen_ < items.size() ? items[chosen_].value : std::string();
}

void CSearchFieldDroplist::SelectIndex(std::size_t index) {
  if (index >= Spec().droplistItems.size()) return;
  chosen_ = index;
  ShowSelection();
  // The button sizes itself to its text, so a longer or shorter choice moves the fields and the Go
  // button after it.
  fieldToolbar().LayoutChildWindows();
}

bool CSearchFieldDroplist::ShowSelection() {
  const auto& items = Spec().droplistItems;
  if (items.empty() || chosen_ >= items.size()) return false;
  if (ui::Toolbar* bar = fieldToolbar().FieldBar()) {
    ui::ButtonUpdate update;
    update.text = items[chosen_].buttontext;
    bar->SetButtonInfo(commandId(), update);
  }
  if (menu_) {
    // The last identifier is the count less one, so three items span 0 to 2; the return above
    // rules out an empty list, which would give -1.
    menu_->CheckRadioItem(0, static_cast<int>(items.size()) - 1, static_cast<int>(chosen_));
  }
  return true;
}
