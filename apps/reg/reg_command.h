#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/registry/registry.h"

namespace reg {

enum class Operation { kQuery, kAdd, kDelete };
enum class Confirm { kAsk, kForce };
enum class Depth { kOneKey, kRecursive };

// One command line of the tool, checked for shape (not yet against the store).
struct Command {
  Operation operation = Operation::kQuery;
  platform::registry::Hive hive = platform::registry::Hive::kCurrentUser;
  std::string root_name;  // the hive's long name, for output
  std::string path;       // below the hive, as typed
  // The value the command is about: a name (possibly "" for /ve), or none for the whole key.
  std::optional<std::string> value_name;
  platform::registry::ValueType type = platform::registry::ValueType::kString;
  std::string data;
  Confirm confirm = Confirm::kAsk;
  Depth depth = Depth::kOneKey;
};

struct ParseOutcome {
  std::optional<Command> command;
  std::string error;  // set when command is empty
};

// Parses `args` (without the program name): OPERATION KEY [options].
ParseOutcome ParseCommand(const std::vector<std::string>& args);

// The usage text printed on a command line that does not parse.
const char* UsageText();

}  // namespace reg
