#pragma once

#include <string_view>

// The template texts of the feed dialogs (resources/ostrin/dialogs), built into the module.
std::string_view AddNewHeadlinesDialogText();
std::string_view FeedSearchProgressDialogText();
std::string_view FoundContentDialogText();
std::string_view NoFeedsInitialDialogText();
std::string_view NoFeedsDialogText();
std::string_view DiscoveredFeedDialogText();
std::string_view EditHeadlineDialogText();
