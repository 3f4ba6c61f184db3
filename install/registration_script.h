#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/result.h"
#include "platform/registry/registry.h"

// A registration script: the keys and values a module writes when it registers and removes when
// it unregisters, as text. One statement per line; blank lines and lines starting with "#" are
// ignored, leading and trailing white space is not significant:
//
//   key HKCR\CLSID\{%CLSID%} replace     a key (HKCR, HKLM or HKCU); "replace" marks it as
//                                         replaced whole at registration and removed at
//                                         unregistration
//   value = sz "Trevant Toolbar"          the default value of the key above
//   value HelpText = sz "..."             a named value: sz "text", dword N (decimal or 0x hex),
//   value BarSize = binary 20 03 00 00    binary (hex bytes)
//   delete-key HKCR\Component ...\Enum    a key deleted with its tree at registration
//
// Text inside quotes takes \" and \\ as escapes. Key paths, value names and texts may hold
// parameters %NAME% (letters, digits, "_"), filled in when the script is applied; "%%" is one
// "%". A key without "replace" is created when missing and never removed: that is how a script
// leaves parent keys alone. Values belong to the last "key" line before them.
//
// The text comes from the module itself, but it is parsed as outside input: any text gives a
// script or an error, never a crash. Pure functions; any thread.
struct ScriptValue {
  std::string name;  // "" = the key's default value
  platform::registry::ValueType type = platform::registry::ValueType::kString;
  std::string text;                 // kString
  std::uint32_t number = 0;         // kDword
  std::vector<std::uint8_t> bytes;  // kBinary
};

struct ScriptStatement {
  enum class Kind { kKey, kDeleteKey };
  Kind kind = Kind::kKey;
  platform::registry::Hive hive = platform::registry::Hive::kClassesRoot;
  std::string path;                 // below the hive, parameters not yet filled in
  bool replace_whole = false;       // kKey only
  std::vector<ScriptValue> values;  // kKey only
  std::size_t line = 0;             // 1-based line of the statement, for messages
};

struct RegistrationScript {
  std::vector<ScriptStatement> statements;  // in the order written
};

// Where parsing stopped and why.
struct ScriptError {
  std::size_t line = 0;
  std::string message;
};

// Parses `text`. A malformed line answers kErrorInvalidData and, when `error` is given, its line
// number and a short reason.
platform::Result<RegistrationScript> ParseRegistrationScript(std::string_view text,
                                                             ScriptError* error = nullptr);

// One replaceable parameter: %name% becomes `value`.
struct ScriptParameter {
  std::string name;
  std::string value;
};

// Fills the parameters into `text`. An unknown or unterminated parameter answers
// kErrorInvalidData.
platform::Result<std::string> FillScriptParameters(std::string_view text,
                                                   const std::vector<ScriptParameter>& parameters);
