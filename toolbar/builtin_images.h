#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/image.h"

// The toolbar's own pictures, which belong to the module rather than to a brand: the strip of six
// 16 x 16 images (0 go, 1 popup, 2 page, 3 search, 4 highlight, 5 logo) with its mask, and the
// logo icon used when the brand has no logo bitmap; each also drawn at twice the size for finer
// screens.
namespace builtin_images {

inline constexpr int kStripImages = 6;
inline constexpr int kPageImage = 2;
inline constexpr int kSearchImage = 3;
inline constexpr int kHighlightImage = 4;
inline constexpr int kLogoImage = 5;

// A picture as rows of 0xRRGGBB values, top row first.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> rgb;
};

// The pictures as file bytes in the formats the image loader reads (.bmp, .ico), so that they
// take the same path as a brand's files.
std::string EncodeBitmap(const Pixels& pixels);
// An icon file of one or more images (a 16-pixel one and its 32-pixel one, say); `transparent`
// marks the pixels an image leaves clear.
struct IconImage {
  Pixels pixels;
  std::vector<bool> transparent;
};
std::string EncodeIcon(const std::vector<IconImage>& images);

struct Set {
  platform::ui::Image strip;
  platform::ui::Image strip_mask;
  platform::ui::Image logo_icon;
};

// Decoded once per process on the GUI thread; nothing when a picture could not be decoded (the
// temporary folder cannot be written). The strip is kStripImages images wide.
const std::optional<Set>& Load();

}  // namespace builtin_images
