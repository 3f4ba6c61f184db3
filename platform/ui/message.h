#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/geometry.h"

namespace platform::ui {

using MessageId = std::uint32_t;
using WParam = std::uintptr_t;
using LParam = std::intptr_t;
using MessageResult = std::intptr_t;

struct Message {
  MessageId id = 0;
  WParam wparam = 0;
  LParam lparam = 0;
};

// Message numbers. They are the system's own, because its code packs and compares them (a
// command posted as 0x101FB, the toolbar's messages from 0x8000) and they travel through queues
// unchanged; every number not listed here is delivered as it is.
namespace msg {
inline constexpr MessageId kDestroy = 0x0002;     // last message a window's handlers receive
inline constexpr MessageId kMove = 0x0003;        // lparam: PackPoint of the new position
inline constexpr MessageId kSize = 0x0005;        // lparam: PackPoint(width, height)
inline constexpr MessageId kSetFocus = 0x0007;    // the window gained the keyboard focus
inline constexpr MessageId kKillFocus = 0x0008;   // the window lost the keyboard focus
inline constexpr MessageId kNotify = 0x004E;      // wparam: control id; lparam: NotifyHeader*
inline constexpr MessageId kKeyDown = 0x0100;     // wparam: key code; lparam: key_modifier bits
inline constexpr MessageId kKeyUp = 0x0101;       // as kKeyDown
inline constexpr MessageId kInitDialog = 0x0110;  // dialogs and pages, before they are shown
inline constexpr MessageId kCommand = 0x0111;     // wparam: PackCommand(id, code); lparam: handle
inline constexpr MessageId kTimer = 0x0113;       // wparam: timer id
inline constexpr MessageId kMenuSelect = 0x011F;  // wparam: PackCommand(item id, menu_select)
inline constexpr MessageId kMouseMove = 0x0200;   // lparam: PackPoint in client coordinates
inline constexpr MessageId kLButtonDown = 0x0201;
inline constexpr MessageId kLButtonUp = 0x0202;
inline constexpr MessageId kRButtonDown = 0x0204;
inline constexpr MessageId kRButtonUp = 0x0205;
inline constexpr MessageId kForwardMessage = 0x037F;  // lparam: Message* to translate
inline constexpr MessageId kUser = 0x0400;
inline constexpr MessageId kApp = 0x8000;  // the toolbar's own messages start here
}  // namespace msg

// Notification codes carried by kCommand (high half of wparam).
namespace command_code {
inline constexpr int kClicked = 0;             // buttons, check boxes, radio buttons; menus
inline constexpr int kAccelerator = 1;         // a command that came from a key
inline constexpr int kSelectionChange = 1;     // list box, combo box
inline constexpr int kDoubleClick = 2;         // list box
inline constexpr int kComboSetFocus = 3;       // combo box
inline constexpr int kComboKillFocus = 4;      // combo box
inline constexpr int kComboEditChange = 5;     // editable combo box: the user changed the text
inline constexpr int kComboDropDown = 7;       // combo box list about to open
inline constexpr int kEditSetFocus = 0x0100;   // edit
inline constexpr int kEditKillFocus = 0x0200;  // edit
inline constexpr int kEditChange = 0x0300;     // edit: text changed (typed or set)
}  // namespace command_code

// Notification codes carried by kNotify (NotifyHeader::code).
namespace notify_code {
inline constexpr int kListViewItemChanged = -101;  // ListViewItemChange
inline constexpr int kPageSetActive = -200;        // PageNotify: a page is about to show
inline constexpr int kPageApply = -202;            // PageNotify: answer kPageInvalid to refuse
inline constexpr int kTooltipText = -530;          // TooltipTextRequest
inline constexpr int kToolbarDropDown = -710;      // ToolbarDropDown
}  // namespace notify_code

// Answers of a page to kPageApply.
inline constexpr MessageResult kPageValid = 0;
inline constexpr MessageResult kPageInvalid = 1;

// Bits of kMenuSelect's code half.
namespace menu_select {
inline constexpr int kClosed = 0xFFFF;  // with item 0xFFFF: tracking ended
inline constexpr int kPopup = 0x0010;   // the item opens a submenu
}  // namespace menu_select

// Modifier bits of key messages.
namespace key_modifier {
inline constexpr LParam kShift = 1;
inline constexpr LParam kControl = 2;
inline constexpr LParam kAlt = 4;
}  // namespace key_modifier

// Key codes of key messages: the system's virtual-key numbers; letters and digits are their
// upper-case character codes.
namespace key {
inline constexpr int kBack = 0x08;
inline constexpr int kTab = 0x09;
inline constexpr int kReturn = 0x0D;
inline constexpr int kShift = 0x10;
inline constexpr int kControl = 0x11;
inline constexpr int kAlt = 0x12;
inline constexpr int kEscape = 0x1B;
inline constexpr int kSpace = 0x20;
inline constexpr int kPageUp = 0x21;
inline constexpr int kPageDown = 0x22;
inline constexpr int kEnd = 0x23;
inline constexpr int kHome = 0x24;
inline constexpr int kLeft = 0x25;
inline constexpr int kUp = 0x26;
inline constexpr int kRight = 0x27;
inline constexpr int kDown = 0x28;
inline constexpr int kInsert = 0x2D;
inline constexpr int kDelete = 0x2E;
inline constexpr int kF1 = 0x70;  // kF1 + n - 1 for Fn, up to F12
}  // namespace key

constexpr WParam PackCommand(int id, int code) {
  return (static_cast<WParam>(static_cast<std::uint16_t>(code)) << 16) |
         static_cast<std::uint16_t>(id);
}
constexpr int CommandId(WParam wparam) {
  return static_cast<int>(wparam & 0xFFFF);
}
constexpr int CommandCode(WParam wparam) {
  return static_cast<int>((wparam >> 16) & 0xFFFF);
}

constexpr LParam PackPoint(int x, int y) {
  return static_cast<LParam>((static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) << 16) |
                             static_cast<std::uint16_t>(x));
}
constexpr Point UnpackPoint(LParam lparam) {
  return {static_cast<std::int16_t>(lparam & 0xFFFF),
          static_cast<std::int16_t>((lparam >> 16) & 0xFFFF)};
}

// The start of every kNotify record. The record lives on the sender's stack for the duration of
// the send: a handler may read it and fill the fields its code asks for, never keep it.
struct NotifyHeader {
  WindowHandle from = WindowHandle::kNone;
  int id = 0;  // control id of the sender
  int code = 0;
};

struct ToolbarDropDown {
  NotifyHeader header;
  int command = 0;
  Rect button_rect;  // in the toolbar's client coordinates
};

struct TooltipTextRequest {
  NotifyHeader header;
  int command = 0;   // the button (or control id) the pointer rests on
  std::string text;  // filled by the owner; empty shows no tooltip
};

struct ListViewItemChange {
  NotifyHeader header;
  int item = 0;
  bool was_checked = false;
  bool is_checked = false;
  bool was_selected = false;
  bool is_selected = false;
};

class PropertySheet;
struct PageNotify {
  NotifyHeader header;
  PropertySheet* sheet = nullptr;
};

// The record behind a kNotify message (T starts with a NotifyHeader).
template <typename T>
T& NotifyRecord(const Message& message) {
  return *reinterpret_cast<T*>(message.lparam);
}
inline const NotifyHeader& NotifyOf(const Message& message) {
  return *reinterpret_cast<const NotifyHeader*>(message.lparam);
}

}  // namespace platform::ui
