#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/result.h"

namespace platform::registry {

// The registry: a tree of keys holding named, typed values, kept in SQLite store files.
//
//   kCurrentUser   one store per user: <UserConfigDir()>/ostrin-platform/user.db
//   kLocalMachine  <MachineDir()>/registry/machine.db
//   kClassesRoot   the machine store's "Software\Classes" subtree: HKCR\CLSID\{x} and
//                  HKLM\Software\Classes\CLSID\{x} are one key
//
// Paths use "\" between key names; empty components are ignored, so "A\\B\" is "A\B". Key and
// value names compare without regard to ASCII case and keep the case they were created with. The
// default value of a key is the value with the empty name.
//
// Every call is one SQLite transaction of its own (writes take the store's write lock at once),
// so several threads and processes may read and write one store at the same time and no write is
// lost. The user's store runs in WAL mode, so readers never wait for a writer; the machine
// store keeps a rollback journal instead, because a WAL store cannot be read by someone who may
// not write its folder, and most users may not. Failures come back as the system's error numbers:
//
//   2    kErrorFileNotFound     key or value missing, or the store file does not exist yet
//   5    kErrorAccessDenied     the key was opened without the right the call needs, or the store
//                               is read-only for this process (see below)
//   13   kErrorInvalidData      a typed read found a value of another type or shape
//   234  kErrorMoreData         the caller's buffer is too small; the needed size is reported
//   259  kErrorNoMoreItems      enumeration index past the last item
//   1009 kErrorBadDatabase      the store file is not a store of ours (corrupt, foreign, newer
//                               schema) or cannot be read; the file is left exactly as it is
//   1018 kErrorKeyDeleted      the key was deleted (by anyone) after this handle was opened
//   1627 kErrorGenericFailure  any other SQLite failure
//
// Reading never creates a store file; the first write that needs one creates it, with its folder.
//
// A store is read-only for this process when the store file (or, before it exists, its folder)
// is not writable for the real user (access(W_OK)) or carries no write permission bit at all.
// The second rule makes "chmod a-w" mark a store read-only even for root, who passes every
// access() check. Opening or creating a key of a read-only store with a write right, and every
// write, then answer 5; reads work as usual.

enum class Hive { kCurrentUser, kLocalMachine, kClassesRoot };

// The value types, with the numbers the system gives them.
enum class ValueType : std::uint32_t {
  kNone = 0,
  kString = 1,        // REG_SZ: text with its terminating zero
  kExpandString = 2,  // REG_EXPAND_SZ: as kString; never expanded here
  kBinary = 3,        // REG_BINARY
  kDword = 4,         // REG_DWORD: 4 bytes, little-endian
  kMultiString = 7,   // REG_MULTI_SZ: zero-terminated texts followed by one more zero
};

// Access rights of a key handle (bit values as the system numbers them).
enum class Access : std::uint32_t {
  kQueryValue = 0x1,
  kSetValue = 0x2,
  kCreateSubKey = 0x4,
  kEnumerateSubKeys = 0x8,
  kRead = 0x1 | 0x8,   // query values, enumerate sub keys
  kWrite = 0x2 | 0x4,  // set values, create sub keys
  kAll = 0xF,
};
constexpr Access operator|(Access a, Access b) {
  return static_cast<Access>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasAccess(Access granted, Access needed) {
  return (static_cast<std::uint32_t>(granted) & static_cast<std::uint32_t>(needed)) ==
         static_cast<std::uint32_t>(needed);
}

// A value's type and its bytes exactly as stored.
struct Value {
  ValueType type = ValueType::kNone;
  std::vector<std::uint8_t> data;
};

struct ValueEntry {
  std::string name;  // as created
  Value value;
};

// What RegQueryInfoKey tells: counts and the longest names (in bytes, without terminator) and
// the longest value data (in bytes) among this key's direct sub keys and values.
struct KeyInfo {
  std::uint32_t sub_keys = 0;
  std::uint32_t values = 0;
  std::uint32_t max_sub_key_name_length = 0;
  std::uint32_t max_value_name_length = 0;
  std::uint32_t max_value_data_length = 0;
};

class StoreConnection;
class ValueChanges;

// What ForEachValue hands over for each value; the views last only for the call.
using ValueVisitor =
    std::function<void(std::string_view name, ValueType type, std::span<const std::uint8_t> data)>;

// An open key. A Key is a small value (store file, key identity, rights): copying it copies the
// handle, destroying it closes nothing. It may be used from any thread; each thread talks to a
// store through a SQLite connection of its own, opened on first use and closed at thread exit.
// Rights are checked on every call: queries and value enumeration need kQueryValue, writes of
// values kSetValue, creating sub keys kCreateSubKey, enumerating sub keys kEnumerateSubKeys,
// deleting sub keys or trees below this key kSetValue.
class Key {
 public:
  // Opens an existing key (path "" = the hive's root). 2 when it or the store is missing.
  static Result<Key> Open(Hive hive, std::string_view path, Access access);
  // Opens the key, creating it and every missing parent first (and the store file if needed).
  static Result<Key> Create(Hive hive, std::string_view path, Access access);

  // The same, relative to this key. OpenSubKey needs no right on this key; CreateSubKey needs
  // kCreateSubKey when it has to create something.
  Result<Key> OpenSubKey(std::string_view path, Access access) const;
  Result<Key> CreateSubKey(std::string_view path, Access access) const;

  // The value with its type and bytes.
  Result<Value> QueryValue(std::string_view name) const;
  // The buffer form: copies the bytes into `buffer` and sets *size to their length. When `buffer`
  // has no storage (data() == nullptr) only *type and *size are filled in and the call succeeds;
  // when it is too small the call answers 234 and *size is the size needed. `type` may be null.
  Status QueryValue(std::string_view name, std::span<std::uint8_t> buffer, ValueType* type,
                    std::uint32_t* size) const;
  // Creates or replaces the value; a replaced value keeps its place in the enumeration order.
  Status SetValue(std::string_view name, ValueType type, std::span<const std::uint8_t> data);
  Status DeleteValue(std::string_view name);

  // Sub keys in ascending order of their case-folded names; values in the order they were first
  // created. 259 past the end.
  Result<std::string> EnumSubKey(std::uint32_t index) const;
  Result<ValueEntry> EnumValue(std::uint32_t index) const;
  Result<KeyInfo> QueryInfo() const;

  // Every value of the key once, from one snapshot, in one pass and in no particular order (an
  // order would cost a sort of the whole key; EnumValue has the enumeration order). Needs
  // kQueryValue. A visitor must make no registry call.
  Status ForEachValue(const ValueVisitor& visit) const;
  // Runs `change` inside one write transaction of the key's store (needs kSetValue) and commits
  // when it answers Ok, so that other readers see all of its changes at once or none of them; any
  // other answer rolls everything back and is returned. `change` must make no registry call of
  // its own other than through the ValueChanges it is given, which lives only for the call.
  Status ChangeValues(const std::function<Status(ValueChanges&)>& change);

  // Deletes the direct sub key `name` when it has no sub keys of its own (5 when it has);
  // its values go with it.
  Status DeleteSubKey(std::string_view name);
  // Deletes the sub key at `path` (relative, not empty) and everything below it, atomically.
  Status DeleteTree(std::string_view path);
  // Writes are durable when their call returns; kept for callers that flush after writing.
  Status Flush() const { return Status::Ok(); }

  // Typed reads. Text: kString or kExpandString whose bytes end with a zero (else 13), returned
  // without the terminator and without expansion. Dword: kDword of exactly 4 bytes (else 13).
  // Multi-string: kMultiString, the texts up to the empty one (a missing final terminator is
  // tolerated, as the system's readers do).
  Result<std::string> ReadString(std::string_view name) const;
  // (A DWORD comes back through `number`, untouched on failure: Result cannot hold a plain
  // number of the same type as an error number.)
  Status ReadDword(std::string_view name, std::uint32_t* number) const;
  Result<std::vector<std::string>> ReadMultiString(std::string_view name) const;

  // Typed writes: text as kString with its terminator; a boolean as kDword 0 or 1.
  Status WriteString(std::string_view name, std::string_view text);
  Status WriteExpandString(std::string_view name, std::string_view text);
  Status WriteDword(std::string_view name, std::uint32_t number);
  Status WriteBool(std::string_view name, bool flag);
  Status WriteMultiString(std::string_view name, const std::vector<std::string>& texts);
  Status WriteBinary(std::string_view name, std::span<const std::uint8_t> data);

  Hive hive() const { return hive_; }
  // The path as it was asked for, below the hive (for messages; names keep the caller's case).
  const std::string& path() const { return path_; }
  Access access() const { return access_; }

 private:
  Key(Hive hive, std::string store_file, std::int64_t id, std::string path, Access access,
      bool read_only)
      : hive_(hive),
        store_file_(std::move(store_file)),
        id_(id),
        path_(std::move(path)),
        access_(access),
        read_only_(read_only) {}
  friend class KeyAccess;

  Hive hive_;
  std::string store_file_;
  std::int64_t id_ = 0;
  std::string path_;
  Access access_;
  bool read_only_ = false;
};

// The value operations of one key inside Key::ChangeValues's transaction.
class ValueChanges {
 public:
  ValueChanges(const ValueChanges&) = delete;
  ValueChanges& operator=(const ValueChanges&) = delete;

  // The key's values as they stand inside the transaction (needs kQueryValue as well).
  Status ForEachValue(const ValueVisitor& visit) const;
  Status SetValue(std::string_view name, ValueType type, std::span<const std::uint8_t> data);
  Status WriteString(std::string_view name, std::string_view text);
  // 2 when there is no such value.
  Status DeleteValue(std::string_view name);

 private:
  ValueChanges(StoreConnection& connection, std::int64_t key_id, Access access)
      : connection_(connection), key_id_(key_id), access_(access) {}
  friend class Key;

  StoreConnection& connection_;
  std::int64_t key_id_;
  Access access_;
};

// Deletes the key at `path` in `hive` if it has no sub keys (5 when it has); 2 when missing.
Status DeleteKey(Hive hive, std::string_view path);
// Deletes the key at `path` and everything below it in one transaction; 2 when missing.
Status DeleteTree(Hive hive, std::string_view path);

enum class BoolLookup { kUserThenMachine, kMachineOnly };

// The boolean setting read: under the current user first (unless kMachineOnly), then under the
// local machine, the value `name` of key `path` counts when it is a DWORD (non-zero = true) or a
// text (kString/kExpandString) "yes"/"no", "true"/"false", "1"/"0" in any case. A missing key or
// value, any other type or text, or an unreadable store falls through to the next store, and in
// the end to `fallback`.
bool ReadBoolSetting(std::string_view path, std::string_view name, BoolLookup lookup,
                     bool fallback);

// The text ReadString answers for a value of `type` with bytes `data` (kString or kExpandString
// ending with a zero, up to its first zero); none where ReadString answers 13. For ForEachValue.
std::optional<std::string_view> StringValueText(ValueType type, std::span<const std::uint8_t> data);
// n for a value name <prefix>n (the prefix in any case, n in decimal without leading zeros, up to
// 999999999), as lists of numbered values name their entries; none for any other name.
std::optional<std::uint32_t> ValueNameNumber(std::string_view name, std::string_view prefix);

// The store file behind a hive, resolved from the environment now (tests and tools use it).
std::string StoreFile(Hive hive);

}  // namespace platform::registry
