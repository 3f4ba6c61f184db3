#pragma once

#include <istream>
#include <ostream>

#include "apps/reg/reg_command.h"

namespace reg {

// Carries out a parsed command against the registry: results to `out`, errors to `err`,
// confirmations read from `in` (a line starting with y or Y means yes; end of input means no).
// Answers the process exit code: 0 when done, 1 when it failed or was declined.
int RunCommand(const Command& command, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace reg
