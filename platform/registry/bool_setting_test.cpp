/*
 * Runs ReadBoolSetting over a table of stored values for the user and the machine, checking which
 * store wins and what counts as a boolean. Each row is written to a sandbox of its own through
 * Key::Create and SetValue, then read back once.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/registry/registry.h"
#include "platform/registry/test_bytes.h"
#include "testing/sandbox.h"

namespace platform::registry {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view kOptions = "Software\\Nexaro\\TrevantToolbar\\Options";

struct Stored {
  ValueType type;
  std::string_view bytes;
};

struct BoolCase {
  const char* label;
  // Empty means that the key itself is not created in that store, not merely that the value is
  // missing.
  std::optional<Stored> user;
  std::optional<Stored> machine;
  BoolLookup lookup;
  bool fallback;
  bool expected;
};

// The caller supplies the terminator: "yes\0"sv is four bytes, because the sv suffix keeps the
// embedded zero, while "no"sv has none.
Stored Text(std::string_view bytes) {
  return {ValueType::kString, bytes};
}
// Lowest byte first: "\2\0\0\0" is stored as the number 2.
Stored Number(std::string_view bytes) {
  return {ValueType::kDword, bytes};
}

TEST(BoolSettingTest, UserFirstThenMachineThenFallback) {
  const auto u = BoolLookup::kUserThenMachine;
  const BoolCase cases[] = {
      {"nothing stored keeps true", {}, {}, u, true, true},
      {"nothing stored keeps false", {}, {}, u, false, false},
      {"yes under the machine only", {}, Text("yes\0"sv), u, false, true},
      {"text 0 under the user beats the machine", Text("0\0"sv), Number("\1\0\0\0"sv), u, true,
       false},
      {"dword 2 is true", Number("\2\0\0\0"sv), {}, u, false, true},
      {"dword 0 is false", Number("\0\0\0\0"sv), {}, u, true, false},
      {"TRUE in capitals", Text("TRUE\0"sv), {}, u, false, true},
      {"No in mixed case", Text("No\0"sv), {}, u, true, false},
      {"false", Text("false\0"sv), {}, u, true, false},
      {"1", Text("1\0"sv), {}, u, false, true},
      {"expandable text counts as text",
       {{ValueType::kExpandString, "yes\0"sv}},
       {},
       u,
       false,
       true},
      {"unknown text falls through to the machine", Text("maybe\0"sv), Text("no\0"sv), u, true,
       false},
      {"unknown text everywhere keeps the fallback", Text("2\0"sv), Text(" yes\0"sv), u, true,
       true},
      {"text without terminator falls through", Text("no"sv), {}, u, true, true},
      {"binary falls through", {{ValueType::kBinary, "\0\0\0\0"sv}}, {}, u, true, true},
      {"dword of 3 bytes falls through", Number("\0\0\0"sv), Text("true\0"sv), u, false, true},
      {"machine only ignores the user", Text("no\0"sv), {}, BoolLookup::kMachineOnly, true, true},
      {"machine only reads the machine", Text("yes\0"sv), Text("no\0"sv), BoolLookup::kMachineOnly,
       true, false},
  };
  for (const BoolCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Made anew for every row, since rows with an empty store rely on finding nothing left by the
    // row before.
    testing_support::Sandbox sandbox;
    const std::pair<Hive, const std::optional<Stored>*> stores[] = {
        {Hive::kCurrentUser, &c.user}, {Hive::kLocalMachine, &c.machine}};
    for (const auto& [hive, stored] : stores) {
      if (!stored->has_value()) continue;
      Result<Key> key = Key::Create(hive, kOptions, Access::kAll);
      ASSERT_TRUE(key.ok());
      ASSERT_TRUE(key->SetValue("ShowButtonText", (*stored)->type, Bytes((*stored)->bytes)).ok());
    }
    // The name was stored as "ShowButtonText" and is asked for in lower case, so every row that
    // finds a value also needs value names to match regardless of case.
    EXPECT_EQ(ReadBoolSetting(kOptions, "showbuttontext", c.lookup, c.fallback), c.expected);
  }
}

}  // namespace
}  // namespace platform::registry
