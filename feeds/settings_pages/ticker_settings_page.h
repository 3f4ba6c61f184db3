#pragma once

#include <optional>

#include "platform/ui/dialog.h"
#include "platform/ui/property_sheet.h"

class UserOptions;

// Control ids of the "Ticker" page. Each radio group's first button is its index 0.
namespace ticker_page {
inline constexpr int kInTicker = 250;  // display: 250 in a ticker, 251 as a button
inline constexpr int kAsButton = 251;
inline constexpr int kSizeLarge = 252;   // 252 large, 253 medium, 254 small
inline constexpr int kSpeedFast = 255;   // 255 fast, 256 medium, 257 slow
inline constexpr int kHorizontal = 258;  // 258 horizontal, 259 vertical
inline constexpr int kSingleFeed = 265;  // 265 one feed, 266 rotate
inline constexpr int kRotate = 266;
inline constexpr int kInterval = 246;
inline constexpr int kMinutesLabel = 285;
inline constexpr int kOpenInNewWindow = 263;       // 263 new window, 264 existing, 284 their label
inline constexpr int kOpenInExistingWindow = 264;  // (all three hidden)
inline constexpr int kOpenLabel = 284;
}  // namespace ticker_page

// The "Ticker" page of the settings sheet: ticker or plain button, size, speed, direction, feed
// rotation with its interval, and where headlines open. It fills itself from the options when
// first shown (a value outside a group's range leaves that group without a choice) and writes
// them into the in-memory options on the sheet's apply; the sheet saves and announces them.
// "As a Button" greys the ticker's own controls, which are still read and checked at apply. The
// apply refuses, with a beep and the focus on the field, an interval that is not a number from 1
// to 2147483647, and refuses when any group has no choice.
//
// One object per sheet run; the options outlive it. GUI thread.
class CTickerSettingsPage : public platform::ui::WindowHandler {
 public:
  explicit CTickerSettingsPage(UserOptions& options) : options_(options) {}

  static platform::ui::DialogTemplate Template();
  platform::ui::PropertySheet::Page Page() { return {Template(), this}; }

  std::optional<platform::ui::MessageResult> HandleMessage(
      platform::ui::Window& window, const platform::ui::Message& message) override;

 private:
  void OnInit(platform::ui::Dialog& page);
  void EnableTickerControls(bool enable);
  platform::ui::MessageResult Apply();

  UserOptions& options_;
  platform::ui::WindowHandle page_ = platform::ui::WindowHandle::kNone;
};
