#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::office::uno {

// The protocol of the commands that LibreOffice's menus carry for the controls of our command
// bars. The address names the bar and the control's caption, so that a menu built before a
// control went away can never reach another control:
//
//   vnd.ostrin.office:<bar>?caption=<caption>
//
// with both parts percent-encoded (every byte but ASCII letters, digits and "-._~" as %XX).
inline constexpr std::string_view kCommandProtocol = "vnd.ostrin.office:";

struct ControlCommand {
  std::string bar;
  std::string caption;
};

std::string CommandAddress(const ControlCommand& command);
// The command an address names; empty for anything else (another protocol, a malformed or
// truncated escape, missing parts). Pure; any thread.
std::optional<ControlCommand> ParseCommandAddress(std::string_view address);

}  // namespace platform::office::uno
