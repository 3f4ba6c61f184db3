#pragma once

#include <cstdint>

namespace platform::browser {

// The host window of a browser, as the window system hands it out. The browser never interprets
// it; it only gives back what the host supplied when the browser was made.
enum class WindowHandle : std::uintptr_t { kNone = 0 };

// Load progress of the top-level page. Only kComplete is promised to mean something specific:
// the top-level DocumentComplete of the current page has been raised.
enum class ReadyState : std::int32_t {
  kUninitialized = 0,
  kLoading = 1,
  kLoaded = 2,
  kInteractive = 3,
  kComplete = 4,
};

enum class BarVisibility { kHide, kShow };

// Dispatch numbers of the events, as the system's sinks know them.
namespace dispid {
inline constexpr std::int32_t kStatusTextChange = 102;
inline constexpr std::int32_t kDownloadComplete = 104;
inline constexpr std::int32_t kBeforeNavigate2 = 250;
inline constexpr std::int32_t kNewWindow2 = 251;
inline constexpr std::int32_t kNavigateComplete2 = 252;
inline constexpr std::int32_t kOnQuit = 253;
inline constexpr std::int32_t kDocumentComplete = 259;
inline constexpr std::int32_t kClick = -600;
inline constexpr std::int32_t kMouseDown = -605;
inline constexpr std::int32_t kMouseMove = -606;
}  // namespace dispid

// Mouse buttons as an event object reports them: a bit set, 0 when no button is down.
namespace mouse_button {
inline constexpr std::int32_t kNone = 0;
inline constexpr std::int32_t kLeft = 1;
inline constexpr std::int32_t kRight = 2;
inline constexpr std::int32_t kMiddle = 4;
}  // namespace mouse_button

}  // namespace platform::browser
