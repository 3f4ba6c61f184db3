#include "toolbar/builtin_images.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <mutex>

#include "platform/fs/file_system.h"

namespace builtin_images {
namespace {

constexpr int kSize = 16;
constexpr std::uint32_t kClear = 0xFF00FF;  // never drawn: only where the mask is white
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;

void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// One picture cell of the strip: answers a colour for each pixel, kClear for none.
using Painter = std::function<std::uint32_t(int x, int y)>;

bool InRing(int x, int y, double cx, double cy, double inner, double outer) {
  const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
  return d >= inner && d <= outer;
}

std::uint32_t Go(int x, int y) {  // a green arrow pointing right
  const bool shaft = y >= 6 && y <= 9 && x >= 2 && x <= 8;
  const bool head = x >= 8 && x <= 14 && std::abs(y - 7.5) <= 14 - x + 0.5;
  return shaft || head ? 0x2E8B3A : kClear;
}

std::uint32_t Popup(int x, int y) {  // a small window with a title bar
  if (x < 2 || x > 13 || y < 3 || y > 12) return kClear;
  if (y <= 5) return 0x2F5FA8;
  return x == 2 || x == 13 || y == 12 ? 0x2F5FA8 : kWhite;
}

std::uint32_t Page(int x, int y) {  // an envelope
  if (x < 1 || x > 14 || y < 4 || y > 12) return kClear;
  if (x == 1 || x == 14 || y == 4 || y == 12) return 0x6B4E16;
  const int fold = 4 + (x <= 7 ? x - 1 : 14 - x) / 2 + 1;
  return y == fold ? 0x6B4E16 : 0xF4E3B0;
}

std::uint32_t Search(int x, int y) {  // a magnifying glass
  if (InRing(x, y, 6.5, 6.5, 3.0, 5.0)) return 0x303030;
  if (std::hypot(x + 0.5 - 6.5, y + 0.5 - 6.5) < 3.0) return 0xBFE3F7;
  const bool handle = x >= 9 && y >= 9 && x <= 14 && y <= 14 && std::abs(x - y) <= 1;
  return handle ? 0x7A4A1C : kClear;
}

std::uint32_t Highlight(int x, int y) {  // a marker stroke under a pen
  if (y >= 12 && y <= 14 && x >= 1 && x <= 14) return 0xF7E600;
  const int d = x + y;
  if (d >= 14 && d <= 17 && x >= 4 && x <= 13) return x <= 6 ? 0x404040 : 0xE0A000;
  return kClear;
}

std::uint32_t Logo(int x, int y) {  // a plain ring, for brands without a logo of their own
  return InRing(x, y, 8, 8, 3.5, 7.0) ? 0x1F6FB2 : kClear;
}

Pixels Paint(const std::vector<Painter>& cells) {
  Pixels out{static_cast<int>(cells.size()) * kSize, kSize, {}};
  out.rgb.resize(static_cast<std::size_t>(out.width * out.height));
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < out.width; ++x) {
      out.rgb[static_cast<std::size_t>(y * out.width + x)] = cells[x / kSize](x % kSize, y);
    }
  }
  return out;
}

Pixels MaskOf(const Pixels& pixels) {
  Pixels mask = pixels;
  for (std::uint32_t& p : mask.rgb) p = p == kClear ? kWhite : kBlack;
  return mask;
}

std::optional<platform::ui::Image> Decode(const std::string& bytes, platform::ui::ImageKind kind) {
  const auto path = platform::fs::CreateTempFile("ostrin-picture-");
  if (!path.ok()) return std::nullopt;
  std::optional<platform::ui::Image> image;
  // A scratch file of our own, read back at once and deleted: nothing is gained by syncing it
  // to disk, and on a busy disk the sync would hold up the first toolbar window.
  std::ofstream out(*path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (out) image = platform::ui::LoadImageFile(*path, kind);
  (void)platform::fs::DeleteFile(*path);
  return image;
}

std::optional<Set> Build() {
  const Pixels strip = Paint({Go, Popup, Page, Search, Highlight, Logo});
  const Pixels logo = Paint({Logo});
  std::vector<bool> logo_clear;
  for (std::uint32_t p : logo.rgb) logo_clear.push_back(p == kClear);
  auto strip_image = Decode(EncodeBitmap(strip), platform::ui::ImageKind::kBitmap);
  auto mask_image = Decode(EncodeBitmap(MaskOf(strip)), platform::ui::ImageKind::kBitmap);
  auto icon_image = Decode(EncodeIcon(logo, logo_clear), platform::ui::ImageKind::kIcon);
  if (!strip_image || !mask_image || !icon_image) return std::nullopt;
  return Set{*strip_image, *mask_image, *icon_image};
}

}  // namespace

std::string EncodeBitmap(const Pixels& pixels) {
  const int row_bytes = (pixels.width * 3 + 3) / 4 * 4;
  const std::uint32_t data_size = static_cast<std::uint32_t>(row_bytes * pixels.height);
  std::string out = "BM";
  PutLittleEndian(out, 54 + data_size, 4);
  PutLittleEndian(out, 0, 4);
  PutLittleEndian(out, 54, 4);
  PutLittleEndian(out, 40, 4);
  PutLittleEndian(out, static_cast<std::uint32_t>(pixels.width), 4);
  PutLittleEndian(out, static_cast<std::uint32_t>(pixels.height), 4);
  PutLittleEndian(out, 1, 2);
  PutLittleEndian(out, 24, 2);
  PutLittleEndian(out, 0, 4);
  PutLittleEndian(out, data_size, 4);
  for (int i = 0; i < 4; ++i) PutLittleEndian(out, 0, 4);
  for (int y = pixels.height - 1; y >= 0; --y) {  // bottom-up rows
    for (int x = 0; x < pixels.width; ++x) {
      PutLittleEndian(out, pixels.rgb[static_cast<std::size_t>(y * pixels.width + x)], 3);
    }
    out.append(static_cast<std::size_t>(row_bytes - pixels.width * 3), '\0');
  }
  return out;
}

std::string EncodeIcon(const Pixels& pixels, const std::vector<bool>& transparent) {
  const int mask_row = (pixels.width + 31) / 32 * 4;
  const std::uint32_t image_size =
      40 + static_cast<std::uint32_t>(pixels.width * pixels.height * 4 + mask_row * pixels.height);
  std::string out;
  PutLittleEndian(out, 0, 2);
  PutLittleEndian(out, 1, 2);  // an icon
  PutLittleEndian(out, 1, 2);  // one image
  out.push_back(static_cast<char>(pixels.width));
  out.push_back(static_cast<char>(pixels.height));
  PutLittleEndian(out, 0, 2);
  PutLittleEndian(out, 1, 2);
  PutLittleEndian(out, 32, 2);
  PutLittleEndian(out, image_size, 4);
  PutLittleEndian(out, 22, 4);
  PutLittleEndian(out, 40, 4);
  PutLittleEndian(out, static_cast<std::uint32_t>(pixels.width), 4);
  PutLittleEndian(out, static_cast<std::uint32_t>(pixels.height * 2), 4);  // colour and mask
  PutLittleEndian(out, 1, 2);
  PutLittleEndian(out, 32, 2);
  for (int i = 0; i < 6; ++i) PutLittleEndian(out, 0, 4);
  for (int y = pixels.height - 1; y >= 0; --y) {
    for (int x = 0; x < pixels.width; ++x) {
      const auto i = static_cast<std::size_t>(y * pixels.width + x);
      PutLittleEndian(out, (transparent[i] ? 0u : 0xFF000000u) | pixels.rgb[i], 4);
    }
  }
  for (int y = pixels.height - 1; y >= 0; --y) {
    std::string row(static_cast<std::size_t>(mask_row), '\0');
    for (int x = 0; x < pixels.width; ++x) {
      if (transparent[static_cast<std::size_t>(y * pixels.width + x)]) {
        row[static_cast<std::size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
      }
    }
    out += row;
  }
  return out;
}

const std::optional<Set>& Load() {
  static std::mutex mutex;
  static std::optional<Set> set;
  std::lock_guard lock(mutex);
  // A failure is tried again at the next window: the temporary folder may become writable.
  if (!set) set = Build();
  return set;
}

}  // namespace builtin_images
