#include <iostream>
#include <string>
#include <vector>

#include "apps/regsvr/regsvr_command.h"

// regsvr [/u] [/s] MODULE: registers (or with /u unregisters) an in-process server module by
// calling its own registration entry point.
int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const std::optional<regsvr::Command> command = regsvr::ParseCommandLine(args);
  if (!command) {
    std::cerr << regsvr::Usage() << "\n";
    return regsvr::kExitUsage;
  }
  return regsvr::Run(*command, std::cout, std::cerr);
}
