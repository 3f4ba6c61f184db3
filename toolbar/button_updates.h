#pragma once

#include <string>

#include "platform/ui/toolbar.h"

// One-field changes of a toolbar button, spelled as what they change.
inline platform::ui::ButtonUpdate TextChange(std::string text) {
  platform::ui::ButtonUpdate update;
  update.text = std::move(text);
  return update;
}

inline platform::ui::ButtonUpdate ImageChange(platform::ui::ButtonImage image) {
  platform::ui::ButtonUpdate update;
  update.image = image;
  return update;
}

// A style change re-applies the text, so that a caption shown again is the current one.
inline platform::ui::ButtonUpdate StyleChange(std::uint32_t style, std::string text) {
  platform::ui::ButtonUpdate update = TextChange(std::move(text));
  update.style = style;
  return update;
}
