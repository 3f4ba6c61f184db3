#include "popup/numbered_values.h"

#include "platform/registry/registry.h"

namespace reg = platform::registry;

std::string NumberedValueName(std::string_view prefix, std::size_t number) {
  return std::string(prefix) + std::to_string(number);
}

std::vector<std::string> LoadNumberedValues(std::string_view key_path, std::string_view prefix) {
  std::vector<std::string> texts;
  auto key = reg::Key::Open(reg::Hive::kCurrentUser, key_path, reg::Access::kQueryValue);
  if (!key) return texts;
  // ReadString refuses what is not zero-terminated REG_SZ or REG_EXPAND_SZ text, which ends the
  // list just as a missing number does.
  for (std::size_t number = 1;; ++number) {
    auto text = key->ReadString(NumberedValueName(prefix, number));
    if (!text) break;
    texts.push_back(std::move(*text));
  }
  return texts;
}

void SaveNumberedValues(std::string_view key_path, std::string_view prefix,
                        const std::vector<std::string>& texts) {
  auto key = reg::Key::Create(reg::Hive::kCurrentUser, key_path, reg::Access::kSetValue);
  if (!key) return;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    (void)key->WriteString(NumberedValueName(prefix, i + 1), texts[i]);
  }
  for (std::size_t number = texts.size() + 1;; ++number) {
    if (!key->DeleteValue(NumberedValueName(prefix, number))) break;
  }
}
