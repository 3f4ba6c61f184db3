#include "apps/reg/reg_tool.h"

#include <string>

#include "apps/reg/reg_data.h"

namespace reg {
namespace {

using platform::ErrorCode;
using platform::Result;
using platform::Status;
using platform::registry::Access;
using platform::registry::Key;
using platform::registry::Value;
using platform::registry::ValueEntry;

std::string Describe(ErrorCode code) {
  switch (code) {
    case platform::kErrorFileNotFound:
      return "the registry key or value was not found";
    case platform::kErrorAccessDenied:
      return "access is denied";
    case platform::kErrorInvalidData:
      return "the data is not valid for this type";
    case platform::kErrorBadDatabase:
      return "the registry store is damaged or cannot be read";
    case platform::kErrorKeyDeleted:
      return "the key was deleted meanwhile";
    default:
      return "the operation failed (error " + std::to_string(code) + ")";
  }
}

int Fail(std::ostream& err, const std::string& what) {
  err << "ERROR: " << what << "\n";
  return 1;
}

std::string FullPath(const Command& command, const std::string& path) {
  return path.empty() ? command.root_name : command.root_name + "\\" + path;
}

bool Confirmed(const Command& command, std::istream& in, std::ostream& out,
               const std::string& question) {
  if (command.confirm == Confirm::kForce) return true;
  out << question << " (Yes/No)? " << std::flush;
  std::string answer;
  if (!std::getline(in, answer)) {
    out << "\n";  // keep the next message off the prompt's line
    return false;
  }
  return !answer.empty() && (answer[0] == 'y' || answer[0] == 'Y');
}

void PrintValue(std::ostream& out, const std::string& name, const Value& value) {
  out << "    " << (name.empty() ? "(Default)" : name) << "    " << TypeName(value.type) << "    "
      << FormatData(value) << "\n";
}

void PrintKey(const Command& command, const Key& key, std::ostream& out) {
  out << FullPath(command, key.path()) << "\n";
  for (std::uint32_t i = 0;; ++i) {
    Result<ValueEntry> entry = key.EnumValue(i);
    if (!entry.ok()) break;
    PrintValue(out, entry->name, entry->value);
  }
  out << "\n";
  for (std::uint32_t i = 0;; ++i) {
    Result<std::string> name = key.EnumSubKey(i);
    if (!name.ok()) break;
    Result<Key> child = key.OpenSubKey(*name, Access::kRead);
    if (command.depth == Depth::kRecursive && child.ok()) {
      PrintKey(command, *child, out);
    } else {
      out << FullPath(command, child.ok() ? child->path() : key.path() + "\\" + *name) << "\n";
    }
  }
}

int Query(const Command& command, std::ostream& out, std::ostream& err) {
  Result<Key> key = Key::Open(command.hive, command.path, Access::kRead);
  if (!key.ok()) return Fail(err, Describe(key.code()));
  if (!command.value_name) {
    PrintKey(command, *key, out);
    return 0;
  }
  Result<Value> value = key->QueryValue(*command.value_name);
  if (!value.ok()) return Fail(err, Describe(value.code()));
  out << FullPath(command, key->path()) << "\n";
  PrintValue(out, *command.value_name, *value);
  return 0;
}

int Add(const Command& command, std::istream& in, std::ostream& out, std::ostream& err) {
  std::optional<std::vector<std::uint8_t>> bytes = EncodeData(command.type, command.data);
  if (!bytes)
    return Fail(err, "the data does not fit " + TypeName(command.type) + ": " + command.data);
  Result<Key> key = Key::Create(command.hive, command.path, Access::kAll);
  if (!key.ok()) return Fail(err, Describe(key.code()));
  if (command.value_name) {
    const std::string& name = *command.value_name;
    if (key->QueryValue(name).ok() &&
        !Confirmed(
            command, in, out,
            "Value " + (name.empty() ? std::string("(Default)") : name) + " exists, overwrite")) {
      return Fail(err, "the value was not changed");
    }
    if (Status set = key->SetValue(name, command.type, *bytes); !set.ok()) {
      return Fail(err, Describe(set.code()));
    }
  }
  out << "The operation completed successfully.\n";
  return 0;
}

int Delete(const Command& command, std::istream& in, std::ostream& out, std::ostream& err) {
  if (command.value_name) {
    Result<Key> key = Key::Open(command.hive, command.path, Access::kAll);
    if (!key.ok()) return Fail(err, Describe(key.code()));
    if (!Confirmed(command, in, out, "Delete the registry value " + *command.value_name)) {
      return Fail(err, "nothing was deleted");
    }
    if (Status gone = key->DeleteValue(*command.value_name); !gone.ok()) {
      return Fail(err, Describe(gone.code()));
    }
  } else {
    if (command.path.empty()) return Fail(err, "a hive's root cannot be deleted");
    if (!Key::Open(command.hive, command.path, Access::kRead).ok()) {
      return Fail(err, Describe(platform::kErrorFileNotFound));
    }
    if (!Confirmed(command, in, out,
                   "Permanently delete the registry key " + FullPath(command, command.path))) {
      return Fail(err, "nothing was deleted");
    }
    if (Status gone = DeleteTree(command.hive, command.path); !gone.ok()) {
      return Fail(err, Describe(gone.code()));
    }
  }
  out << "The operation completed successfully.\n";
  return 0;
}

}  // namespace

int RunCommand(const Command& command, std::istream& in, std::ostream& out, std::ostream& err) {
  switch (command.operation) {
    case Operation::kQuery:
      return Query(command, out, err);
    case Operation::kAdd:
      return Add(command, in, out, err);
    case Operation::kDelete:
      return Delete(command, in, out, err);
  }
  return 1;
}

}  // namespace reg
