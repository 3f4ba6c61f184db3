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

// One picture cell of the strip: answers a colour for a point, kClear for none. Points are
// continuous on the 16-pixel grid (x = 0 is the middle of the first pixel), so that a cell is
// drawn from its shapes at every scale.
using Painter = std::function<std::uint32_t(double x, double y)>;

// Whether a coordinate lies on the pixels first..last (inclusive) of the 16-pixel grid.
bool Between(double value, int first, int last) {
  return value >= first - 0.5 && value <= last + 0.5;
}

bool InRing(double x, double y, double cx, double cy, double inner, double outer) {
  const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
  return d >= inner && d <= outer;
}

std::uint32_t Go(double x, double y) {  // a green arrow pointing right
  const bool shaft = Between(y, 6, 9) && Between(x, 2, 8);
  const bool head = Between(x, 8, 14) && std::abs(y - 7.5) <= 14.5 - x;
  return shaft || head ? 0x2E8B3A : kClear;
}

std::uint32_t Popup(double x, double y) {  // a small window with a title bar
  if (!Between(x, 2, 13) || !Between(y, 3, 12)) return kClear;
  if (y < 5.5) return 0x2F5FA8;
  return x < 2.5 || x > 12.5 || y > 11.5 ? 0x2F5FA8 : kWhite;
}

std::uint32_t Page(double x, double y) {  // an envelope
  if (!Between(x, 1, 14) || !Between(y, 4, 12)) return kClear;
  if (x < 1.5 || x > 13.5 || y < 4.5 || y > 11.5) return 0x6B4E16;
  const double fold = 4.75 + (x <= 7.5 ? x - 1 : 14 - x) / 2;
  return std::abs(y - fold) <= 0.5 ? 0x6B4E16 : 0xF4E3B0;
}

std::uint32_t Search(double x, double y) {  // a magnifying glass
  if (InRing(x, y, 6.5, 6.5, 3.0, 5.0)) return 0x303030;
  if (std::hypot(x + 0.5 - 6.5, y + 0.5 - 6.5) < 3.0) return 0xBFE3F7;
  const bool handle = Between(x, 9, 14) && Between(y, 9, 14) && std::abs(x - y) <= 1;
  return handle ? 0x7A4A1C : kClear;
}

std::uint32_t Highlight(double x, double y) {  // a marker stroke under a pen
  if (Between(y, 12, 14) && Between(x, 1, 14)) return 0xF7E600;
  const double d = x + y;
  if (d >= 13.5 && d <= 17.5 && Between(x, 4, 13)) return x < 6.5 ? 0x404040 : 0xE0A000;
  return kClear;
}

std::uint32_t Logo(double x, double y) {  // a plain ring, for brands without a logo of their own
  return InRing(x, y, 8, 8, 3.5, 7.0) ? 0x1F6FB2 : kClear;
}

// The cells side by side at `scale` times 16 pixels each.
Pixels Paint(const std::vector<Painter>& cells, int scale) {
  const int cell = kSize * scale;
  Pixels out{static_cast<int>(cells.size()) * cell, cell, {}};
  out.rgb.resize(static_cast<std::size_t>(out.width * out.height));
  for (int y = 0; y < cell; ++y) {
    for (int x = 0; x < out.width; ++x) {
      const double gx = ((x % cell) + 0.5) / scale - 0.5;
      const double gy = (y + 0.5) / scale - 0.5;
      out.rgb[static_cast<std::size_t>(y * out.width + x)] = cells[x / cell](gx, gy);
    }
  }
  return out;
}

Pixels MaskOf(const Pixels& pixels) {
  Pixels mask = pixels;
  for (std::uint32_t& p : mask.rgb) p = p == kClear ? kWhite : kBlack;
  return mask;
}

std::vector<bool> ClearOf(const Pixels& pixels) {
  std::vector<bool> clear;
  for (std::uint32_t p : pixels.rgb) clear.push_back(p == kClear);
  return clear;
}

// Decodes the picture through the image loader from scratch files of our own, read back at once
// and deleted: nothing is gained by syncing them to disk, and on a busy disk the sync would hold
// up the first toolbar window. A bitmap's sharp picture goes beside it as "<name>@2x.bmp".
std::optional<platform::ui::Image> Decode(const std::string& bytes, platform::ui::ImageKind kind,
                                          const std::string& sharp_bytes = {}) {
  const auto scratch = platform::fs::CreateTempFile("ostrin-picture-");
  if (!scratch.ok()) return std::nullopt;
  const std::string path = *scratch + ".bmp";
  const std::string sharp_path = *scratch + "@2x.bmp";
  auto put = [](const std::string& to, const std::string& data) {
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    out.close();
    return static_cast<bool>(out);
  };
  std::optional<platform::ui::Image> image;
  const bool written = put(path, bytes) && (sharp_bytes.empty() || put(sharp_path, sharp_bytes));
  if (written) image = platform::ui::LoadImageFile(path, kind);
  (void)platform::fs::DeleteFile(path);
  if (!sharp_bytes.empty()) (void)platform::fs::DeleteFile(sharp_path);
  (void)platform::fs::DeleteFile(*scratch);
  return image;
}

std::optional<Set> Build() {
  const std::vector<Painter> cells{Go, Popup, Page, Search, Highlight, Logo};
  const Pixels strip = Paint(cells, 1);
  const Pixels sharp_strip = Paint(cells, 2);
  const Pixels logo = Paint({Logo}, 1);
  const Pixels sharp_logo = Paint({Logo}, 2);
  using platform::ui::ImageKind;
  auto strip_image = Decode(EncodeBitmap(strip), ImageKind::kBitmap, EncodeBitmap(sharp_strip));
  auto mask_image =
      Decode(EncodeBitmap(MaskOf(strip)), ImageKind::kBitmap, EncodeBitmap(MaskOf(sharp_strip)));
  auto icon_image = Decode(EncodeIcon({{logo, ClearOf(logo)}, {sharp_logo, ClearOf(sharp_logo)}}),
                           ImageKind::kIcon);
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

std::string EncodeIcon(const std::vector<IconImage>& images) {
  std::string out;
  PutLittleEndian(out, 0, 2);
  PutLittleEndian(out, 1, 2);  // an icon
  PutLittleEndian(out, static_cast<std::uint32_t>(images.size()), 2);
  std::vector<std::string> bodies;
  for (const IconImage& image : images) {
    const Pixels& pixels = image.pixels;
    const int mask_row = (pixels.width + 31) / 32 * 4;
    std::string body;
    PutLittleEndian(body, 40, 4);
    PutLittleEndian(body, static_cast<std::uint32_t>(pixels.width), 4);
    PutLittleEndian(body, static_cast<std::uint32_t>(pixels.height * 2), 4);  // colour and mask
    PutLittleEndian(body, 1, 2);
    PutLittleEndian(body, 32, 2);
    for (int i = 0; i < 6; ++i) PutLittleEndian(body, 0, 4);
    for (int y = pixels.height - 1; y >= 0; --y) {
      for (int x = 0; x < pixels.width; ++x) {
        const auto i = static_cast<std::size_t>(y * pixels.width + x);
        PutLittleEndian(body, (image.transparent[i] ? 0u : 0xFF000000u) | pixels.rgb[i], 4);
      }
    }
    for (int y = pixels.height - 1; y >= 0; --y) {
      std::string row(static_cast<std::size_t>(mask_row), '\0');
      for (int x = 0; x < pixels.width; ++x) {
        if (image.transparent[static_cast<std::size_t>(y * pixels.width + x)]) {
          row[static_cast<std::size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
        }
      }
      body += row;
    }
    bodies.push_back(std::move(body));
  }
  std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    out.push_back(static_cast<char>(images[i].pixels.width & 0xFF));
    out.push_back(static_cast<char>(images[i].pixels.height & 0xFF));
    PutLittleEndian(out, 0, 2);
    PutLittleEndian(out, 1, 2);
    PutLittleEndian(out, 32, 2);
    PutLittleEndian(out, static_cast<std::uint32_t>(bodies[i].size()), 4);
    PutLittleEndian(out, offset, 4);
    offset += static_cast<std::uint32_t>(bodies[i].size());
  }
  for (const std::string& body : bodies) out += body;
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
