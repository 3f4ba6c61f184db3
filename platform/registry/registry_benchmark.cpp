/*
 * Measures what reading registry values costs through Key against two floors: a raw SQLite
 * statement for a single value and one ForEachValue pass for a whole key. The benchmarks share one
 * store that Store() builds on first use, so each calls it before opening a key or asking for the
 * store's file. The enumeration pair gets its key from ScaleKey, which fills a key of the wanted
 * size and finds it already full on later calls. Setup stays outside the timed loops, and a failed
 * read or short count is reported through SkipWithError.
 */
#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/registry/registry.h"
#include "testing/sandbox.h"
#include "testing/scale_benchmark.h"

namespace platform::registry {
namespace {

constexpr std::string_view kOptions = "Software\\Nexaro\\TrevantToolbar\\Options";

// A user store shaped like a real one: an options key with a few dozen values among siblings.
struct BenchStore {
  BenchStore() {
    // Twenty keys of twenty values put 400 rows beside the 41 of the options key, so a lookup has
    // other rows to pass over.
    for (int k = 0; k < 20; ++k) {
      Result<Key> sibling = Key::Create(
          Hive::kCurrentUser, "Software\\Vendor" + std::to_string(k) + "\\Settings", Access::kAll);
      // A sibling that could not be created is skipped by the loop condition, since a failed
      // Result has no key to write to.
      for (int v = 0; sibling.ok() && v < 20; ++v) {
        sibling->WriteDword("Value" + std::to_string(v), static_cast<std::uint32_t>(v)).code();
      }
    }
    Result<Key> options = Key::Create(Hive::kCurrentUser, kOptions, Access::kAll);
    for (int v = 0; options.ok() && v < 40; ++v) {
      options->WriteString("Option" + std::to_string(v), "some text value").code();
    }
    // Both point benchmarks read this value. It has to stay a DWORD, because the raw one accepts 4
    // bytes of data and nothing else.
    if (options.ok()) options->WriteDword("ShowButtonText", 1).code();
  }
  // Members are constructed before the constructor body runs, so the sandbox exists before the
  // first key is created.
  testing_support::Sandbox sandbox;
};

BenchStore& Store() {
  static BenchStore store;
  return store;
}

void BM_ValueThroughOpenKey(benchmark::State& state) {
  Store();
  // Opened once, ahead of the loop, so the timing covers the lookup by value name and the decoding
  // but not the path walk.
  Result<Key> key = Key::Open(Hive::kCurrentUser, kOptions, Access::kQueryValue);
  if (!key.ok()) {
    state.SkipWithError("cannot open the options key");
    return;
  }
  for (auto _ : state) {
    std::uint32_t number = 0;
    if (!key->ReadDword("ShowButtonText", &number).ok()) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(number);
  }
}
BENCHMARK(BM_ValueThroughOpenKey);

// The floor: the same value by one prepared statement on a connection of its own, with the key
// id known in advance.
void BM_RawPreparedPointQuery(benchmark::State& state) {
  Store();
  sqlite3* db = nullptr;
  sqlite3_open_v2(StoreFile(Hive::kCurrentUser).c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  // sqlite3_close refuses a connection that still has unfinalized statements, so both statements
  // are finalized before this runs at scope end. On the early return the second one is still null.
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> closer(db, &sqlite3_close);
  sqlite3_stmt* find = nullptr;
  sqlite3_prepare_v2(db,
                     "SELECT k4.id FROM keys k1 JOIN keys k2 ON k2.parent = k1.id JOIN keys k3 "
                     "ON k3.parent = k2.id JOIN keys k4 ON k4.parent = k3.id WHERE k1.parent = 1 "
                     "AND k1.fold = 'software' AND k2.fold = 'nexaro' AND k3.fold = "
                     "'trevanttoolbar' AND k4.fold = 'options'",
                     -1, &find, nullptr);
  // The root key has id 1 and ids grow from there, so 0 can stand for a key that was not found.
  const sqlite3_int64 key_id = sqlite3_step(find) == SQLITE_ROW ? sqlite3_column_int64(find, 0) : 0;
  sqlite3_finalize(find);
  sqlite3_stmt* query = nullptr;
  if (key_id == 0 ||
      sqlite3_prepare_v2(db, "SELECT type, data FROM reg_values WHERE key_id = ?1 AND fold = ?2",
                         -1, &query, nullptr) != SQLITE_OK) {
    state.SkipWithError("cannot prepare the raw query");
    return;
  }
  for (auto _ : state) {
    sqlite3_bind_int64(query, 1, key_id);
    sqlite3_bind_text(query, 2, "showbuttontext", -1, SQLITE_STATIC);
    std::uint32_t number = 0;
    if (sqlite3_step(query) == SQLITE_ROW && sqlite3_column_bytes(query, 1) == 4) {
      // Copied rather than cast, because a blob pointer carries no promise of alignment for a
      // 32-bit integer.
      std::memcpy(&number, sqlite3_column_blob(query, 1), 4);
    } else {
      state.SkipWithError("raw read failed");
    }
    // SQLite rejects new bindings on a statement that has been stepped but not reset, so the next
    // round depends on this call.
    sqlite3_reset(query);
    benchmark::DoNotOptimize(number);
  }
  sqlite3_finalize(query);
}
BENCHMARK(BM_RawPreparedPointQuery);

// A key of `count` values, made in one transaction.
Key ScaleKey(std::int64_t count) {
  const std::string path = "Software\\Scale\\Values" + std::to_string(count);
  Result<Key> key = Key::Create(Hive::kCurrentUser, path, Access::kAll);
  if (!key.ok()) std::abort();
  // The framework may run a benchmark function several times to settle on an iteration count. A
  // key that already holds `count` values is returned as it is, so the fill is not repeated.
  if (Result<KeyInfo> info = key->QueryInfo(); info.ok() && info->values == count) return *key;
  (void)key->ChangeValues([count](ValueChanges& changes) {
    for (std::int64_t i = 0; i < count; ++i) {
      (void)changes.WriteString("Value" + std::to_string(i), "http://site" + std::to_string(i));
    }
    return Status::Ok();
  });
  return *key;
}

// The whole key by index, as the browser reads its band list and tools list keys.
void BM_EnumerateValuesByIndex(benchmark::State& state) {
  Store();
  const Key key = ScaleKey(state.range(0));
  for (auto _ : state) {
    std::uint32_t index = 0;
    while (key.EnumValue(index).ok()) ++index;
    // Any error ends the loop above, not just the end of the values, so the count tells a full
    // enumeration from a broken one.
    if (index != state.range(0)) state.SkipWithError("enumeration ended early");
  }
  testing_support::ReportItems(state, state.range(0));
}
BENCHMARK(BM_EnumerateValuesByIndex)->Apply([](auto* b) { testing_support::ScaleSizes(b); });

// The floor of the same: one pass over the key.
void BM_BaselineForEachValue(benchmark::State& state) {
  Store();
  const Key key = ScaleKey(state.range(0));
  for (auto _ : state) {
    std::int64_t seen = 0;
    (void)key.ForEachValue([&](auto, auto, auto) { ++seen; });
    if (seen != state.range(0)) state.SkipWithError("pass ended early");
  }
  testing_support::ReportItems(state, state.range(0));
}
BENCHMARK(BM_BaselineForEachValue)->Apply([](auto* b) { testing_support::ScaleSizes(b); });

}  // namespace
}  // namespace platform::registry
