#pragma once

#include <string_view>

// The template texts of the settings dialogs (resources/ostrin/dialogs), built into the module.
std::string_view OptionsDialogText();  // template 107, the "Toolbar" page
std::string_view AboutDialogText();    // template 512
