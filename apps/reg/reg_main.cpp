#include <iostream>
#include <string>
#include <vector>

#include "apps/reg/reg_command.h"
#include "apps/reg/reg_tool.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  reg::ParseOutcome parsed = reg::ParseCommand(args);
  if (!parsed.command) {
    std::cerr << "ERROR: " << parsed.error << "\n" << reg::UsageText();
    return 1;
  }
  return reg::RunCommand(*parsed.command, std::cin, std::cout, std::cerr);
}
