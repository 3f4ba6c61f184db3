#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/geometry.h"

namespace platform::ui {

struct ImageData;  // the backend's pixels

// A picture in memory: immutable, cheap to copy (copies share the pixels). Any thread may hold
// and copy one; loading and drawing happen on the GUI thread.
class Image {
 public:
  Image() = default;
  explicit Image(std::shared_ptr<const ImageData> data) : data_(std::move(data)) {}

  bool IsNull() const { return data_ == nullptr; }
  Size size() const;
  // The colour and opacity (0 transparent .. 255 opaque) of one pixel; nothing outside the image.
  struct Pixel {
    Color color;
    int alpha = 0;
  };
  std::optional<Pixel> PixelAt(Point point) const;
  // Writes the image as a PNG file; false on failure.
  bool SavePng(const std::string& path) const;
  // The same picture at twice the size, drawn on screens at a finer scale; null when the
  // picture has none.
  Image Sharp() const;

  const ImageData* data() const { return data_.get(); }

 private:
  std::shared_ptr<const ImageData> data_;
};

enum class ImageKind { kBitmap, kIcon, kCursor };

// Loads a .bmp, .ico or .cur file as the kind asked for. `desired` {0, 0} keeps the file's own
// size (for icons: the largest image of the file); otherwise the picture is scaled to it. A file
// that is missing or does not decode as that kind gives nothing. The picture for finer screens
// comes along: an icon's image of twice the size (or larger, scaled), a bitmap's sibling
// "<name>@2x.bmp" of exactly twice its size.
std::optional<Image> LoadImageFile(const std::string& path, ImageKind kind, Size desired = {});

// A row of equally sized images addressed by index (the toolbar's and menus' pictures). Images
// of another size are scaled to the list's size. GUI thread.
class ImageList {
 public:
  explicit ImageList(Size image_size) : image_size_(image_size) {}

  Size image_size() const { return image_size_; }
  int Count() const { return static_cast<int>(images_.size()); }
  Image At(int index) const;  // null image for an index out of range

  // Appends a strip: a bitmap as wide as several images becomes that many images. Where `mask`
  // is given, its white pixels make the bitmap's pixels transparent. Answers the index of the
  // first image added, or -1 when nothing was added.
  int Add(const Image& bitmap, const Image* mask = nullptr);
  // As Add, with the pixels of `transparent` colour made transparent.
  int AddMasked(const Image& bitmap, Color transparent);
  // Puts an icon at `index`, or appends it for -1. Answers the index used, or -1.
  int ReplaceIcon(int index, const Image& icon);
  bool Remove(int index);

 private:
  Size image_size_;
  std::vector<Image> images_;
};

}  // namespace platform::ui
