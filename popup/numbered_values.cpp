#include "popup/numbered_values.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/registry/registry.h"

namespace reg = platform::registry;

namespace {

// Whether the stored value is exactly what WriteString would write for `text`.
bool StoredAs(reg::ValueType type, std::span<const std::uint8_t> data, std::string_view text) {
  return type == reg::ValueType::kString && data.size() == text.size() + 1 && data.back() == 0 &&
         std::memcmp(data.data(), text.data(), text.size()) == 0;
}

}  // namespace

std::string NumberedValueName(std::string_view prefix, std::size_t number) {
  return std::string(prefix) + std::to_string(number);
}

// One pass over the key's values: a list can hold far more entries than it is worth asking for
// one by one.
std::vector<std::string> LoadNumberedValues(std::string_view key_path, std::string_view prefix) {
  std::vector<std::string> texts;
  auto key = reg::Key::Open(reg::Hive::kCurrentUser, key_path, reg::Access::kQueryValue);
  if (!key) return texts;
  // A value that is not zero-terminated text ends the list just as a missing number does.
  std::vector<std::pair<std::size_t, std::optional<std::string>>> numbered;
  (void)key->ForEachValue(
      [&](std::string_view name, reg::ValueType type, std::span<const std::uint8_t> data) {
        const std::optional<std::uint32_t> number = reg::ValueNameNumber(name, prefix);
        if (!number) return;
        const std::optional<std::string_view> text = reg::StringValueText(type, data);
        numbered.emplace_back(*number, text ? std::optional<std::string>(*text) : std::nullopt);
      });
  // Names are unique without case, so each number occurs once.
  std::sort(numbered.begin(), numbered.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [number, text] : numbered) {
    if (number != texts.size() + 1 || !text) break;
    texts.push_back(std::move(*text));
  }
  return texts;
}

// One transaction for the whole list, writing only the numbers whose text changed: allowing one
// more site must not rewrite a long list value by value.
void SaveNumberedValues(std::string_view key_path, std::string_view prefix,
                        const std::vector<std::string>& texts) {
  auto key = reg::Key::Create(reg::Hive::kCurrentUser, key_path,
                              reg::Access::kQueryValue | reg::Access::kSetValue);
  if (!key) return;
  (void)key->ChangeValues([&](reg::ValueChanges& changes) {
    std::vector<bool> unchanged(texts.size() + 1, false);
    // The numbers past the list that have a value.
    std::vector<std::size_t> stored_after;
    platform::Status read = changes.ForEachValue(
        [&](std::string_view name, reg::ValueType type, std::span<const std::uint8_t> data) {
          const std::optional<std::uint32_t> number = reg::ValueNameNumber(name, prefix);
          if (!number) return;
          if (*number <= texts.size()) {
            unchanged[*number] = StoredAs(type, data, texts[*number - 1]);
            return;
          }
          stored_after.push_back(*number);
        });
    if (!read.ok()) return read;
    for (std::size_t number = 1; number <= texts.size(); ++number) {
      if (!unchanged[number]) {
        (void)changes.WriteString(NumberedValueName(prefix, number), texts[number - 1]);
      }
    }
    // Deleted up to the first number that has no value, as a longer earlier list left them.
    std::sort(stored_after.begin(), stored_after.end());
    std::size_t next = texts.size() + 1;
    for (const std::size_t number : stored_after) {
      if (number != next) break;
      (void)changes.DeleteValue(NumberedValueName(prefix, number));
      ++next;
    }
    return platform::Status::Ok();
  });
}
