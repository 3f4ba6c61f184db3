#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "apps/regsvr/regsvr_command.h"

// ostrin-regsvr [/u] [/s] MODULE: registers (or with /u unregisters) an in-process server module
// by calling its own registration entry point.
int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::cout << regsvr::HelpText();
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::cout << "ostrin-regsvr " << OSTRIN_VERSION << "\n";
    return 0;
  }
  const std::vector<std::string> args(argv + 1, argv + argc);
  const std::optional<regsvr::Command> command = regsvr::ParseCommandLine(args);
  if (!command) {
    std::cerr << regsvr::Usage() << "\n";
    return regsvr::kExitUsage;
  }
  return regsvr::Run(*command, std::cout, std::cerr);
}
