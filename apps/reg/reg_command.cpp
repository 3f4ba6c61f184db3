#include "apps/reg/reg_command.h"

#include "apps/reg/reg_data.h"
#include "platform/base/text.h"

namespace reg {
namespace {

using platform::EqualsIgnoreCase;
using platform::registry::Hive;

struct RootName {
  const char* short_name;
  const char* long_name;
  Hive hive;
};

constexpr RootName kRoots[] = {
    {"HKCU", "HKEY_CURRENT_USER", Hive::kCurrentUser},
    {"HKLM", "HKEY_LOCAL_MACHINE", Hive::kLocalMachine},
    {"HKCR", "HKEY_CLASSES_ROOT", Hive::kClassesRoot},
};

std::optional<Operation> OperationNamed(const std::string& word) {
  if (EqualsIgnoreCase(word, "query")) return Operation::kQuery;
  if (EqualsIgnoreCase(word, "add")) return Operation::kAdd;
  if (EqualsIgnoreCase(word, "delete")) return Operation::kDelete;
  return std::nullopt;
}

bool SplitKey(const std::string& key, Command& command) {
  const std::size_t cut = key.find('\\');
  const std::string root = key.substr(0, cut);
  for (const RootName& candidate : kRoots) {
    if (EqualsIgnoreCase(root, candidate.short_name) ||
        EqualsIgnoreCase(root, candidate.long_name)) {
      command.hive = candidate.hive;
      command.root_name = candidate.long_name;
      command.path = cut == std::string::npos ? "" : key.substr(cut + 1);
      return true;
    }
  }
  return false;
}

bool IsOption(const std::string& arg, const char* name) {
  return arg.size() > 1 && (arg[0] == '/' || arg[0] == '-') &&
         EqualsIgnoreCase(std::string_view(arg).substr(1), name);
}

// Applies the option at args[i] (advancing i past its argument); an error text on failure.
std::string ApplyOption(const std::vector<std::string>& args, std::size_t& i, Command& command) {
  const std::string& arg = args[i];
  const bool has_next = i + 1 < args.size();
  if (IsOption(arg, "f")) {
    command.confirm = Confirm::kForce;
  } else if (IsOption(arg, "s") && command.operation == Operation::kQuery) {
    command.depth = Depth::kRecursive;
  } else if (IsOption(arg, "ve")) {
    if (command.value_name) return "/v and /ve name the value twice";
    command.value_name = "";
  } else if (IsOption(arg, "v") && has_next) {
    if (command.value_name) return "/v and /ve name the value twice";
    command.value_name = args[++i];
  } else if (IsOption(arg, "t") && has_next && command.operation == Operation::kAdd) {
    std::optional<platform::registry::ValueType> type = TypeNamed(args[++i]);
    if (!type) return "unknown value type: " + args[i];
    command.type = *type;
  } else if (IsOption(arg, "d") && has_next && command.operation == Operation::kAdd) {
    command.data = args[++i];
  } else {
    return "unexpected argument: " + arg;
  }
  return "";
}

}  // namespace

ParseOutcome ParseCommand(const std::vector<std::string>& args) {
  if (args.size() < 2) return {std::nullopt, "an operation and a key are needed"};
  Command command;
  std::optional<Operation> operation = OperationNamed(args[0]);
  if (!operation) return {std::nullopt, "unknown operation: " + args[0]};
  command.operation = *operation;
  if (!SplitKey(args[1], command)) {
    return {std::nullopt, "the key must begin with HKCU, HKLM or HKCR: " + args[1]};
  }
  for (std::size_t i = 2; i < args.size(); ++i) {
    if (std::string error = ApplyOption(args, i, command); !error.empty()) {
      return {std::nullopt, error};
    }
  }
  return {command, ""};
}

const char* UsageText() {
  return "usage:\n"
         "  ostrin-reg query KEY [/v NAME | /ve] [/s]\n"
         "  ostrin-reg add KEY [/v NAME | /ve] [/t TYPE] [/d DATA] [/f]\n"
         "  ostrin-reg delete KEY [/v NAME | /ve] [/f]\n"
         "KEY begins with HKCU, HKLM, HKCR (or HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE,\n"
         "HKEY_CLASSES_ROOT). TYPE is REG_SZ (default), REG_EXPAND_SZ, REG_MULTI_SZ (items\n"
         "separated by \\0), REG_DWORD (decimal or 0x hex), REG_BINARY (hex digits) or REG_NONE.\n";
}

}  // namespace reg
