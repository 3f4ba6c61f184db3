#pragma once

#include <cstdint>

#include "platform/browser/browser_types.h"
#include "platform/com/unknown.h"

namespace platform::browser::band {

// A keyboard message as the host hands it to a band before its own handling. `key` is the
// virtual-key code (see key_code) for key-down and key-up, the character code for a character
// message.
struct InputMessage {
  WindowHandle window = WindowHandle::kNone;  // the window that has the focus
  std::uint32_t message = 0;                  // input_message::k...
  std::uint32_t key = 0;
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
};

namespace input_message {
inline constexpr std::uint32_t kKeyDown = 0x0100;
inline constexpr std::uint32_t kKeyUp = 0x0101;
inline constexpr std::uint32_t kChar = 0x0102;
// The message a band forwards a translated accelerator to its focused field with.
inline constexpr std::uint32_t kForwardMessage = 0x037F;
}  // namespace input_message

// Virtual-key codes of the keys a band may care about; letters and digits are their upper-case
// ASCII codes ('A'..'Z', '0'..'9').
namespace key_code {
inline constexpr std::uint32_t kBack = 0x08;
inline constexpr std::uint32_t kTab = 0x09;
inline constexpr std::uint32_t kReturn = 0x0D;
inline constexpr std::uint32_t kShift = 0x10;
inline constexpr std::uint32_t kControl = 0x11;
inline constexpr std::uint32_t kMenu = 0x12;
inline constexpr std::uint32_t kEscape = 0x1B;
inline constexpr std::uint32_t kSpace = 0x20;
inline constexpr std::uint32_t kPrior = 0x21;
inline constexpr std::uint32_t kNext = 0x22;
inline constexpr std::uint32_t kEnd = 0x23;
inline constexpr std::uint32_t kHome = 0x24;
inline constexpr std::uint32_t kLeft = 0x25;
inline constexpr std::uint32_t kUp = 0x26;
inline constexpr std::uint32_t kRight = 0x27;
inline constexpr std::uint32_t kDown = 0x28;
inline constexpr std::uint32_t kInsert = 0x2D;
inline constexpr std::uint32_t kDelete = 0x2E;
inline constexpr std::uint32_t kF1 = 0x70;  // kF1 + n - 1 for Fn, up to F12
}  // namespace key_code

// The keyboard side of a band.
class InputObject : public com::Unknown {
 public:
  static constexpr com::Guid kIid = com::MakeGuid("7ECC6138-D498-46FB-9D23-FD1E894DD851");

  // The host activates the band (the user tabbed into it, or clicked it) or deactivates it.
  // `message` is the input that caused it, or null. S_OK.
  virtual com::HRESULT UIActivateIO(bool activate, const InputMessage* message) = 0;
  // S_OK when the keyboard focus is in the band's window or below it, else S_FALSE.
  virtual com::HRESULT HasFocusIO() = 0;
  // Offered every key message while the band has the focus, before anything else sees it. S_OK:
  // the band handled it and the host drops it; S_FALSE: the host goes on as usual.
  virtual com::HRESULT TranslateAcceleratorIO(const InputMessage& message) = 0;
};

// The host's side of the keyboard: the band reports here when a window of its own gains or loses
// the focus, so that the host knows which band to offer keys to.
class InputObjectSite : public com::Unknown {
 public:
  static constexpr com::Guid kIid = com::MakeGuid("424B182B-D631-45D8-90D3-7A641BFB854F");

  // `object` is the band (any of its interfaces). E_INVALIDARG for a null object or one that is
  // not a band of this site.
  virtual com::HRESULT OnFocusChangeIS(com::Unknown* object, bool has_focus) = 0;
};

}  // namespace platform::browser::band
