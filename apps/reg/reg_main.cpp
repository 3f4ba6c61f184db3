#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "apps/reg/reg_command.h"
#include "apps/reg/reg_tool.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::cout << "usage: ostrin-reg query|add|delete KEY [switches]\n"
              << "Reads and edits the platform's registry stores (machine, user, classes root).\n"
              << reg::UsageText();
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::cout << "ostrin-reg " << OSTRIN_VERSION << "\n";
    return 0;
  }
  const std::vector<std::string> args(argv + 1, argv + argc);
  reg::ParseOutcome parsed = reg::ParseCommand(args);
  if (!parsed.command) {
    std::cerr << "ERROR: " << parsed.error << "\n" << reg::UsageText();
    return 1;
  }
  return reg::RunCommand(*parsed.command, std::cin, std::cout, std::cerr);
}
