#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "platform/ui/dialog.h"
#include "platform/ui/window.h"

// What the feed dialogs share: their templates with the brand's names put in, the run, and the
// messages they show.

// Runs the dialog of template `text` modally, owned by and centred on `owner` (may be null),
// with the brand names put into its caption and every control text. Answers its end result
// (kIdCancel when the template does not parse).
int RunFeedDialog(std::string_view text, platform::ui::Window* owner,
                  platform::ui::WindowHandler* handler);

// A message box with string `string_id`, an empty caption and an OK button.
void ShowFeedMessage(platform::ui::Window* owner, unsigned string_id);

// The dialog a handler's message belongs to (the dialog itself or one of its controls).
platform::ui::Dialog* DialogOf(platform::ui::Window& window);

// The command id of a kCommand message, nothing for other messages.
std::optional<int> CommandOf(const platform::ui::Message& message);

// Refusing a field's value: the alert sound (tests inject their own), then the focus to it.
using BeepFunction = std::function<void()>;
void RefuseField(platform::ui::Dialog& dialog, int field_id, const BeepFunction& beep);

// Message ids of the string table that the feed dialogs and discovery show.
inline constexpr unsigned kIdsFeedNameMissing = 109;
inline constexpr unsigned kIdsFeedAddressInvalid = 114;
inline constexpr unsigned kIdsFeedAdded = 174;
inline constexpr unsigned kIdsNoHeadlinesAtAddress = 175;
inline constexpr unsigned kIdsSelectedFeedsAdded = 176;
inline constexpr unsigned kIdsFeedAddressScheme = 177;
