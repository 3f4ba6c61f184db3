/*
 * Pins down the behaviour of Key and the free registry functions by writing through them and
 * reading back, mostly through a second handle or a second path to the same key. Each test gets
 * its own fixture and so its own sandbox, which lets tests reuse paths and count entries exactly.
 * Error codes are compared exactly, because callers tell a missing name, a missing right, a
 * deleted key and wrongly shaped data apart by them. Several tests are sequences in which a later
 * expectation depends on the state left by earlier steps.
 */
#include "platform/registry/registry.h"

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/registry/test_bytes.h"
#include "testing/sandbox.h"

namespace platform::registry {
namespace {

using namespace std::string_view_literals;

class RegistryTest : public ::testing::Test {
 protected:
  Key CreateKey(std::string_view path, Access access = Access::kAll,
                Hive hive = Hive::kCurrentUser) {
    Result<Key> key = Key::Create(hive, path, access);
    // A function that returns a value cannot use the ASSERT macros, so a failed creation is
    // recorded here with its path and code.
    EXPECT_TRUE(key.ok()) << "create " << path << ": " << key.code();
    return std::move(key).value();
  }

  testing_support::Sandbox sandbox_;
};

// One stored value and what both typed readers must make of it. Where a reader is expected to
// fail, its text is empty and its number is not looked at.
struct TypedReadCase {
  const char* label;
  ValueType type;
  std::string_view stored;
  ErrorCode string_code;
  std::string text;
  ErrorCode dword_code;
  std::uint32_t number;
};

TEST_F(RegistryTest, TypedReadsAcceptOnlyTheirTypesAndShapes) {
  // The sv suffix keeps embedded zeros: "abc\0"sv is 4 bytes and "abc"sv is 3, which is the whole
  // difference between valid and invalid text here. In the same way "\0"sv is an empty string,
  // while ""sv has no bytes and is refused.
  const TypedReadCase cases[] = {
      {"text", ValueType::kString, "abc\0"sv, kSuccess, "abc", kErrorInvalidData, 0},
      {"text without terminator", ValueType::kString, "abc"sv, kErrorInvalidData, "",
       kErrorInvalidData, 0},
      {"empty text", ValueType::kString, "\0"sv, kSuccess, "", kErrorInvalidData, 0},
      {"no bytes at all", ValueType::kString, ""sv, kErrorInvalidData, "", kErrorInvalidData, 0},
      {"expandable text kept as stored", ValueType::kExpandString, "%HOME%\\x\0"sv, kSuccess,
       "%HOME%\\x", kErrorInvalidData, 0},
      {"dword", ValueType::kDword, "\x04\x03\x02\x01"sv, kErrorInvalidData, "", kSuccess,
       0x01020304},
      {"dword of 3 bytes", ValueType::kDword, "\x01\x00\x00"sv, kErrorInvalidData, "",
       kErrorInvalidData, 0},
      {"dword of 5 bytes", ValueType::kDword, "\x01\x00\x00\x00\x00"sv, kErrorInvalidData, "",
       kErrorInvalidData, 0},
      {"binary that looks like text", ValueType::kBinary, "abc\0"sv, kErrorInvalidData, "",
       kErrorInvalidData, 0},
      {"binary of 4 bytes", ValueType::kBinary, "\x01\x00\x00\x00"sv, kErrorInvalidData, "",
       kErrorInvalidData, 0},
      {"multi-string", ValueType::kMultiString, "a\0b\0\0"sv, kErrorInvalidData, "",
       kErrorInvalidData, 0},
      {"none", ValueType::kNone, ""sv, kErrorInvalidData, "", kErrorInvalidData, 0},
  };
  Key key = CreateKey("Software\\Typed");
  for (const TypedReadCase& c : cases) {
    SCOPED_TRACE(c.label);
    // All cases write to the same name, so each one also checks that a write replaces both type
    // and data of the value before it.
    ASSERT_TRUE(key.SetValue("v", c.type, Bytes(c.stored)).ok());
    Result<Value> raw = key.QueryValue("v");
    ASSERT_TRUE(raw.ok());
    EXPECT_EQ(raw->type, c.type);
    EXPECT_EQ(raw->data, Bytes(c.stored));
    Result<std::string> text = key.ReadString("v");
    EXPECT_EQ(text.code(), c.string_code);
    EXPECT_EQ(text.value_or(""), c.text);
    // The marker shows whether ReadDword touched its output: on failure the caller's number must
    // keep the value it had.
    std::uint32_t number = 0xDEADBEEF;
    EXPECT_EQ(key.ReadDword("v", &number).code(), c.dword_code);
    EXPECT_EQ(number, c.dword_code == kSuccess ? c.number : 0xDEADBEEF);
  }
  std::uint32_t number = 0;
  // A missing value and a value of the wrong type give different codes, so a caller can fall back
  // to a default for the first alone.
  EXPECT_EQ(key.ReadString("missing").code(), kErrorFileNotFound);
  EXPECT_EQ(key.ReadDword("missing", &number).code(), kErrorFileNotFound);
}

TEST_F(RegistryTest, TypedWritesStoreTheSystemsBytes) {
  Key key = CreateKey("Software\\Written");
  ASSERT_TRUE(key.WriteString("text", "Trev").ok());
  ASSERT_TRUE(key.WriteExpandString("expand", "%TEMP%").ok());
  ASSERT_TRUE(key.WriteDword("dword", 0x01020304).ok());
  ASSERT_TRUE(key.WriteBool("yes", true).ok());
  ASSERT_TRUE(key.WriteBool("no", false).ok());
  ASSERT_TRUE(key.WriteMultiString("multi", {"a", "bc"}).ok());
  ASSERT_TRUE(key.WriteBinary("bar", Bytes("\x20\x03\0\0\0\0\0\0"sv)).ok());
  ASSERT_TRUE(key.WriteBinary("empty", {}).ok());
  // The exact bytes each writer must leave. Strings include their terminator, numbers are stored
  // low byte first, so 0x01020304 becomes 04 03 02 01, and a bool is a DWORD of 0 or 1. The list
  // {"a", "bc"} takes 6 bytes: each string with its terminator, then one more zero to end the
  // list.
  const struct {
    const char* name;
    ValueType type;
    std::string_view bytes;
  } expected[] = {
      {"text", ValueType::kString, "Trev\0"sv},
      {"expand", ValueType::kExpandString, "%TEMP%\0"sv},
      {"dword", ValueType::kDword, "\x04\x03\x02\x01"sv},
      {"yes", ValueType::kDword, "\x01\0\0\0"sv},
      {"no", ValueType::kDword, "\0\0\0\0"sv},
      {"multi", ValueType::kMultiString, "a\0bc\0\0"sv},
      {"bar", ValueType::kBinary, "\x20\x03\0\0\0\0\0\0"sv},
      {"empty", ValueType::kBinary, ""sv},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(e.name);
    Result<Value> value = key.QueryValue(e.name);
    ASSERT_TRUE(value.ok()) << value.code();
    EXPECT_EQ(value->type, e.type);
    EXPECT_EQ(value->data, Bytes(e.bytes));
  }
  Result<std::vector<std::string>> multi = key.ReadMultiString("multi");
  ASSERT_TRUE(multi.ok());
  EXPECT_EQ(*multi, (std::vector<std::string>{"a", "bc"}));
  // A single string is not accepted as a list of one.
  EXPECT_EQ(key.ReadMultiString("text").code(), kErrorInvalidData);
}

TEST_F(RegistryTest, NamesIgnoreCaseAndKeepTheirFirstSpelling) {
  Key created = CreateKey("Software\\MixedCase\\Options");
  ASSERT_TRUE(created.WriteDword("ShowButtonText", 1).ok());
  // Same name in another case, so this replaces the data of the first write and adds no second
  // value.
  ASSERT_TRUE(created.WriteDword("SHOWBUTTONTEXT", 0).ok());
  ASSERT_TRUE(created.WriteString("", "default").ok());

  // The path differs in case, doubles one separator and ends in another. Empty path parts are
  // ignored, so it names the same key.
  Result<Key> reopened =
      Key::Open(Hive::kCurrentUser, "software\\MIXEDCASE\\\\options\\", Access::kRead);
  ASSERT_TRUE(reopened.ok()) << reopened.code();
  // Starts at 7, a number neither write stored, so the 0 checked below must come from the store.
  std::uint32_t number = 7;
  ASSERT_TRUE(reopened->ReadDword("showbuttontext", &number).ok());
  EXPECT_EQ(number, 0u);
  Result<ValueEntry> first = reopened->EnumValue(0);
  ASSERT_TRUE(first.ok());
  EXPECT_EQ(first->name, "ShowButtonText");
  Result<ValueEntry> second = reopened->EnumValue(1);
  ASSERT_TRUE(second.ok());
  EXPECT_EQ(second->name, "");  // the default value is a value like any other
  EXPECT_EQ(reopened->ReadString("").value_or(""), "default");
  // Three writes left two values, because two of the names differed in case alone.
  EXPECT_EQ(reopened->EnumValue(2).code(), kErrorNoMoreItems);

  Result<Key> parent = Key::Open(Hive::kCurrentUser, "SOFTWARE", Access::kRead);
  ASSERT_TRUE(parent.ok());
  EXPECT_EQ(parent->EnumSubKey(0).value_or(""), "MixedCase");
  // Creating an existing key under another spelling opens it instead of adding a twin.
  CreateKey("SOFTWARE\\mixedcase");
  // The parent still has one sub key after the second creation.
  EXPECT_EQ(parent->EnumSubKey(1).code(), kErrorNoMoreItems);
}

TEST_F(RegistryTest, EnumerationOrderAndEnd) {
  // Sub keys and values are created out of alphabetical order on purpose: sub keys must come back
  // sorted by name, values in the order they were first written.
  Key key = CreateKey("Software\\Order");
  for (const char* name : {"beta", "Alpha", "gamma"})
    CreateKey(std::string("Software\\Order\\") + name);
  for (const char* name : {"z", "a", "m"}) ASSERT_TRUE(key.WriteDword(name, 1).ok());
  ASSERT_TRUE(key.WriteDword("z", 2).ok());  // a replaced value keeps its place

  std::vector<std::string> sub_keys;
  // Has no upper bound of its own. The loop ends at the first error, which must be the code for
  // the end of the list and not some other failure.
  for (std::uint32_t i = 0;; ++i) {
    Result<std::string> name = key.EnumSubKey(i);
    if (!name.ok()) {
      EXPECT_EQ(name.code(), kErrorNoMoreItems);
      break;
    }
    sub_keys.push_back(*name);
  }
  EXPECT_EQ(sub_keys, (std::vector<std::string>{"Alpha", "beta", "gamma"}));
  std::vector<std::string> values;
  for (std::uint32_t i = 0; key.EnumValue(i).ok(); ++i) values.push_back(key.EnumValue(i)->name);
  EXPECT_EQ(values, (std::vector<std::string>{"z", "a", "m"}));
  EXPECT_EQ(key.EnumValue(3).code(), kErrorNoMoreItems);
}

// An enumeration by index continues from what it read before only while the store is unchanged:
// writes of this thread, of another thread's connection, and the enumeration of another key in
// between all show at the next index.
TEST_F(RegistryTest, EnumerationByIndexSeesChangesMadeBetweenCalls) {
  Key key = CreateKey("Software\\Enum\\Values");
  Key other = CreateKey("Software\\Enum\\Other");
  for (const char* name : {"a", "b", "c", "d"}) ASSERT_TRUE(key.WriteDword(name, 1).ok());
  ASSERT_TRUE(other.WriteDword("x", 1).ok());
  // Folds the name or the bracketed error code into one string, so a single comparison covers both
  // outcomes.
  auto name_at = [&](std::uint32_t index) {
    Result<ValueEntry> entry = key.EnumValue(index);
    return entry.ok() ? entry->name : "(" + std::to_string(entry.code()) + ")";
  };
  EXPECT_EQ(name_at(0), "a");
  EXPECT_EQ(name_at(1), "b");
  ASSERT_TRUE(key.DeleteValue("a").ok());  // this thread's own connection
  // The values are now b, c, d, so index 1 is c. An enumeration that simply went on from the row
  // it read last would be one off.
  EXPECT_EQ(name_at(1), "c");
  // Connections are kept per thread, so this thread changes the store through a connection of its
  // own. It is joined before the next read, which makes the order of events certain.
  std::thread([] {
    Result<Key> same = Key::Open(Hive::kCurrentUser, "Software\\Enum\\Values", Access::kAll);
    ASSERT_TRUE(same.ok());
    ASSERT_TRUE(same->DeleteValue("b").ok());
    ASSERT_TRUE(same->WriteDword("e", 1).ok());
  }).join();
  // With b gone and e added the values are c, d, e, so index 1 has moved on to d.
  EXPECT_EQ(name_at(1), "d");
  // Reading another key in between must not disturb the position in the first one: index 2 is
  // still e.
  EXPECT_EQ(other.EnumValue(0)->name, "x");
  EXPECT_EQ(name_at(2), "e");
  EXPECT_EQ(name_at(3), "(259)");
  ASSERT_TRUE(DeleteTree(Hive::kCurrentUser, "Software\\Enum").ok());
  // The handle outlives its key, and even index 0 reports the deletion instead of an empty key.
  EXPECT_EQ(name_at(0), "(1018)");
}

TEST_F(RegistryTest, ForEachValueReadsEveryValueOnce) {
  Key key = CreateKey("Software\\Bulk");
  ASSERT_TRUE(key.WriteString("z", "last").ok());
  ASSERT_TRUE(key.WriteDword("a", 7).ok());
  ASSERT_TRUE(key.WriteBinary("empty", {}).ok());
  std::vector<std::string> seen;
  ASSERT_TRUE(key.ForEachValue([&](std::string_view name, ValueType type,
                                   std::span<const std::uint8_t> data) {
                   // Each entry is recorded as name, type number and data size. "z:1:5" is the
                   // string "last" with its terminator, and "empty:3:0" shows that a value without
                   // data is still reported.
                   seen.push_back(std::string(name) + ":" + std::to_string(static_cast<int>(type)) +
                                  ":" + std::to_string(data.size()));
                 })
                  .ok());
  // Sorted first, so the test does not tie ForEachValue to an order.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::string>{"a:4:4", "empty:3:0", "z:1:5"}));

  Result<Key> set_only = Key::Open(Hive::kCurrentUser, "Software\\Bulk", Access::kSetValue);
  ASSERT_TRUE(set_only.ok());
  // The right to write values does not include reading them, even when the callback ignores
  // everything it is given.
  EXPECT_EQ(set_only->ForEachValue([](auto, auto, auto) {}).code(), kErrorAccessDenied);
  ASSERT_TRUE(DeleteTree(Hive::kCurrentUser, "Software\\Bulk").ok());
  EXPECT_EQ(key.ForEachValue([](auto, auto, auto) {}).code(), kErrorKeyDeleted);
}

TEST_F(RegistryTest, ChangeValuesCommitsAllOrNothing) {
  Key key = CreateKey("Software\\Batch");
  ASSERT_TRUE(key.WriteString("keep", "old").ok());
  ASSERT_TRUE(key.WriteString("gone", "old").ok());
  // Builds a callback that makes the same edits each time and differs in the status it returns, so
  // the two runs below show that the status alone decides between commit and rollback.
  auto change = [](ErrorCode answer) {
    return [answer](ValueChanges& changes) -> Status {
      int count = 0;
      EXPECT_TRUE(changes.ForEachValue([&](auto, auto, auto) { ++count; }).ok());
      // Holds in both runs. The second run finds two values again because the first one's addition
      // and deletion were undone.
      EXPECT_EQ(count, 2);
      EXPECT_TRUE(changes.WriteString("keep", "new").ok());
      EXPECT_TRUE(changes.WriteString("added", "new").ok());
      EXPECT_TRUE(changes.DeleteValue("GONE").ok());
      // An edit that fails inside the batch does not cancel it; the callback chooses what to
      // return.
      EXPECT_EQ(changes.DeleteValue("never").code(), kErrorFileNotFound);
      return answer;
    };
  };
  // The callback's own code reaches the caller unchanged, and the three reads that follow find the
  // old state.
  EXPECT_EQ(key.ChangeValues(change(kErrorWriteFault)).code(), kErrorWriteFault);
  EXPECT_EQ(key.ReadString("keep").value_or(""), "old");
  EXPECT_EQ(key.ReadString("gone").value_or(""), "old");
  EXPECT_EQ(key.ReadString("added").code(), kErrorFileNotFound);

  ASSERT_TRUE(key.ChangeValues(change(kSuccess)).ok());
  EXPECT_EQ(key.ReadString("keep").value_or(""), "new");
  EXPECT_EQ(key.ReadString("added").value_or(""), "new");
  EXPECT_EQ(key.ReadString("gone").code(), kErrorFileNotFound);
  EXPECT_EQ(key.EnumValue(0)->name, "keep");  // a replaced value keeps its place

  Result<Key> read_only = Key::Open(Hive::kCurrentUser, "Software\\Batch", Access::kRead);
  ASSERT_TRUE(read_only.ok());
  // The callback would succeed and changes nothing, so the refusal comes from the handle's rights.
  EXPECT_EQ(read_only->ChangeValues([](ValueChanges&) { return Status::Ok(); }).code(),
            kErrorAccessDenied);
  Result<Key> set_only = Key::Open(Hive::kCurrentUser, "Software\\Batch", Access::kSetValue);
  ASSERT_TRUE(set_only.ok());
  EXPECT_TRUE(set_only
                  ->ChangeValues([](ValueChanges& changes) {
                    // The rights of the handle still apply inside the batch: reading is refused,
                    // yet the batch itself succeeds.
                    EXPECT_EQ(changes.ForEachValue([](auto, auto, auto) {}).code(),
                              kErrorAccessDenied);
                    return Status::Ok();
                  })
                  .ok());
}

TEST_F(RegistryTest, RightsOfTheHandleAreEnforced) {
  CreateKey("Software\\Rights\\Child");
  // What a handle opened with each access may do. Read and write are opposites here: read allows
  // query and enumerate, write allows set and create.
  const struct {
    const char* label;
    Access access;
    bool query, set, create, enumerate;
  } cases[] = {
      {"query only", Access::kQueryValue, true, false, false, false},
      {"set only", Access::kSetValue, false, true, false, false},
      {"read", Access::kRead, true, false, false, true},
      {"write", Access::kWrite, false, true, true, false},
      {"all", Access::kAll, true, true, true, true},
  };
  auto code_for = [](bool allowed) { return allowed ? kSuccess : kErrorAccessDenied; };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Result<Key> key = Key::Open(Hive::kCurrentUser, "Software\\Rights", c.access);
    ASSERT_TRUE(key.ok());
    // A new name per case, because CreateSubKey on an existing key just opens it and needs no
    // right. With a reused name the last case would no longer test creation.
    const std::string fresh = "New" + std::to_string(n++);
    EXPECT_EQ(key->WriteDword("v", 1).code(), code_for(c.set));
    // Asking for a missing name separates the two answers: with the right the search runs and
    // finds nothing, without it the call is refused first.
    EXPECT_EQ(key->QueryValue("missing").code(), c.query ? kErrorFileNotFound : kErrorAccessDenied);
    EXPECT_EQ(key->QueryInfo().code(), code_for(c.query));
    // Compares the refusal alone, since an allowed call has two valid results: the key has no
    // value in the first case and has "v" once a later case has written it.
    EXPECT_EQ(key->EnumValue(0).code() == kErrorAccessDenied, !c.query);
    EXPECT_EQ(key->EnumSubKey(0).code(), code_for(c.enumerate));
    EXPECT_EQ(key->CreateSubKey(fresh, Access::kRead).code(), code_for(c.create));
    EXPECT_TRUE(key->CreateSubKey("Child", Access::kRead).ok()) << "opening needs no right";
    EXPECT_EQ(key->DeleteValue("missing").code(), c.set ? kErrorFileNotFound : kErrorAccessDenied);
  }
}

TEST_F(RegistryTest, BufferFormReportsTheNeededSize) {
  Key key = CreateKey("Software\\Sizes");
  ASSERT_TRUE(key.WriteString("text", "hello").ok());  // 6 bytes with the terminator
  ValueType type = ValueType::kNone;
  std::uint32_t size = 0;
  // An empty buffer asks for type and size, and this succeeds instead of reporting that more data
  // is available.
  EXPECT_TRUE(key.QueryValue("text", {}, &type, &size).ok());
  EXPECT_EQ(type, ValueType::kString);
  EXPECT_EQ(size, 6u);

  // One byte short of the 6 needed. The call fails but still reports the full size, so a caller
  // can allocate and try again. The type pointer may be null.
  std::uint8_t small[5] = {};
  size = 0;
  EXPECT_EQ(key.QueryValue("text", small, nullptr, &size).code(), kErrorMoreData);
  EXPECT_EQ(size, 6u);

  // A buffer of exactly the reported size is enough.
  std::uint8_t exact[6] = {};
  EXPECT_TRUE(key.QueryValue("text", exact, &type, &size).ok());
  EXPECT_EQ(std::vector<std::uint8_t>(exact, exact + 6), Bytes("hello\0"sv));
  EXPECT_EQ(key.QueryValue("gone", exact, &type, &size).code(), kErrorFileNotFound);
}

TEST_F(RegistryTest, QueryInfoCountsAndLongestEntries) {
  Key key = CreateKey("Software\\Info");
  CreateKey("Software\\Info\\Short");
  CreateKey("Software\\Info\\LongerName");
  ASSERT_TRUE(key.WriteString("Blocked1", "example.com").ok());  // 12 bytes
  ASSERT_TRUE(key.WriteDword("ValueWithLongName", 3).ok());
  ASSERT_TRUE(key.WriteBinary("b", Bytes("1234567"sv)).ok());
  Result<KeyInfo> info = key.QueryInfo();
  ASSERT_TRUE(info.ok());
  EXPECT_EQ(info->sub_keys, 2u);
  EXPECT_EQ(info->values, 3u);
  // Name lengths leave out any terminator: "LongerName" is 10 and "ValueWithLongName" is 17.
  EXPECT_EQ(info->max_sub_key_name_length, 10u);
  EXPECT_EQ(info->max_value_name_length, 17u);
  // Data sizes count the stored bytes: the largest of 12 for the text, 4 for the DWORD and 7 for
  // the binary value.
  EXPECT_EQ(info->max_value_data_length, 12u);

  // Creating the existing key opens it again. Without values both the count and the longest size
  // are 0.
  Result<KeyInfo> empty = CreateKey("Software\\Info\\Short").QueryInfo();
  ASSERT_TRUE(empty.ok());
  EXPECT_EQ(empty->values, 0u);
  EXPECT_EQ(empty->max_value_data_length, 0u);
}

TEST_F(RegistryTest, DeletingKeysAndTrees) {
  Key root = CreateKey("Software\\Vendor");
  Key options = CreateKey("Software\\Vendor\\Product\\Options");
  ASSERT_TRUE(options.WriteDword("v", 1).ok());
  CreateKey("Software\\Vendor\\Product\\History\\Engine");
  CreateKey("Software\\Vendor\\Other");

  // A plain delete refuses a key that still has sub keys, through a handle as well as by path, and
  // removes nothing.
  EXPECT_EQ(root.DeleteSubKey("Product").code(), kErrorAccessDenied) << "has sub keys";
  EXPECT_EQ(DeleteKey(Hive::kCurrentUser, "Software\\Vendor\\Product").code(), kErrorAccessDenied);
  // A key without sub keys can go. Deleting it a second time reports that it is missing.
  EXPECT_TRUE(DeleteKey(Hive::kCurrentUser, "Software\\Vendor\\Product\\History\\Engine").ok());
  EXPECT_EQ(DeleteKey(Hive::kCurrentUser, "Software\\Vendor\\Product\\History\\Engine").code(),
            kErrorFileNotFound);

  // Removes the key with everything below it, and the name is matched without regard to case.
  EXPECT_TRUE(root.DeleteTree("product").ok());
  EXPECT_EQ(Key::Open(Hive::kCurrentUser, "Software\\Vendor\\Product", Access::kRead).code(),
            kErrorFileNotFound);
  EXPECT_EQ(root.DeleteTree("Product").code(), kErrorFileNotFound);
  EXPECT_TRUE(Key::Open(Hive::kCurrentUser, "Software\\Vendor\\Other", Access::kRead).ok());
  // The handle to a key inside the deleted tree knows that its key is gone.
  EXPECT_EQ(options.QueryValue("v").code(), kErrorKeyDeleted);
  // Writing through the dead handle must fail as well, or it would leave a value that belongs to
  // no key.
  EXPECT_EQ(options.WriteDword("v", 2).code(), kErrorKeyDeleted);
  EXPECT_EQ(options.EnumValue(0).code(), kErrorKeyDeleted);
  EXPECT_EQ(options.QueryInfo().code(), kErrorKeyDeleted);
  EXPECT_EQ(options.CreateSubKey("X", Access::kAll).code(), kErrorKeyDeleted);
  // An empty relative path names the key itself, and that too must notice the deletion.
  EXPECT_EQ(options.OpenSubKey("", Access::kRead).code(), kErrorKeyDeleted);
  // Re-creating the path makes a new key; the old handle stays dead.
  CreateKey("Software\\Vendor\\Product\\Options");
  // Key ids are not reused, so the old id cannot match the new key although the path is the same.
  EXPECT_EQ(options.QueryValue("v").code(), kErrorKeyDeleted);

  EXPECT_TRUE(DeleteTree(Hive::kCurrentUser, "Software\\Vendor").ok());
  EXPECT_EQ(root.EnumSubKey(0).code(), kErrorKeyDeleted);
  // An empty path would mean the whole hive, so it is refused as a bad parameter.
  EXPECT_EQ(DeleteTree(Hive::kCurrentUser, "").code(), kErrorInvalidParameter);
}

TEST_F(RegistryTest, ClassesRootIsTheMachineClassesKey) {
  Key server = CreateKey("CLSID\\{1B3C0D5E-0000-4000-8000-00AA00BB00CC}\\InprocServer32",
                         Access::kAll, Hive::kClassesRoot);
  ASSERT_TRUE(server.WriteString("", "/opt/lib/band.so").ok());
  // The same key by its path in the machine hive, with the letters of the braced name in the other
  // case.
  Result<Key> via_machine =
      Key::Open(Hive::kLocalMachine,
                "Software\\Classes\\CLSID\\{1b3c0d5e-0000-4000-8000-00aa00bb00cc}\\InprocServer32",
                Access::kRead);
  ASSERT_TRUE(via_machine.ok()) << via_machine.code();
  EXPECT_EQ(via_machine->ReadString("").value_or(""), "/opt/lib/band.so");

  ASSERT_TRUE(Key::Create(Hive::kLocalMachine, "Software\\Classes\\.xyz", Access::kAll)
                  ->WriteString("", "xyzfile")
                  .ok());
  // The other direction: a key written through the machine hive shows up under the classes root.
  Result<Key> via_classes = Key::Open(Hive::kClassesRoot, ".xyz", Access::kRead);
  ASSERT_TRUE(via_classes.ok());
  EXPECT_EQ(via_classes->ReadString("").value_or(""), "xyzfile");
  // Neither hive leaks into the user's store.
  EXPECT_EQ(Key::Open(Hive::kCurrentUser, "CLSID", Access::kRead).code(), kErrorFileNotFound);
}

TEST_F(RegistryTest, SubKeysOpenRelativeToTheirParent) {
  Key parent = CreateKey("Software\\Rel");
  // One call creates both A and the B below it.
  Result<Key> child = parent.CreateSubKey("A\\B", Access::kAll);
  ASSERT_TRUE(child.ok());
  // The path is counted from the hive and not from the parent handle, and it keeps the spelling
  // used at creation.
  EXPECT_EQ(child->path(), "Software\\Rel\\A\\B");
  ASSERT_TRUE(child->WriteDword("n", 5).ok());
  Result<Key> again = parent.OpenSubKey("a\\b", Access::kRead);
  ASSERT_TRUE(again.ok());
  std::uint32_t n = 0;
  EXPECT_TRUE(again->ReadDword("N", &n).ok());
  EXPECT_EQ(n, 5u);
  // A exists but C does not. Opening reports the missing last part and does not create it.
  EXPECT_EQ(parent.OpenSubKey("A\\C", Access::kRead).code(), kErrorFileNotFound);
}

}  // namespace
}  // namespace platform::registry
