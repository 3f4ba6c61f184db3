#pragma once

#include <cstdint>

#include "platform/browser/browser_types.h"
#include "platform/com/unknown.h"

namespace platform::browser::band {

// A keyboard message as the host hands it to a band before its own handling. `key` is the
// window system's key code (platform::ui::key, letters and digits as their upper-case ASCII
// codes) for key-down and key-up, the character code for a character message.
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
