#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace regsvr {

enum class Action { kRegister, kUnregister };
enum class Reporting { kReport, kSilent };

struct Command {
  Action action = Action::kRegister;
  Reporting reporting = Reporting::kReport;
  std::string module;
};

// Exit codes of the program.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitUsage = 1;       // the command line was not understood; nothing ran
inline constexpr int kExitLoadFailed = 2;  // the module did not load or lacks an entry point
inline constexpr int kExitCallFailed = 3;  // the entry point answered a failure

// Reads "[/u] [/s] MODULE" (switches also with "-", in any case, in any order before or after
// the module; "/usr/..." is a path, only a lone letter after "/" is a switch); nothing when the
// line names no module, more than one, or an unknown switch.
std::optional<Command> ParseCommandLine(const std::vector<std::string>& args);

// Loads the module, calls its DllRegisterServer or DllUnregisterServer and unloads it again.
// Unless silent, reports the outcome in one line: on `out` for success, on `err` for a failure
// (with the result code in hex). Answers the exit code.
int Run(const Command& command, std::ostream& out, std::ostream& err);

// The usage text, one line.
const char* Usage();

// What --help prints: the usage, the switches and the exit codes.
const char* HelpText();

// Why `path` does not load as a module, in the loader's words ("" when it loads).
std::string LoadFailureReason(const std::string& path);

}  // namespace regsvr
