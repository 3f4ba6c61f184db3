#pragma once

#include <cstdint>
#include <string>

namespace platform::browser::band {

struct BandSize {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// Which fields of a BandInfo the host asks for (BandInfo::mask). The band fills only those.
namespace band_info_mask {
inline constexpr std::uint32_t kMinSize = 0x0001;
inline constexpr std::uint32_t kMaxSize = 0x0002;
inline constexpr std::uint32_t kIntegral = 0x0004;
inline constexpr std::uint32_t kActual = 0x0008;
inline constexpr std::uint32_t kTitle = 0x0010;
inline constexpr std::uint32_t kModeFlags = 0x0020;
inline constexpr std::uint32_t kBackgroundColor = 0x0040;
}  // namespace band_info_mask

// BandInfo::mode_flags.
namespace band_mode {
inline constexpr std::uint32_t kNormal = 0x0000;
inline constexpr std::uint32_t kVariableHeight = 0x0008;
// The band wants the background colour it gave, not the container's.
inline constexpr std::uint32_t kBackgroundColor = 0x0040;
// When the band is narrower than its actual width, the host shows a chevron for the rest.
inline constexpr std::uint32_t kUseChevron = 0x0080;
// The band starts a row of its own.
inline constexpr std::uint32_t kBreak = 0x0100;
}  // namespace band_mode

// How the container lays its bands out; ours is always a horizontal strip above the page.
enum class BandViewMode : std::uint32_t { kHorizontal = 0, kVertical = 1, kFloating = 2 };

// The question and the answer of DeskBand::GetBandInfo. The host sets `mask` and `mode_flags`
// (its current flags, which the band may keep or change); the band fills the fields `mask`
// names. Sizes are in pixels, x the width and y the height. A zero width of `actual` means the
// band has no preferred width: the host gives it the minimum.
struct BandInfo {
  std::uint32_t mask = 0;
  BandSize min_size;
  BandSize max_size;
  BandSize integral;
  BandSize actual;
  std::string title;
  std::uint32_t mode_flags = band_mode::kNormal;
  std::uint32_t background_color = 0;  // 0x00BBGGRR, used with band_mode::kBackgroundColor
};

}  // namespace platform::browser::band
