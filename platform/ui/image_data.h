#pragma once

#include <memory>
#include <vector>

#include <QImage>

#include "platform/ui/image.h"

namespace platform::ui {

struct ImageData {
  QImage pixels;  // always ARGB32 premultiplied
  // The same picture at twice the size, for screens at 1.5x scale and more; null when the file
  // had none (a brand kit with 1x art only).
  QImage sharp;
  // Every image an icon file holds, for lists that want one of an exact size.
  std::vector<QImage> entries;
};

// The picture to draw at a screen's device pixel ratio: the sharp one (marked as twice the
// scale) where there is one and the screen is finer than 1x, else the plain one.
inline QImage QImageForScale(const Image& image, qreal device_pixel_ratio) {
  if (image.IsNull()) return QImage();
  if (device_pixel_ratio > 1.0 && !image.data()->sharp.isNull()) {
    QImage sharp = image.data()->sharp;
    sharp.setDevicePixelRatio(2.0);
    return sharp;
  }
  return image.data()->pixels;
}

inline Image ImageFromQImage(const QImage& image) {
  if (image.isNull()) return Image();
  auto data = std::make_shared<ImageData>();
  data->pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  return Image(std::move(data));
}

inline QImage QImageOf(const Image& image) {
  return image.IsNull() ? QImage() : image.data()->pixels;
}

}  // namespace platform::ui
