#include <cstddef>
#include <cstdint>
#include <string_view>

#include "install/registration_script.h"

// Any text parses into a script or an error; filling parameters into every part of a parsed
// script must not go wrong either.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ScriptError error;
  auto script = ParseRegistrationScript(text, &error);
  if (!script) return 0;
  const std::vector<ScriptParameter> parameters = {{"MODULE", "/opt/m.so"}, {"CLSID", "X"}};
  for (const auto& statement : script->statements) {
    (void)FillScriptParameters(statement.path, parameters);
    for (const auto& value : statement.values) (void)FillScriptParameters(value.text, parameters);
  }
  return 0;
}
