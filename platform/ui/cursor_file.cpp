/*
 * Reads the type, image count, size and hot spot from the start of an icon or cursor file, without
 * touching the picture data.
 */
#include "platform/ui/cursor_file.h"

namespace platform::ui {
namespace {

// Little-endian: the bytes 0x20 0x01 give 0x120, or 288. The caller must have checked that at + 1
// is inside the data.
int Word(std::span<const std::uint8_t> bytes, std::size_t at) {
  return bytes[at] | (bytes[at + 1] << 8);
}

}  // namespace

std::optional<IconDirectoryEntry> ReadIconDirectory(std::span<const std::uint8_t> bytes) {
  // Header: reserved 0, type (1 icon, 2 cursor), count; then 16-byte entries.
  constexpr std::size_t kHeader = 6;
  constexpr std::size_t kEntry = 16;
  if (bytes.size() < kHeader + kEntry) return std::nullopt;
  const int type = Word(bytes, 2);
  const int count = Word(bytes, 4);
  if (Word(bytes, 0) != 0 || (type != 1 && type != 2) || count == 0) return std::nullopt;
  IconDirectoryEntry entry;
  entry.type = static_cast<IconDirectoryEntry::Type>(type);
  entry.count = count;
  // A size is one byte, which cannot hold 256, so the format writes that as 0.
  entry.size = {bytes[kHeader] == 0 ? 256 : bytes[kHeader],
                bytes[kHeader + 1] == 0 ? 256 : bytes[kHeader + 1]};
  if (entry.type == IconDirectoryEntry::Type::kCursor) {
    entry.hotspot = {Word(bytes, kHeader + 4), Word(bytes, kHeader + 6)};
  }
  return entry;
}

}  // namespace platform::ui
