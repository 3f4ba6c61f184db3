#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/ui/image.h"
#include "platform/ui/window.h"

namespace platform::ui {

// Button styles and states, with the system's values so that stored and computed masks agree.
namespace button_style {
inline constexpr std::uint32_t kButton = 0x00;
inline constexpr std::uint32_t kSeparator = 0x01;  // a gap of `width`; child windows lie over it
inline constexpr std::uint32_t kCheck = 0x02;      // toggles checked on each press
inline constexpr std::uint32_t kGroup = 0x04;      // with kCheck: one checked in a run of these
inline constexpr std::uint32_t kCheckGroup = kCheck | kGroup;
inline constexpr std::uint32_t kDropDown = 0x08;  // an arrow part that raises a drop-down
inline constexpr std::uint32_t kAutoSize = 0x10;  // as wide as its content
inline constexpr std::uint32_t kNoPrefix = 0x20;  // "&" is shown literally
inline constexpr std::uint32_t kShowText = 0x40;  // text drawn (otherwise it is the tooltip only)
inline constexpr std::uint32_t kWholeDropDown = 0x80;  // the whole face raises the drop-down
}  // namespace button_style

namespace button_state {
inline constexpr std::uint8_t kChecked = 0x01;
inline constexpr std::uint8_t kPressed = 0x02;
inline constexpr std::uint8_t kEnabled = 0x04;
inline constexpr std::uint8_t kHidden = 0x08;
}  // namespace button_state

inline constexpr int kNoImage = -2;

struct ButtonImage {
  int list = 0;  // which of the toolbar's image lists
  int index = kNoImage;
  friend bool operator==(const ButtonImage&, const ButtonImage&) = default;
};

struct ToolbarButton {
  int command = 0;
  ButtonImage image;
  std::uint8_t state = button_state::kEnabled;
  std::uint32_t style = button_style::kButton;
  std::string text;
  int width = 0;  // separators: the gap (0 = the default); buttons: fixed width (0 = computed)
  std::intptr_t data = 0;
};

// A partial change of a button; fields left empty keep their value.
struct ButtonUpdate {
  std::optional<std::string> text;
  std::optional<ButtonImage> image;
  std::optional<std::uint8_t> state;
  std::optional<std::uint32_t> style;
  std::optional<int> width;
  std::optional<std::intptr_t> data;
};

enum class ImageListRole { kNormal, kHot, kDisabled };

// A horizontal row of buttons and separators. Presses go to the owner (the parent unless set) as
// msg::kCommand with the button's command; a drop-down part raises notify_code::kToolbarDropDown;
// the pointer resting on a button asks the owner for its tooltip (kTooltipText). Buttons that do
// not fit the width are left out and a chevron at the right end offers them as a menu. GUI thread.
class Toolbar : public Window {
 public:
  static Toolbar* Create(const WindowSpec& spec);

  void SetOwner(WindowHandle owner) { owner_ = owner; }
  void SetImageList(int list, ImageListRole role, std::shared_ptr<ImageList> images);
  std::shared_ptr<ImageList> GetImageList(int list, ImageListRole role) const;

  bool AddButtons(std::span<const ToolbarButton> buttons);
  bool InsertButton(int index, const ToolbarButton& button);  // index == count appends
  bool DeleteButton(int index);
  int ButtonCount() const { return static_cast<int>(buttons_.size()); }
  int CommandToIndex(int command) const;  // -1 for none
  std::optional<ToolbarButton> ButtonAt(int index) const;
  std::optional<ToolbarButton> ButtonByCommand(int command) const;
  bool SetButtonInfo(int command, const ButtonUpdate& update);

  bool SetState(int command, std::uint8_t state);
  std::optional<std::uint8_t> GetState(int command) const;
  bool HideButton(int command, bool hide);
  bool EnableButton(int command, bool enable);
  bool CheckButton(int command, bool check);
  bool IsButtonChecked(int command) const;

  // A hidden button has an empty rectangle at its place. Nothing for an unknown index.
  std::optional<Rect> ItemRect(int index) const;
  std::optional<Rect> ButtonRect(int command) const;
  // The index of the first button cut off by the width, or nothing when everything fits.
  std::optional<int> FirstClippedIndex() const;
  std::optional<Rect> ChevronRect() const;
  // The row's height: the font, the images and the controls laid over the buttons.
  int ButtonHeight() const;
  Size IdealSize() const;  // what the buttons need without clipping

  // The text a button draws ("&" rules applied); empty when it shows no text.
  std::string DrawnText(int index) const;
  // Presses a button as a click would (a drop-down part when `arrow`); for keyboard use and tests.
  enum class Part { kFace, kArrow };
  void PressButton(int command, Part part = Part::kFace);
  // Asks the owner for the tooltip of the button at a client point, as a resting pointer does.
  // Child windows of the toolbar ask it for theirs the same way, by the button under them.
  std::string RequestTooltip(Point client_point);
  // Opens the chevron menu of the clipped buttons; a choice acts as a press of that button.
  void OpenChevron();

  // Keyboard use. The items are the shown, enabled buttons and the controls laid over
  // separators, left to right, then the chevron while buttons are cut off. The toolbar itself
  // takes the focus for a button or the chevron (drawn focused; Enter or Space presses it, Down
  // or Alt+Down opens its drop-down or the chevron's menu) and hands it to a control.
  // FocusItem answers false for an index that is no item.
  static constexpr int kChevronItem = -1;  // the item index of the chevron
  bool FocusItem(int index);
  // The item index of the keyboard focus: the focused button or kChevronItem, or the button whose
  // separator the focused control lies over; nothing when the focus is elsewhere.
  std::optional<int> FocusedItem() const;
  // Moves the focus `step` items on (wrapping) from where it is; false when there is no item.
  bool MoveFocus(int step);
  // The shown control of this toolbar lying over the separator at `index`, if any.
  Window* ControlOver(int index) const;

 protected:
  WindowHandle NotificationTarget() const override;

 private:
  friend class ToolbarWidget;
  friend class ToolbarAccessible;
  explicit Toolbar(const WindowSpec& spec);
  struct Layout {
    std::vector<Rect> rects;
    std::optional<int> first_clipped;
    Rect chevron;
  };
  Layout ComputeLayout() const;
  int ButtonWidth(const ToolbarButton& button) const;
  int ChildControlsHeight() const;
  int Index(int command) const { return CommandToIndex(command); }
  void Relayout();
  void OnPress(int index, bool arrow);
  std::vector<int> KeyboardItems() const;
  bool ArrowHit(int index, Point client_point) const;
  std::optional<int> IndexAt(Point client_point) const;

  std::vector<ToolbarButton> buttons_;
  std::shared_ptr<ImageList> lists_[8][3];
  WindowHandle owner_ = WindowHandle::kNone;
};

}  // namespace platform::ui
