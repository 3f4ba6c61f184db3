#pragma once

#include <optional>

#include <QKeyEvent>

#include "platform/browser/band/input_object.h"

namespace ostrin_browser {

// A Qt key press or release as the band contract's key message (key-down or key-up with the
// virtual-key code), for the window `focus`. Keys without a code in the contract give nothing:
// they are never offered to bands.
std::optional<platform::browser::band::InputMessage> ToInputMessage(
    const QKeyEvent& event, platform::browser::WindowHandle focus);

}  // namespace ostrin_browser
