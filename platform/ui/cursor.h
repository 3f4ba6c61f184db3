#pragma once

#include <optional>
#include <string>

#include "platform/ui/geometry.h"
#include "platform/ui/image.h"

namespace platform::ui {

enum class StandardCursor { kArrow, kHand, kIBeam, kWait, kCross, kForbidden };

// A pointer shape: a standard one or a picture with its hot spot. Cheap to copy.
class Cursor {
 public:
  explicit Cursor(StandardCursor shape = StandardCursor::kArrow) : standard_(shape) {}
  Cursor(Image image, Point hotspot) : image_(std::move(image)), hotspot_(hotspot) {}

  // A .cur file (its hot spot from the file) or an .ico (hot spot in the middle); nothing for a
  // file that does not load.
  static std::optional<Cursor> FromFile(const std::string& path);

  bool IsStandard() const { return image_.IsNull(); }
  StandardCursor standard() const { return standard_; }
  const Image& image() const { return image_; }
  Point hotspot() const { return hotspot_; }

 private:
  StandardCursor standard_ = StandardCursor::kArrow;
  Image image_;
  Point hotspot_;
};

// The pointer shape over every window of the process until cleared (a brief alert). Setting it
// again replaces the shape; GUI thread.
void SetOverrideCursor(const Cursor& cursor);
void ClearOverrideCursor();
bool HasOverrideCursor();

}  // namespace platform::ui
