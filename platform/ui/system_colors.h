#pragma once

#include "platform/ui/geometry.h"

namespace platform::ui {

// Colours of the desktop's theme (light or dark), read when asked, so that what the toolbar draws
// or sets follows the theme in force.
enum class SystemColorRole {
  kWindowText,  // text in a text box
  kGrayText,    // a text box's grey prompt, disabled text
};
Color SystemColor(SystemColorRole role);

}  // namespace platform::ui
