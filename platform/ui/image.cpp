/*
 * Loads bitmaps, icons and cursors from files and builds lists of equally sized images from them.
 * An image carries its plain pixels and, where available, a sharp version of twice the width and
 * height; icons and cursors also keep their decoded entries, so ImageList can later pick the one
 * that suits its own size. Loading checks the leading bytes first and lets Qt decode only after
 * that. Images are resized as they enter a list, and masks or key colours are applied before the
 * resizing.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <vector>

#include <QFile>
#include <QImageReader>
#include <QPainter>

#include "platform/ui/cursor_file.h"
#include "platform/ui/image_data.h"

namespace platform::ui {
namespace {

// Returns fewer bytes for a shorter file and none when it cannot be opened, so callers must check
// the size before indexing.
std::vector<std::uint8_t> ReadHead(const std::string& path, qint64 bytes) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray head = file.read(bytes);
  return {head.begin(), head.end()};
}

// The format a kind must have: a .cur asked for as a bitmap is not a bitmap.
bool MatchesKind(const std::string& path, ImageKind kind) {
  const std::vector<std::uint8_t> head = ReadHead(path, 64);
  if (kind == ImageKind::kBitmap) return head.size() >= 2 && head[0] == 'B' && head[1] == 'M';
  const auto directory = ReadIconDirectory(head);
  if (!directory) return false;
  // Icons and cursors share a layout; an icon file may stand in for a cursor and back.
  return true;
}

std::vector<QImage> ReadAll(const std::string& path, const char* format) {
  QImageReader reader(QString::fromStdString(path), format);
  std::vector<QImage> images;
  // Reads before the first jump, since the reader starts on the first image. Images that fail to
  // decode are skipped, so the result may be empty.
  do {
    QImage image = reader.read();
    if (!image.isNull())
      images.push_back(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
  } while (reader.jumpToNextImage());
  return images;
}

QImage Largest(const std::vector<QImage>& images) {
  QImage best;
  for (const QImage& image : images) {
    // A null image counts as 0 by 0, so the first real image replaces it; equal areas keep the
    // earlier one, and an empty list gives a null image.
    if (image.width() * image.height() > best.width() * best.height()) best = image;
  }
  return best;
}

QImage Scaled(const QImage& image, int width, int height) {
  if (image.width() == width && image.height() == height) return image;
  return image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The entry of exactly that size, else the largest scaled to it when it is at least as large
// (`or_smaller`: also when it is smaller); null otherwise.
QImage EntryOfSize(const std::vector<QImage>& entries, int width, int height, bool or_smaller) {
  for (const QImage& entry : entries) {
    if (entry.width() == width && entry.height() == height) return entry;
  }
  // With square entries of 16 and 48, a request for 32 shrinks the 48 one. A request for 64
  // enlarges it with `or_smaller` and gives null without.
  const QImage largest = Largest(entries);
  if (largest.isNull()) return largest;
  if (!or_smaller && (largest.width() < width || largest.height() < height)) return QImage();
  return Scaled(largest, width, height);
}

// "<folder>/name@2x.bmp" beside "<folder>/name.bmp".
std::string SharpSibling(const std::string& path) {
  const std::size_t dot = path.rfind('.');
  const std::size_t slash = path.rfind('/');
  // A dot before the last slash belongs to a folder name, so "a.b/name" has no extension and gives
  // an empty result.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  return path.substr(0, dot) + "@2x" + path.substr(dot);
}

}  // namespace

Size Image::size() const {
  if (IsNull()) return {};
  return {data_->pixels.width(), data_->pixels.height()};
}

std::optional<Image::Pixel> Image::PixelAt(Point point) const {
  if (IsNull() || !data_->pixels.valid(point.x, point.y)) return std::nullopt;
  const QColor c = QColor::fromRgba(data_->pixels.pixel(point.x, point.y));
  return Pixel{Color{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                     static_cast<std::uint8_t>(c.blue())},
               c.alpha()};
}

bool Image::SavePng(const std::string& path) const {
  return !IsNull() && data_->pixels.save(QString::fromStdString(path), "PNG");
}

Image Image::Sharp() const {
  return IsNull() || data_->sharp.isNull() ? Image() : ImageFromQImage(data_->sharp);
}

std::optional<Image> LoadImageFile(const std::string& path, ImageKind kind, Size desired) {
  if (!MatchesKind(path, kind)) return std::nullopt;
  // A desired size counts only when both sides are positive; otherwise the file's own size is
  // kept.
  const bool sized = desired.width > 0 && desired.height > 0;
  auto data = std::make_shared<ImageData>();
  if (kind == ImageKind::kBitmap) {
    QImageReader reader(QString::fromStdString(path), "bmp");
    const QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    data->pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const std::string sibling = SharpSibling(path);
    if (!sibling.empty() && MatchesKind(sibling, kind)) {
      QImageReader sharp_reader(QString::fromStdString(sibling), "bmp");
      const QImage sharp = sharp_reader.read();
      // Compared with the unscaled bitmap: 16 by 16 takes a sibling of 32 by 32 and ignores other
      // sizes. A sibling that fails to decode is 0 by 0 and never matches.
      if (sharp.width() == 2 * image.width() && sharp.height() == 2 * image.height()) {
        data->sharp = sharp.convertToFormat(QImage::Format_ARGB32_Premultiplied);
      }
    }
    if (sized) {
      data->pixels = Scaled(data->pixels, desired.width, desired.height);
      if (!data->sharp.isNull()) {
        data->sharp = Scaled(data->sharp, 2 * desired.width, 2 * desired.height);
      }
    }
    return Image(std::move(data));
  }
  data->entries = ReadAll(path, kind == ImageKind::kCursor ? "cur" : "ico");
  if (data->entries.empty()) return std::nullopt;
  if (sized) {
    data->pixels = EntryOfSize(data->entries, desired.width, desired.height, true);
    // The sharp version is not enlarged from a smaller entry, as that would add no detail; it
    // stays null instead.
    data->sharp = EntryOfSize(data->entries, 2 * desired.width, 2 * desired.height, false);
  } else {
    data->pixels = Largest(data->entries);
  }
  return Image(std::move(data));
}

Image ImageList::At(int index) const {
  if (index < 0 || index >= Count()) return Image();
  return images_[static_cast<std::size_t>(index)];
}

namespace {

QImage Fit(const QImage& image, Size size) {
  if (image.width() == size.width && image.height() == size.height) return image;
  return image.scaled(size.width, size.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Pixels where `mask` is white become transparent.
QImage ApplyMask(QImage image, const QImage& mask) {
  image = image.convertToFormat(QImage::Format_ARGB32);
  // Pixels beyond the overlap of image and mask stay as they are, and the mask's alpha is ignored.
  for (int y = 0; y < image.height() && y < mask.height(); ++y) {
    for (int x = 0; x < image.width() && x < mask.width(); ++x) {
      if ((mask.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) image.setPixel(x, y, 0);
    }
  }
  return image;
}

QImage KeyOut(QImage image, Color key) {
  image = image.convertToFormat(QImage::Format_ARGB32);
  // Alpha is left out of the comparison, so a pixel of the key colour matches whatever its
  // opacity.
  const QRgb wanted = qRgb(key.red, key.green, key.blue) & 0xFFFFFF;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if ((image.pixel(x, y) & 0xFFFFFF) == wanted) image.setPixel(x, y, 0);
    }
  }
  return image;
}

}  // namespace

int ImageList::Add(const Image& bitmap, const Image* mask) {
  // The size check also keeps the division by the image width below from dividing by zero.
  if (bitmap.IsNull() || image_size_.width <= 0 || image_size_.height <= 0) return -1;
  QImage pixels = QImageOf(bitmap);
  const bool has_mask = mask != nullptr && !mask->IsNull();
  if (has_mask) pixels = ApplyMask(pixels, QImageOf(*mask));
  // The sharp strip goes through the sharp mask, or the plain mask doubled.
  QImage sharp = bitmap.data()->sharp;
  if (!sharp.isNull() && has_mask) {
    // FastTransformation repeats pixels as they are; smoothing would blend white into grey at the
    // edges, and ApplyMask would no longer match it.
    const QImage sharp_mask =
        mask->data()->sharp.isNull()
            ? QImageOf(*mask).scaled(sharp.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
            : mask->data()->sharp;
    sharp = ApplyMask(sharp, sharp_mask);
  }
  const int first = Count();
  // With 16-wide images, a strip of 40 gives two pieces and its last 8 columns are dropped. One of
  // 20 or of 10 is a single piece, resized whole.
  const int pieces = std::max(1, pixels.width() / image_size_.width);
  const Size sharp_size{2 * image_size_.width, 2 * image_size_.height};
  for (int i = 0; i < pieces; ++i) {
    const QImage piece =
        pieces == 1 ? pixels
                    : pixels.copy(i * image_size_.width, 0, image_size_.width, pixels.height());
    auto data = std::make_shared<ImageData>();
    data->pixels = Fit(piece, image_size_).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (!sharp.isNull()) {
      const QImage sharp_piece =
          pieces == 1 ? sharp
                      : sharp.copy(i * sharp_size.width, 0, sharp_size.width, sharp.height());
      data->sharp =
          Fit(sharp_piece, sharp_size).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    images_.push_back(Image(std::move(data)));
  }
  return first;
}

int ImageList::AddMasked(const Image& bitmap, Color transparent) {
  if (bitmap.IsNull()) return -1;
  // Keying comes before Add resizes, because smooth scaling would mix the key colour into its
  // neighbours and defeat the exact match.
  return Add(ImageFromQImage(KeyOut(QImageOf(bitmap), transparent)));
}

// Index -1 appends and any other valid index overwrites that entry; both return the index used,
// and a result of -1 means failure.
int ImageList::ReplaceIcon(int index, const Image& icon) {
  if (icon.IsNull() || index < -1 || index >= Count()) return -1;
  // An icon file's own image of the list's size, and of twice it for finer screens.
  auto data = std::make_shared<ImageData>();
  const std::vector<QImage>& entries = icon.data()->entries;
  data->pixels = entries.empty()
                     ? Fit(QImageOf(icon), image_size_)
                     : EntryOfSize(entries, image_size_.width, image_size_.height, true);
  data->pixels = data->pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // For a 16 by 16 list, an icon file with 16 and 32 entries supplies both versions unscaled,
  // while one with just 16 has no sharp version.
  const QImage sharp =
      entries.empty() ? icon.data()->sharp
                      : EntryOfSize(entries, 2 * image_size_.width, 2 * image_size_.height, false);
  if (!sharp.isNull()) {
    data->sharp = Fit(sharp, {2 * image_size_.width, 2 * image_size_.height})
                      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }
  Image fitted(std::move(data));
  if (index == -1) {
    images_.push_back(std::move(fitted));
    return Count() - 1;
  }
  images_[static_cast<std::size_t>(index)] = std::move(fitted);
  return index;
}

bool ImageList::Remove(int index) {
  if (index < 0 || index >= Count()) return false;
  // Later images move down one place, so indices kept for them must be lowered too.
  images_.erase(images_.begin() + index);
  return true;
}

}  // namespace platform::ui
