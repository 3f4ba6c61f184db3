#pragma once

#include <memory>

#include <QImage>

#include "platform/ui/image.h"

namespace platform::ui {

struct ImageData {
  QImage pixels;  // always ARGB32 premultiplied
};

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
