#pragma once

#include "platform/ui/dialog_template.h"
#include "platform/ui/window.h"

namespace platform::ui {

// Creates the control a template line describes, as a child of `parent`.
Window* CreateTemplateControl(const ControlTemplate& control, Window& parent);

}  // namespace platform::ui
