/*
 * Drives class activation against real modules on disk: the fixture lets the test module register
 * itself, then the tests create objects through CreateInstance or GetClassObject and watch through
 * IsLoaded whether the module is still in the process. The fixture's own InprocModule also keeps
 * the module loaded, so the tests about unloading drop it first and leave the activation cache as
 * the sole holder. That cache outlives a test, which is why teardown frees its unused modules
 * before the next one starts.
 */
#include "platform/com/activation.h"

#include <dlfcn.h>

#include <atomic>
#include <barrier>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/com/class_factory.h"
#include "platform/com/inproc_module.h"
#include "platform/com/registration.h"
#include "platform/com/testdata/test_interfaces.h"
#include "platform/com/testdata/truncated_module.h"
#include "platform/registry/registry.h"
#include "testing/sandbox.h"

namespace platform::com {
namespace {

using com_test::ITestAdder;
using com_test::ITestCounter;
using com_test::kTestAdderClsid;
using platform::registry::Access;
using platform::registry::Hive;
using platform::registry::Key;

// Single-threaded tests close modules at once; nothing else may be releasing their objects.
constexpr std::chrono::milliseconds kAtOnce{0};

// FailuresComeBackAsResultCodes registers this class with one unusable path after another, and
// also passes it as an interface identifier that the test object does not have.
constexpr Guid kUnregisteredClsid = MakeGuid("0B5E54A1-0000-4000-8000-000000000001");
// Registered to the test module, which does not serve it.
constexpr Guid kStrayClsid = MakeGuid("0B5E54A1-0000-4000-8000-000000000002");

// RTLD_NOLOAD makes dlopen answer a handle only when the module is already loaded, so asking never
// loads it. A successful probe still adds a reference; without the dlclose the probe itself would
// keep the module loaded and later checks for unloading would fail.
bool IsLoaded(const std::string& path) {
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle) dlclose(handle);
  return handle != nullptr;
}

// Answers a marker text instead of failing, so that a mismatch in EXPECT_EQ shows whether the key
// or only the value was absent.
std::string ReadClassValue(const Guid& clsid, const std::string& subkey, const char* name) {
  platform::Result<Key> key =
      Key::Open(Hive::kClassesRoot, ClassKeyPath(clsid) + subkey, Access::kQueryValue);
  if (!key) return "<no key>";
  return key->ReadString(name).value_or("<no value>");
}

class ActivationTest : public ::testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, so the tests use module_ without checking
  // it. TearDown still runs.
  void SetUp() override {
    ASSERT_EQ(InprocModule::Load(COM_TEST_MODULE, &module_), S_OK);
    ASSERT_EQ(module_->RegisterServer(), S_OK);
  }
  // Both holders have to let go before the loader unmaps the module: the fixture's handle and the
  // one in the cache. A module that still has live objects stays cached.
  void TearDown() override {
    module_.reset();
    FreeUnusedModules(kAtOnce);
  }

  testing_support::Sandbox sandbox_;
  // Null from the point where a test resets it to leave the cache as the only holder.
  std::unique_ptr<InprocModule> module_;
};

TEST_F(ActivationTest, RegistrationWritesTheModulesOwnPath) {
  EXPECT_EQ(ReadClassValue(kTestAdderClsid, "\\InprocServer32", ""), COM_TEST_MODULE);
  EXPECT_EQ(ReadClassValue(kTestAdderClsid, "\\InprocServer32", "ThreadingModel"), "Apartment");
  EXPECT_EQ(ReadClassValue(kTestAdderClsid, "", ""), "Test Adder Class");
  std::string found;
  EXPECT_EQ(FindInprocServer(kTestAdderClsid, &found), S_OK);
  EXPECT_EQ(found, COM_TEST_MODULE);
}

// The earlier registration differs in name, path and threading model and gets an additional
// subkey. Overwriting the values alone would pass the first checks but leave Stale behind.
TEST_F(ActivationTest, RegistrationReplacesAnEarlierOneWhole) {
  ASSERT_EQ(RegisterInprocServer({kTestAdderClsid, "Old", "/old/path.so", "Both"}), S_OK);
  ASSERT_TRUE(
      Key::Create(Hive::kClassesRoot, ClassKeyPath(kTestAdderClsid) + "\\Stale", Access::kAll));
  ASSERT_EQ(module_->RegisterServer(), S_OK);
  EXPECT_EQ(ReadClassValue(kTestAdderClsid, "\\InprocServer32", ""), COM_TEST_MODULE);
  EXPECT_EQ(ReadClassValue(kTestAdderClsid, "\\InprocServer32", "ThreadingModel"), "Apartment");
  EXPECT_FALSE(Key::Open(Hive::kClassesRoot, ClassKeyPath(kTestAdderClsid) + "\\Stale",
                         Access::kQueryValue));
}

TEST_F(ActivationTest, UnregistrationRemovesTheClassAndSucceedsWhenRepeated) {
  EXPECT_EQ(module_->UnregisterServer(), S_OK);
  EXPECT_FALSE(Key::Open(Hive::kClassesRoot, ClassKeyPath(kTestAdderClsid), Access::kQueryValue));
  EXPECT_TRUE(Key::Open(Hive::kClassesRoot, "CLSID", Access::kQueryValue));  // parent stays
  EXPECT_EQ(module_->UnregisterServer(), S_OK);
  // The non-null start value proves that the failing call itself clears *out; starting from null
  // would hide a call that never wrote to it.
  void* out = reinterpret_cast<void*>(0x1);
  EXPECT_EQ(CreateInstance(kTestAdderClsid, ITestAdder::kIid, &out), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(out, nullptr);
}

TEST_F(ActivationTest, CreatesCallsReleasesAndUnloads) {
  module_.reset();  // only the activation cache may keep the module loaded from here on
  ASSERT_FALSE(IsLoaded(COM_TEST_MODULE));
  ComPtr<ITestAdder> adder;
  ASSERT_EQ(CreateInstance(kTestAdderClsid, &adder), S_OK);
  std::int32_t sum = 0;
  EXPECT_EQ(adder->Add(2, 40, &sum), S_OK);
  EXPECT_EQ(sum, 42);
  // A second interface of the same object, obtained through QueryInterface. It holds a reference
  // of its own but adds no object, hence a live count of 1.
  ComPtr<ITestCounter> counter = adder.As<ITestCounter>();
  ASSERT_TRUE(counter);
  EXPECT_EQ(counter->LiveObjects(), 1);  // the class object went when CreateInstance returned
  // COM's identity rule: asking any interface of an object for Unknown yields the same pointer.
  // ComPtr compares raw pointers, so this holds only if the object keeps the rule.
  EXPECT_EQ(adder.As<Unknown>(), counter.As<Unknown>());

  ComPtr<ITestAdder> second;
  ASSERT_EQ(CreateInstance(kTestAdderClsid, &second), S_OK);
  EXPECT_EQ(counter->LiveObjects(), 2);  // one module serves both: it was loaded once
  second.Reset();

  // adder and counter still refer to the first object, so the module does not report itself unused
  // and nothing is closed.
  EXPECT_EQ(FreeUnusedModules(kAtOnce), 0u);
  EXPECT_TRUE(IsLoaded(COM_TEST_MODULE));
  adder.Reset();
  counter.Reset();
  // With a zero delay the call that first finds the module unused also closes it, so no second
  // call is needed.
  EXPECT_EQ(FreeUnusedModules(kAtOnce), 1u);
  EXPECT_FALSE(IsLoaded(COM_TEST_MODULE));
}

TEST_F(ActivationTest, AHeldServerLockKeepsTheModuleLoaded) {
  module_.reset();
  ComPtr<ClassFactory> factory;
  ASSERT_EQ(GetClassObject(kTestAdderClsid, ClassFactory::kIid, factory.put_void()), S_OK);
  EXPECT_EQ(factory->LockServer(true), S_OK);
  // From here no object of the module is alive; the lock alone has to hold it.
  factory.Reset();
  EXPECT_EQ(FreeUnusedModules(kAtOnce), 0u);
  // The lock is undone through a class object fetched after the first was released, so it must be
  // counted by the module and not by the factory that took it.
  ASSERT_EQ(GetClassObject(kTestAdderClsid, ClassFactory::kIid, factory.put_void()), S_OK);
  EXPECT_EQ(factory->LockServer(false), S_OK);
  factory.Reset();
  EXPECT_EQ(FreeUnusedModules(kAtOnce), 1u);
  EXPECT_FALSE(IsLoaded(COM_TEST_MODULE));
}

TEST_F(ActivationTest, UnloadWaitsForTheDelaySinceTheLastUse) {
  module_.reset();
  constexpr std::chrono::milliseconds kDelay{50};
  ComPtr<ITestAdder> adder;
  ASSERT_EQ(CreateInstance(kTestAdderClsid, &adder), S_OK);
  adder.Reset();
  EXPECT_EQ(FreeUnusedModules(kDelay), 0u);  // notes the module unused
  std::this_thread::sleep_for(kDelay + std::chrono::milliseconds(10));
  ASSERT_EQ(CreateInstance(kTestAdderClsid, &adder), S_OK);  // a use starts the wait over
  adder.Reset();
  // 60 ms have passed since the module was noted unused, more than the 50 ms delay. Without the
  // creation in between this call would answer 1; because of it, the call only notes a new start
  // time.
  EXPECT_EQ(FreeUnusedModules(kDelay), 0u);
  EXPECT_TRUE(IsLoaded(COM_TEST_MODULE));
  std::this_thread::sleep_for(kDelay + std::chrono::milliseconds(10));
  EXPECT_EQ(FreeUnusedModules(kDelay), 1u);
  EXPECT_FALSE(IsLoaded(COM_TEST_MODULE));
}

// Modules are freed and loaded again while other threads create and call objects; a module
// closed under a caller would crash here, most plainly under the sanitizers.
TEST_F(ActivationTest, FreeingRacesSafelyWithCreation) {
  module_.reset();
  constexpr int kCreators = 3;
  constexpr int kRounds = 8;
  std::atomic<int> failures{0};
  std::atomic<std::size_t> unloads{0};
  std::atomic<bool> done{false};
  // Closing takes at least two calls, one that notes the module unused and one 20 ms or more
  // later, so the freer keeps polling.
  std::thread freer([&] {
    while (!done.load()) {
      unloads += FreeUnusedModules(std::chrono::milliseconds(20));
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  // Counts the creators only; the freer never waits here and goes on running while they stand
  // still.
  std::barrier sync(kCreators);
  std::vector<std::thread> creators;
  for (int t = 0; t < kCreators; ++t) {
    // `t` is captured by value because the loop changes it while the threads run. It also makes
    // the sums differ by thread: i = 99 in thread 2 expects 101.
    creators.emplace_back([&, t] {
      for (int round = 0; round < kRounds; ++round) {
        for (int i = 0; i < 100; ++i) {
          ComPtr<ITestAdder> adder;
          std::int32_t sum = 0;
          if (CreateInstance(kTestAdderClsid, &adder) != S_OK || adder->Add(i, t, &sum) != S_OK ||
              sum != i + t) {
            ++failures;
          }
        }
        // Each creator's last ComPtr is gone by the time it arrives, so past this point no object
        // is alive.
        sync.arrive_and_wait();  // everyone idle: give the freer its chance
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Thread 0 alone watches while the others wait at the second barrier. Round 0 waits for
        // the first unload, round 7 for the eighth. The deadline turns a module that never unloads
        // into a failed expectation instead of a hang.
        while (t == 0 && unloads.load() <= static_cast<std::size_t>(round) &&
               std::chrono::steady_clock::now() < deadline) {
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        sync.arrive_and_wait();
      }
    });
  }
  // The creators are joined before `done` is set, since the last round still needs the freer to
  // unload the module.
  for (std::thread& creator : creators) creator.join();
  done = true;
  freer.join();
  EXPECT_EQ(failures.load(), 0);
  // A lower bound only: a pause in mid-round can let the freer unload the module once more.
  EXPECT_GE(unloads.load(), static_cast<std::size_t>(kRounds));  // it was loaded afresh each round
  // The zero delay is allowed here because all other threads have been joined.
  FreeUnusedModules(kAtOnce);
  EXPECT_FALSE(IsLoaded(COM_TEST_MODULE));
}

TEST_F(ActivationTest, FailuresComeBackAsResultCodes) {
  ASSERT_EQ(RegisterInprocServer({kStrayClsid, "Stray", COM_TEST_MODULE}), S_OK);
  struct Case {
    const char* what;
    const char* registered_path;  // nullptr: not registered at all
    HRESULT expected;
  };
  const std::string missing = sandbox_.Path("missing.so");
  const std::string not_a_module = sandbox_.Path("text.so");
  testing_support::WriteFile(not_a_module, "not a module\n");
  for (const Case& c : {
           Case{"unregistered class", nullptr, REGDB_E_CLASSNOTREG},
           Case{"empty path", "", REGDB_E_CLASSNOTREG},
           Case{"missing file", missing.c_str(), kModuleNotFound},
           Case{"not a module", not_a_module.c_str(), kModuleNotFound},
           Case{"relative path", "test_module.so", kModuleNotFound},
           Case{"entry point missing", COM_PARTIAL_MODULE, kEntryPointNotFound},
       }) {
    SCOPED_TRACE(c.what);
    if (c.registered_path) {
      // The cases share one class identifier, so each relies on registration replacing that of the
      // case before.
      ASSERT_EQ(RegisterInprocServer({kUnregisteredClsid, c.what, c.registered_path}), S_OK);
    } else {
      ASSERT_EQ(UnregisterInprocServer(kUnregisteredClsid), S_OK);
    }
    void* out = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(CreateInstance(kUnregisteredClsid, ITestAdder::kIid, &out), c.expected);
    EXPECT_EQ(out, nullptr);
  }
  // The module with the missing entry point did load before it was refused, so this would be true
  // if the handle were kept.
  EXPECT_FALSE(IsLoaded(COM_PARTIAL_MODULE));  // refused modules are closed again

  // A registered module cut short answers "does not load" instead of crashing the process.
  for (std::size_t cut : com_test::TruncationPoints(COM_TEST_MODULE)) {
    SCOPED_TRACE("cut at " + std::to_string(cut));
    // Each cut gets a file name of its own, so no copy overwrites an earlier one.
    const std::string path = com_test::TruncatedCopy(
        COM_TEST_MODULE, cut, sandbox_.Path("truncated" + std::to_string(cut) + ".so"));
    ASSERT_EQ(RegisterInprocServer({kUnregisteredClsid, "Truncated", path}), S_OK);
    void* out = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(CreateInstance(kUnregisteredClsid, ITestAdder::kIid, &out), kModuleNotFound);
    EXPECT_EQ(out, nullptr);
  }

  // Registered to a module that serves other classes only.
  void* out = reinterpret_cast<void*>(0x1);
  EXPECT_EQ(CreateInstance(kStrayClsid, ITestAdder::kIid, &out), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(out, nullptr);
  // The class is served this time but the interface is not, and the module's own answer reaches
  // the caller unchanged.
  EXPECT_EQ(CreateInstance(kTestAdderClsid, kUnregisteredClsid, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(CreateInstance(kTestAdderClsid, ITestAdder::kIid, nullptr), E_POINTER);
}

}  // namespace
}  // namespace platform::com
