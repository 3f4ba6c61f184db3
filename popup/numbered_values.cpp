#include "popup/numbered_values.h"

#include <algorithm>
#include <optional>

#include "platform/registry/registry.h"

namespace reg = platform::registry;

namespace {

// A value of the key named <prefix><number>, as one pass over the key found it.
struct StoredNumber {
  std::uint32_t number = 0;
  std::optional<std::string> text;  // none when it is not zero-terminated text
  bool exact = false;               // REG_SZ of exactly the text and its terminator
};

// One pass over the key: a list can hold far more entries than it is worth asking for one by
// one. Sorted by number (names are unique without case, so each number occurs once).
template <typename Source>
platform::Status ReadNumbered(const Source& source, std::string_view prefix,
                              std::vector<StoredNumber>& stored) {
  const platform::Status read = source.ForEachValue(
      [&](std::string_view name, reg::ValueType type, std::span<const std::uint8_t> data) {
        const std::optional<std::uint32_t> number = reg::ValueNameNumber(name, prefix);
        if (!number) return;
        StoredNumber entry{*number, std::nullopt, false};
        if (const std::optional<std::string_view> text = reg::StringValueText(type, data)) {
          entry.text = std::string(*text);
          entry.exact = type == reg::ValueType::kString && data.size() == text->size() + 1;
        }
        stored.push_back(std::move(entry));
      });
  std::sort(stored.begin(), stored.end(),
            [](const StoredNumber& a, const StoredNumber& b) { return a.number < b.number; });
  return read;
}

// The texts of 1, 2, ... up to the first number that is missing or not text.
std::vector<std::string> ListFrom(const std::vector<StoredNumber>& stored) {
  std::vector<std::string> texts;
  for (const StoredNumber& entry : stored) {
    if (entry.number != texts.size() + 1 || !entry.text) break;
    texts.push_back(*entry.text);
  }
  return texts;
}

// Writes the numbers whose text differs from what is stored, and deletes the numbers after the
// list up to the first that has no value, as a longer earlier list left them.
void WriteList(reg::ValueChanges& changes, std::string_view prefix,
               const std::vector<StoredNumber>& stored, const std::vector<std::string>& texts) {
  auto next = stored.begin();
  for (std::size_t number = 1; number <= texts.size(); ++number) {
    while (next != stored.end() && next->number < number) ++next;
    const bool unchanged = next != stored.end() && next->number == number && next->exact &&
                           *next->text == texts[number - 1];
    if (!unchanged) (void)changes.WriteString(NumberedValueName(prefix, number), texts[number - 1]);
  }
  std::size_t after = texts.size() + 1;
  for (; next != stored.end(); ++next) {
    if (next->number < after) continue;
    if (next->number != after) break;
    (void)changes.DeleteValue(NumberedValueName(prefix, after));
    ++after;
  }
}

}  // namespace

std::string NumberedValueName(std::string_view prefix, std::size_t number) {
  return std::string(prefix) + std::to_string(number);
}

std::vector<std::string> LoadNumberedValues(std::string_view key_path, std::string_view prefix) {
  auto key = reg::Key::Open(reg::Hive::kCurrentUser, key_path, reg::Access::kQueryValue);
  if (!key) return {};
  std::vector<StoredNumber> stored;
  (void)ReadNumbered(*key, prefix, stored);
  return ListFrom(stored);
}

// One transaction for the whole list, writing only the numbers whose text changed: allowing one
// more site must not rewrite a long list value by value.
void SaveNumberedValues(std::string_view key_path, std::string_view prefix,
                        const std::vector<std::string>& texts) {
  auto key = reg::Key::Create(reg::Hive::kCurrentUser, key_path,
                              reg::Access::kQueryValue | reg::Access::kSetValue);
  if (!key) return;
  (void)key->ChangeValues([&](reg::ValueChanges& changes) {
    std::vector<StoredNumber> stored;
    if (platform::Status read = ReadNumbered(changes, prefix, stored); !read.ok()) return read;
    WriteList(changes, prefix, stored, texts);
    return platform::Status::Ok();
  });
}

void ModifyNumberedValues(std::string_view key_path, std::string_view prefix,
                          std::vector<std::string>& texts, const std::function<bool()>& change) {
  bool done = false;
  auto key = reg::Key::Create(reg::Hive::kCurrentUser, key_path,
                              reg::Access::kQueryValue | reg::Access::kSetValue);
  if (key) {
    (void)key->ChangeValues([&](reg::ValueChanges& changes) {
      std::vector<StoredNumber> stored;
      if (platform::Status read = ReadNumbered(changes, prefix, stored); !read.ok()) return read;
      texts = ListFrom(stored);
      done = true;
      if (change()) WriteList(changes, prefix, stored, texts);
      return platform::Status::Ok();
    });
  }
  if (done) return;
  // A store that cannot be written: the change still applies to what can be read.
  texts = LoadNumberedValues(key_path, prefix);
  (void)change();
}
