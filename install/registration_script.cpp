#include "install/registration_script.h"

#include <cctype>
#include <optional>
#include <utility>

#include "platform/base/text.h"

namespace {

using platform::registry::Hive;
using platform::registry::ValueType;

constexpr std::string_view kBlanks = " \t\r";

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

// Splits off the first word (up to white space) of `rest`.
std::string_view TakeWord(std::string_view* rest) {
  const std::string_view text = Trim(*rest);
  const auto end = text.find_first_of(kBlanks);
  const std::string_view word = text.substr(0, end);
  *rest = end == std::string_view::npos ? std::string_view() : Trim(text.substr(end));
  return word;
}

class LineParser {
 public:
  LineParser(RegistrationScript* script, ScriptError* error) : script_(script), error_(error) {}

  bool Parse(std::string_view line, std::size_t number) {
    number_ = number;
    std::string_view rest = Trim(line);
    if (rest.empty() || rest.front() == '#') return true;
    const std::string_view word = TakeWord(&rest);
    if (word == "key") return ParseKey(rest, ScriptStatement::Kind::kKey);
    if (word == "delete-key") return ParseKey(rest, ScriptStatement::Kind::kDeleteKey);
    if (word == "value") return ParseValue(rest);
    return Fail("unknown statement");
  }

 private:
  bool Fail(const char* message) {
    if (error_ != nullptr) *error_ = ScriptError{number_, message};
    return false;
  }

  static std::optional<Hive> HiveNamed(std::string_view name) {
    if (platform::EqualsIgnoreCase(name, "HKCR")) return Hive::kClassesRoot;
    if (platform::EqualsIgnoreCase(name, "HKLM")) return Hive::kLocalMachine;
    if (platform::EqualsIgnoreCase(name, "HKCU")) return Hive::kCurrentUser;
    return std::nullopt;
  }

  bool ParseKey(std::string_view rest, ScriptStatement::Kind kind) {
    ScriptStatement statement;
    statement.kind = kind;
    statement.line = number_;
    const auto last_blank = rest.find_last_of(kBlanks);
    if (kind == ScriptStatement::Kind::kKey && last_blank != std::string_view::npos &&
        rest.substr(last_blank + 1) == "replace") {
      statement.replace_whole = true;
      rest = Trim(rest.substr(0, last_blank));
    }
    const auto slash = rest.find('\\');
    const auto hive = HiveNamed(rest.substr(0, slash));
    if (!hive) return Fail("expected HKCR, HKLM or HKCU");
    if (slash == std::string_view::npos || Trim(rest.substr(slash + 1)).empty())
      return Fail("a key below the hive's root is needed");
    statement.hive = *hive;
    statement.path = std::string(Trim(rest.substr(slash + 1)));
    script_->statements.push_back(std::move(statement));
    return true;
  }

  bool ParseValue(std::string_view rest) {
    if (script_->statements.empty() ||
        script_->statements.back().kind != ScriptStatement::Kind::kKey)
      return Fail("a value needs a key line before it");
    const auto equals = rest.find('=');
    if (equals == std::string_view::npos) return Fail("expected '='");
    ScriptValue value;
    value.name = std::string(Trim(rest.substr(0, equals)));
    std::string_view data = Trim(rest.substr(equals + 1));
    const std::string_view type = TakeWord(&data);
    bool ok = false;
    if (type == "sz") ok = ParseText(data, &value);
    if (type == "dword") ok = ParseDword(data, &value);
    if (type == "binary") ok = ParseBinary(data, &value);
    if (!ok)
      return Fail(type == "sz" || type == "dword" || type == "binary" ? "bad data"
                                                                      : "unknown type");
    script_->statements.back().values.push_back(std::move(value));
    return true;
  }

  static bool ParseText(std::string_view data, ScriptValue* value) {
    value->type = ValueType::kString;
    if (data.size() < 2 || data.front() != '"' || data.back() != '"') return false;
    const std::string_view inner = data.substr(1, data.size() - 2);
    for (std::size_t at = 0; at < inner.size(); ++at) {
      char c = inner[at];
      if (c == '"') return false;
      if (c == '\\') {
        if (at + 1 >= inner.size() || (inner[at + 1] != '"' && inner[at + 1] != '\\')) return false;
        c = inner[++at];
      }
      value->text.push_back(c);
    }
    return true;
  }

  static bool ParseDword(std::string_view data, ScriptValue* value) {
    value->type = ValueType::kDword;
    int base = 10;
    if (data.starts_with("0x") || data.starts_with("0X")) {
      base = 16;
      data.remove_prefix(2);
    }
    if (data.empty() || data.size() > (base == 16 ? 8u : 10u)) return false;
    std::uint64_t number = 0;
    for (const char c : data) {
      const int digit = HexDigit(c);
      if (digit < 0 || digit >= base) return false;
      number = number * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
    }
    if (number > 0xFFFFFFFFu) return false;
    value->number = static_cast<std::uint32_t>(number);
    return true;
  }

  static bool ParseBinary(std::string_view data, ScriptValue* value) {
    value->type = ValueType::kBinary;
    while (!data.empty()) {
      const std::string_view byte = TakeWord(&data);
      if (byte.size() != 2) return false;
      const int high = HexDigit(byte[0]);
      const int low = HexDigit(byte[1]);
      if (high < 0 || low < 0) return false;
      value->bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return true;
  }

  static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  RegistrationScript* script_;
  ScriptError* error_;
  std::size_t number_ = 0;
};

bool IsParameterCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

}  // namespace

platform::Result<RegistrationScript> ParseRegistrationScript(std::string_view text,
                                                             ScriptError* error) {
  RegistrationScript script;
  LineParser parser(&script, error);
  std::size_t number = 0;
  while (!text.empty()) {
    const auto end = text.find('\n');
    if (!parser.Parse(text.substr(0, end), ++number)) return platform::kErrorInvalidData;
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return script;
}

platform::Result<std::string> FillScriptParameters(std::string_view text,
                                                   const std::vector<ScriptParameter>& parameters) {
  std::string filled;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '%') {
      filled.push_back(text[at]);
      continue;
    }
    const auto close = text.find('%', at + 1);
    if (close == std::string_view::npos) return platform::kErrorInvalidData;
    const std::string_view name = text.substr(at + 1, close - at - 1);
    at = close;
    if (name.empty()) {
      filled.push_back('%');
      continue;
    }
    const ScriptParameter* found = nullptr;
    for (const auto& parameter : parameters) {
      if (parameter.name == name) found = &parameter;
    }
    for (const char c : name) {
      if (!IsParameterCharacter(c)) found = nullptr;
    }
    if (found == nullptr) return platform::kErrorInvalidData;
    filled += found->value;
  }
  return filled;
}
