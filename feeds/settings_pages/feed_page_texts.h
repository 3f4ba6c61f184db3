#pragma once

#include <string_view>

// The template texts of the feed settings pages (resources/ostrin/dialogs), built into the module.
std::string_view TickerSettingsDialogText();
std::string_view MyContentDialogText();
