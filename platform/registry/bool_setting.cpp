/*
 * Reads a registry value as a boolean, from a DWORD or from a few fixed words. A missing or
 * meaningless value is no answer, so the lookup moves on to the next store and at last to the
 * caller's fallback.
 */
#include <optional>

#include "platform/base/text.h"
#include "platform/registry/registry.h"
#include "platform/registry/value_codec.h"

namespace platform::registry {
namespace {

std::optional<bool> BoolFromText(std::string_view text) {
  for (std::string_view yes : {"yes", "true", "1"}) {
    if (EqualsIgnoreCase(text, yes)) return true;
  }
  for (std::string_view no : {"no", "false", "0"}) {
    if (EqualsIgnoreCase(text, no)) return false;
  }
  return std::nullopt;
}

// The value's meaning as a boolean, or nothing when the store, key or value has none.
std::optional<bool> BoolFromStore(Hive hive, std::string_view path, std::string_view name) {
  Result<Key> key = Key::Open(hive, path, Access::kQueryValue);
  if (!key.ok()) return std::nullopt;
  Result<Value> value = key->QueryValue(name);
  if (!value.ok()) return std::nullopt;
  // DWORD first, so 2 reads as true; only what fails to decode as one is tried as text.
  if (std::uint32_t number = 0; DecodeDword(*value, &number).ok()) return number != 0;
  if (Result<std::string> text = DecodeString(*value); text.ok()) return BoolFromText(*text);
  return std::nullopt;
}

}  // namespace

bool ReadBoolSetting(std::string_view path, std::string_view name, BoolLookup lookup,
                     bool fallback) {
  if (lookup == BoolLookup::kUserThenMachine) {
    // A stored false ends the search too; `user` is empty only when no boolean was found.
    if (std::optional<bool> user = BoolFromStore(Hive::kCurrentUser, path, name)) return *user;
  }
  return BoolFromStore(Hive::kLocalMachine, path, name).value_or(fallback);
}

}  // namespace platform::registry
