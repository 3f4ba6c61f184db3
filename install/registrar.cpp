#include "install/registrar.h"

#include <string>

#include "platform/registry/registry.h"

namespace {

using platform::com::HRESULT;
using platform::com::HResultFromError;
using platform::registry::Access;
using platform::registry::Key;
using platform::registry::ValueType;

// A statement with every parameter filled in.
struct FilledStatement {
  const ScriptStatement* statement = nullptr;
  std::string path;
  std::vector<std::pair<const ScriptValue*, std::string>> values;  // value, filled name
  std::vector<std::string> texts;                                  // filled kString data
};

bool Fill(const ScriptStatement& statement, const std::vector<ScriptParameter>& parameters,
          FilledStatement* filled) {
  auto path = FillScriptParameters(statement.path, parameters);
  if (!path) return false;
  filled->statement = &statement;
  filled->path = std::move(*path);
  for (const auto& value : statement.values) {
    auto name = FillScriptParameters(value.name, parameters);
    auto text = FillScriptParameters(value.text, parameters);
    if (!name || !text) return false;
    filled->values.emplace_back(&value, std::move(*name));
    filled->texts.push_back(std::move(*text));
  }
  return true;
}

// Every statement filled, or nothing when a parameter is unknown, so that a bad script writes
// nothing at all.
bool FillAll(const RegistrationScript& script, const std::vector<ScriptParameter>& parameters,
             std::vector<FilledStatement>* filled) {
  filled->resize(script.statements.size());
  for (std::size_t i = 0; i < script.statements.size(); ++i) {
    if (!Fill(script.statements[i], parameters, &(*filled)[i])) return false;
  }
  return true;
}

platform::Status SetValue(Key& key, const ScriptValue& value, const std::string& name,
                          const std::string& text) {
  switch (value.type) {
    case ValueType::kDword:
      return key.WriteDword(name, value.number);
    case ValueType::kBinary:
      return key.WriteBinary(name, value.bytes);
    default:
      return key.WriteString(name, text);
  }
}

bool IsMissing(platform::Status status) {
  return status.code() == platform::kErrorFileNotFound;
}

HRESULT ApplyKey(const FilledStatement& filled) {
  const ScriptStatement& statement = *filled.statement;
  if (statement.replace_whole) {
    const platform::Status deleted = platform::registry::DeleteTree(statement.hive, filled.path);
    if (!deleted && !IsMissing(deleted)) return HResultFromError(deleted.code());
  }
  auto key = Key::Create(statement.hive, filled.path, Access::kWrite);
  if (!key) return HResultFromError(key.code());
  for (std::size_t i = 0; i < filled.values.size(); ++i) {
    const platform::Status set =
        SetValue(*key, *filled.values[i].first, filled.values[i].second, filled.texts[i]);
    if (!set) return HResultFromError(set.code());
  }
  return platform::com::S_OK;
}

HRESULT Apply(const FilledStatement& filled) {
  if (filled.statement->kind == ScriptStatement::Kind::kKey) return ApplyKey(filled);
  const platform::Status deleted =
      platform::registry::DeleteTree(filled.statement->hive, filled.path);
  if (!deleted && !IsMissing(deleted)) return HResultFromError(deleted.code());
  return platform::com::S_OK;
}

}  // namespace

HRESULT RegisterScript(const RegistrationScript& script,
                       const std::vector<ScriptParameter>& parameters) {
  std::vector<FilledStatement> filled;
  if (!FillAll(script, parameters, &filled)) return platform::com::E_INVALIDARG;
  for (const auto& statement : filled) {
    const HRESULT result = Apply(statement);
    if (platform::com::Failed(result)) return result;
  }
  return platform::com::S_OK;
}

HRESULT UnregisterScript(const RegistrationScript& script,
                         const std::vector<ScriptParameter>& parameters) {
  std::vector<FilledStatement> filled;
  if (!FillAll(script, parameters, &filled)) return platform::com::E_INVALIDARG;
  HRESULT first_failure = platform::com::S_OK;
  for (auto it = filled.rbegin(); it != filled.rend(); ++it) {
    if (!it->statement->replace_whole) continue;
    const platform::Status deleted = platform::registry::DeleteTree(it->statement->hive, it->path);
    if (!deleted && !IsMissing(deleted) && first_failure == platform::com::S_OK)
      first_failure = HResultFromError(deleted.code());
  }
  return first_failure;
}
