#pragma once

#include <optional>
#include <string>

#include "platform/ui/geometry.h"

namespace platform::ui {

class Window;

enum class DropEffect { kNone, kCopy };

// Receives plain text dragged over a window. GUI thread; points in the window's client
// coordinates.
class DropTarget {
 public:
  virtual ~DropTarget() = default;
  // `text` is nothing when the dragged data has no plain text.
  virtual DropEffect DragEnter(const std::optional<std::string>& text, Point point) = 0;
  virtual DropEffect DragOver(Point point) = 0;
  virtual void DragLeave() = 0;
  virtual DropEffect Drop(Point point) = 0;
};

// Makes `target` (not owned; it must outlive the registration) receive the drags over the
// window; a window has at most one target. Revoking is also done by the window's destruction.
bool RegisterDropTarget(Window& window, DropTarget* target);
void RevokeDropTarget(Window& window);

}  // namespace platform::ui
