#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/ui/geometry.h"

namespace platform::ui {

// What the directory of an icon or cursor file says about its first image. Reads only the
// header bytes; input is untrusted, so every offset is checked against the data.
struct IconDirectoryEntry {
  enum class Type { kIcon = 1, kCursor = 2 };
  Type type = Type::kIcon;
  int count = 0;  // images in the file
  Size size;      // of the first image (256 where the file writes 0)
  Point hotspot;  // cursors only
};
std::optional<IconDirectoryEntry> ReadIconDirectory(std::span<const std::uint8_t> bytes);

}  // namespace platform::ui
