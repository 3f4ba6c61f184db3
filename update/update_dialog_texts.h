#pragma once

#include <string_view>

// The template texts of the update dialogs (resources/ostrin/dialogs), built into the module.
std::string_view UpdateOfferDialogText();
std::string_view UpdateRequiredDialogText();
std::string_view UpdateDownloadDialogText();
std::string_view UpdateCheckDialogText();
