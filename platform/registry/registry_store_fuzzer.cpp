/*
 * Feeds arbitrary bytes to the registry, both as raw value data for the decoders and as a whole
 * store file, and aborts if reading altered that file. Each input is written to the same path
 * below a temporary directory made once per process, then visited through Key by a walk bounded in
 * depth and width. Cached connections must be closed before the final comparison and before the
 * next input reuses the path.
 */
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/registry/registry.h"
#include "platform/registry/store_connection.h"
#include "platform/registry/value_codec.h"

// A store file is outside input: it may be damaged, foreign or crafted. The fuzzer lays the
// input down as the user store, walks whatever it can read, and checks that reading never
// changed the file.

namespace platform::registry {
namespace {

// Together the two limits cap a walk at 1 + 16 + 256 + 4096 = 4369 keys. Parent links come from
// the input, so a store could otherwise lead the walk round in a circle.
constexpr int kMaxDepth = 3;
constexpr std::uint32_t kMaxItems = 16;

std::string ConfigRoot() {
  static const std::string root = [] {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/regfuzz-XXXXXX";
    // mkdtemp replaces the X characters in place, so the pattern must be a writable string, and it
    // holds the real path afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    ::setenv("XDG_CONFIG_HOME", pattern.c_str(), 1);
    ::setenv("OSTRIN_MACHINE_DIR", (pattern + "/machine").c_str(), 1);
    // atexit takes a plain function pointer, so the lambda cannot capture the path and reads it
    // back from the environment.
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(std::getenv("XDG_CONFIG_HOME"), ignored);
    });
    return pattern;
  }();
  return root;
}

void ReadValues(const Key& key) {
  for (std::uint32_t i = 0; i < kMaxItems; ++i) {
    Result<ValueEntry> entry = key.EnumValue(i);
    if (!entry.ok()) break;
    std::uint32_t number = 0;
    // Every typed reader runs on every value whatever its stored type, so the mismatch paths are
    // exercised too.
    key.ReadString(entry->name).code();
    key.ReadDword(entry->name, &number).code();
    key.ReadMultiString(entry->name).code();
    // Four bytes hold a DWORD but not longer data, so both the copying and the too-small outcome
    // can occur.
    std::uint8_t small[4];
    std::uint32_t size = 0;
    key.QueryValue(entry->name, small, nullptr, &size).code();
  }
}

void Walk(const Key& key, int depth) {
  key.QueryInfo().code();
  ReadValues(key);
  if (depth == kMaxDepth) return;
  for (std::uint32_t i = 0; i < kMaxItems; ++i) {
    Result<std::string> name = key.EnumSubKey(i);
    if (!name.ok()) break;
    Result<Key> child = key.OpenSubKey(*name, Access::kRead);
    // A child that does not open is passed over, and its siblings are still visited.
    if (child.ok()) Walk(*child, depth + 1);
  }
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace
}  // namespace platform::registry

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace platform::registry;
  // Called first for its effect: it sets the environment variables before the store path is asked
  // for.
  const std::string root = ConfigRoot();
  const std::string file = StoreFile(Hive::kCurrentUser);
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  const std::string input(reinterpret_cast<const char*>(data), size);
  {
    // The inner scope closes the stream, so the bytes are in the file before anything opens it as
    // a store.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << input;
  }
  for (const ValueType type : {ValueType::kString, ValueType::kMultiString, ValueType::kDword}) {
    const Value value{type, std::vector<std::uint8_t>(data, data + size)};
    std::uint32_t number = 0;
    DecodeString(value).code();
    DecodeMultiString(value).code();
    DecodeDword(value, &number).code();
  }
  if (platform::Result<Key> top = Key::Open(Hive::kCurrentUser, "", Access::kRead); top.ok())
    Walk(*top, 0);
  ReadBoolSetting("Software\\Options", "ShowButtonText", BoolLookup::kUserThenMachine, true);
  // Connections are cached per thread by file name. One left open would be handed out again for
  // the next input, and anything SQLite writes while closing has to happen before the comparison.
  CloseThreadConnections();
  if (ReadAll(file) != input) std::abort();  // a read must never change a store
  // SQLite would apply a leftover log or journal to the next input at this path. Removing a file
  // that does not exist is no error here.
  std::filesystem::remove(file + "-wal");
  std::filesystem::remove(file + "-shm");
  std::filesystem::remove(file + "-journal");
  return 0;
}
