#include "install/registrar.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/registry/registry.h"
#include "testing/sandbox.h"

namespace {

using platform::registry::Access;
using platform::registry::Hive;
using platform::registry::Key;
using platform::registry::ValueType;

RegistrationScript Parse(std::string_view text) {
  ScriptError error;
  auto script = ParseRegistrationScript(text, &error);
  EXPECT_TRUE(script.ok()) << "line " << error.line << ": " << error.message;
  return script.ok() ? *script : RegistrationScript{};
}

bool KeyExists(Hive hive, const std::string& path) {
  return Key::Open(hive, path, Access::kQueryValue).ok();
}

TEST(ParseRegistrationScript, ReadsKeysValuesAndDeletions) {
  const RegistrationScript script = Parse(R"(# comment
    key HKCR\CLSID\{%CLSID%}  replace
      value = sz "Say \"hi\" \\ there"
      value Size Name = binary 20 03 ff
      value Count = dword 0x30
    key HKLM\A\B

    delete-key HKCU\X\Enum
  )");
  ASSERT_EQ(script.statements.size(), 3u);
  const ScriptStatement& first = script.statements[0];
  EXPECT_EQ(first.hive, Hive::kClassesRoot);
  EXPECT_EQ(first.path, "CLSID\\{%CLSID%}");
  EXPECT_TRUE(first.replace_whole);
  EXPECT_EQ(first.line, 2u);
  ASSERT_EQ(first.values.size(), 3u);
  EXPECT_EQ(first.values[0].name, "");
  EXPECT_EQ(first.values[0].text, "Say \"hi\" \\ there");
  EXPECT_EQ(first.values[1].name, "Size Name");
  EXPECT_EQ(first.values[1].bytes, (std::vector<std::uint8_t>{0x20, 0x03, 0xFF}));
  EXPECT_EQ(first.values[2].type, ValueType::kDword);
  EXPECT_EQ(first.values[2].number, 0x30u);
  EXPECT_FALSE(script.statements[1].replace_whole);
  EXPECT_EQ(script.statements[1].hive, Hive::kLocalMachine);
  EXPECT_EQ(script.statements[2].kind, ScriptStatement::Kind::kDeleteKey);
  EXPECT_EQ(script.statements[2].hive, Hive::kCurrentUser);
}

TEST(ParseRegistrationScript, RefusesMalformedLinesWithTheirNumber) {
  struct Case {
    const char* text;
    std::size_t line;
  };
  const Case cases[] = {
      {"value = sz \"x\"", 1},                       // no key before it
      {"key HKCR\\A\nvalue x sz \"y\"", 2},          // no '='
      {"key HKXX\\A", 1},                            // unknown hive
      {"key HKLM", 1},                               // the hive's root
      {"key HKLM\\A\nvalue = qword 1", 2},           // unknown type
      {"key HKLM\\A\nvalue = sz \"open", 2},         // unterminated text
      {"key HKLM\\A\nvalue = sz \"a\"b\"", 2},       // bare quote inside
      {"key HKLM\\A\nvalue = sz \"a\\n\"", 2},       // unknown escape
      {"key HKLM\\A\nvalue = dword 4294967296", 2},  // too large
      {"key HKLM\\A\nvalue = dword 0x", 2},          // no digits
      {"key HKLM\\A\nvalue = dword 12a", 2},         // not decimal
      {"key HKLM\\A\nvalue = binary 2 03", 2},       // half a byte
      {"key HKLM\\A\nvalue = binary zz", 2},         // not hex
      {"delete-key HKLM\\A\nvalue = sz \"x\"", 2},   // a value for a deletion
      {"\n\nadd HKLM\\A", 3},                        // unknown statement
  };
  for (const Case& c : cases) {
    ScriptError error;
    auto script = ParseRegistrationScript(c.text, &error);
    EXPECT_FALSE(script.ok()) << c.text;
    EXPECT_EQ(script.code(), platform::kErrorInvalidData) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text;
  }
}

TEST(FillScriptParameters, ReplacesKnownNamesAndRefusesOthers) {
  const std::vector<ScriptParameter> parameters = {{"MODULE", "/opt/a b/m.so"}, {"V", "1.2"}};
  EXPECT_EQ(*FillScriptParameters("\"%MODULE%\",-203 %V%", parameters),
            "\"/opt/a b/m.so\",-203 1.2");
  EXPECT_EQ(*FillScriptParameters("100%% sure", parameters), "100% sure");
  EXPECT_FALSE(FillScriptParameters("%OTHER%", parameters).ok());
  EXPECT_FALSE(FillScriptParameters("50% off", parameters).ok());
}

class Registrar : public ::testing::Test {
 protected:
  testing_support::Sandbox sandbox_;
  const std::vector<ScriptParameter> parameters_ = {{"ID", "Band"}, {"MODULE", "/opt/m.so"}};
};

TEST_F(Registrar, ReplacesKeysWholeAndDeletesListedKeys) {
  ASSERT_TRUE(Key::Create(Hive::kClassesRoot, "Classes\\Band\\Stale", Access::kWrite).ok());
  auto cache = Key::Create(Hive::kCurrentUser, "Cache\\Enum\\Old", Access::kWrite);
  ASSERT_TRUE(cache.ok());
  const RegistrationScript script = Parse(R"(
    key HKCR\Classes\%ID% replace
      value = sz "%MODULE%"
    key HKCR\Classes\%ID%\Server
      value Flag = dword 1
    delete-key HKCU\Cache\Enum
    delete-key HKCU\Never\There
  )");
  ASSERT_EQ(RegisterScript(script, parameters_), platform::com::S_OK);
  EXPECT_FALSE(KeyExists(Hive::kClassesRoot, "Classes\\Band\\Stale"));
  auto band = Key::Open(Hive::kClassesRoot, "Classes\\Band", Access::kRead);
  ASSERT_TRUE(band.ok());
  EXPECT_EQ(band->ReadString("").value_or(""), "/opt/m.so");
  EXPECT_TRUE(KeyExists(Hive::kClassesRoot, "Classes\\Band\\Server"));
  EXPECT_FALSE(KeyExists(Hive::kCurrentUser, "Cache\\Enum"));
  EXPECT_TRUE(KeyExists(Hive::kCurrentUser, "Cache"));
}

TEST_F(Registrar, UnregisterRemovesReplacedKeysOnlyAndKeepsParents) {
  const RegistrationScript script = Parse(R"(
    key HKLM\Parent\Shared
      value Kept = dword 7
    key HKLM\Parent\Mine replace
    key HKLM\Parent\Mine\Deep
  )");
  ASSERT_EQ(RegisterScript(script, parameters_), platform::com::S_OK);
  ASSERT_TRUE(KeyExists(Hive::kLocalMachine, "Parent\\Mine\\Deep"));
  EXPECT_EQ(UnregisterScript(script, parameters_), platform::com::S_OK);
  EXPECT_FALSE(KeyExists(Hive::kLocalMachine, "Parent\\Mine"));
  EXPECT_TRUE(KeyExists(Hive::kLocalMachine, "Parent\\Shared"));
  // Again, with nothing left to remove.
  EXPECT_EQ(UnregisterScript(script, parameters_), platform::com::S_OK);
}

TEST_F(Registrar, UnknownParameterWritesNothing) {
  const RegistrationScript script = Parse(R"(
    key HKLM\First replace
    key HKLM\Second\%MISSING%
  )");
  EXPECT_EQ(RegisterScript(script, parameters_), platform::com::E_INVALIDARG);
  EXPECT_FALSE(KeyExists(Hive::kLocalMachine, "First"));
}

TEST_F(Registrar, StopsAtTheFirstFailedWrite) {
  ASSERT_TRUE(Key::Create(Hive::kLocalMachine, "Seed", Access::kWrite).ok());
  const std::string store = platform::registry::StoreFile(Hive::kLocalMachine);
  ASSERT_EQ(::chmod(store.c_str(), 0444), 0);
  const RegistrationScript script = Parse("key HKLM\\Mine replace\n  value = dword 1\n");
  EXPECT_EQ(RegisterScript(script, parameters_),
            platform::com::HResultFromError(platform::kErrorAccessDenied));
  ::chmod(store.c_str(), 0644);
}

}  // namespace
