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

QImage ReadLargest(const std::string& path, const char* format) {
  QImageReader reader(QString::fromStdString(path), format);
  QImage best;
  do {
    QImage image = reader.read();
    if (!image.isNull() && image.width() * image.height() > best.width() * best.height()) {
      best = image;
    }
  } while (reader.jumpToNextImage());
  return best;
}

QImage Decode(const std::string& path, ImageKind kind) {
  if (kind == ImageKind::kBitmap) {
    QImageReader reader(QString::fromStdString(path), "bmp");
    return reader.read();
  }
  return ReadLargest(path, kind == ImageKind::kCursor ? "cur" : "ico");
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

std::optional<Image> LoadImageFile(const std::string& path, ImageKind kind, Size desired) {
  if (!MatchesKind(path, kind)) return std::nullopt;
  QImage image = Decode(path, kind);
  if (image.isNull()) return std::nullopt;
  if (desired.width > 0 && desired.height > 0 &&
      (image.width() != desired.width || image.height() != desired.height)) {
    image = image.scaled(desired.width, desired.height, Qt::IgnoreAspectRatio,
                         Qt::SmoothTransformation);
  }
  return ImageFromQImage(image);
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
  for (int y = 0; y < image.height() && y < mask.height(); ++y) {
    for (int x = 0; x < image.width() && x < mask.width(); ++x) {
      if ((mask.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) image.setPixel(x, y, 0);
    }
  }
  return image;
}

QImage KeyOut(QImage image, Color key) {
  image = image.convertToFormat(QImage::Format_ARGB32);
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
  if (bitmap.IsNull() || image_size_.width <= 0 || image_size_.height <= 0) return -1;
  QImage pixels = QImageOf(bitmap);
  if (mask != nullptr && !mask->IsNull()) pixels = ApplyMask(pixels, QImageOf(*mask));
  const int first = Count();
  const int pieces = std::max(1, pixels.width() / image_size_.width);
  for (int i = 0; i < pieces; ++i) {
    const QImage piece =
        pieces == 1 ? pixels
                    : pixels.copy(i * image_size_.width, 0, image_size_.width, pixels.height());
    images_.push_back(ImageFromQImage(Fit(piece, image_size_)));
  }
  return first;
}

int ImageList::AddMasked(const Image& bitmap, Color transparent) {
  if (bitmap.IsNull()) return -1;
  return Add(ImageFromQImage(KeyOut(QImageOf(bitmap), transparent)));
}

int ImageList::ReplaceIcon(int index, const Image& icon) {
  if (icon.IsNull() || index < -1 || index >= Count()) return -1;
  Image fitted = ImageFromQImage(Fit(QImageOf(icon), image_size_));
  if (index == -1) {
    images_.push_back(std::move(fitted));
    return Count() - 1;
  }
  images_[static_cast<std::size_t>(index)] = std::move(fitted);
  return index;
}

bool ImageList::Remove(int index) {
  if (index < 0 || index >= Count()) return false;
  images_.erase(images_.begin() + index);
  return true;
}

}  // namespace platform::ui
