#pragma once

#include <string_view>

// The template texts of the blocker's dialogs (resources/ostrin/dialogs), built into the module.
std::string_view BlockerSettingsDialogText();  // template 218
std::string_view BlockerIntroDialogText();     // template 214
