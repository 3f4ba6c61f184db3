/*
 * Tests the reference counting and interface lookup of Object, the ownership rules of ComPtr and
 * the arithmetic of ModuleLockCount. Probe is the shared subject: it implements two separate
 * interface chains and counts its destructions in an int owned by the test, which can therefore
 * still be read after the object is gone. Many tests check that int before and after the last
 * reference is dropped, to catch early, missing and repeated deletes.
 */
#include "platform/com/object.h"

#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/com/com_ptr.h"
#include "platform/com/module_lock_count.h"

namespace platform::com {
namespace {

class IBase : public Unknown {
 public:
  static constexpr Guid kIid = MakeGuid("8E1D0B7A-0000-4000-8000-000000000001");
  virtual int BaseCall() = 0;
};
// The Parent alias lets FindInChain continue from IDerived to IBase; without it a query for IBase
// on a Probe would fail.
class IDerived : public IBase {
 public:
  using Parent = IBase;
  static constexpr Guid kIid = MakeGuid("8E1D0B7A-0000-4000-8000-000000000002");
  virtual int DerivedCall() = 0;
};
class IOther : public Unknown {
 public:
  static constexpr Guid kIid = MakeGuid("8E1D0B7A-0000-4000-8000-000000000003");
  virtual int OtherCall() = 0;
};
// An id that Probe does not implement, for the refused queries.
constexpr Guid kMissingIid = MakeGuid("8E1D0B7A-0000-4000-8000-0000000000FF");
class IMissing : public Unknown {
 public:
  static constexpr Guid kIid = kMissingIid;
};

// Counts its destructions, so that a double delete or a leak shows.
class Probe : public Object<IOther, IDerived> {
 public:
  explicit Probe(int* destroyed) : destroyed_(destroyed) {}
  Probe(int* destroyed, ModuleLockCount& module) : Object(module), destroyed_(destroyed) {}
  ~Probe() override {
    ++*destroyed_;
    // Release has set the count back to one before deleting, so this pair goes 1, 2, 1 and never
    // reaches zero. From zero it would go 0, 1, 0 and delete the object again.
    if (touch_self_in_destructor_) {
      AddRef();
      Release();
    }
  }
  int BaseCall() override { return 1; }
  int DerivedCall() override { return 2; }
  int OtherCall() override { return 3; }

  bool touch_self_in_destructor_ = false;

 private:
  int* destroyed_;
};

void* Query(Unknown* object, const Guid& iid, HRESULT* hr) {
  void* out = reinterpret_cast<void*>(0x1);  // a stale value the call must overwrite
  *hr = object->QueryInterface(iid, &out);
  // The returned pointer is only good for comparison unless the caller holds a reference of its
  // own.
  if (out) object->Release();  // the references QueryInterface added are not under test here
  return out;
}

TEST(Object, QueryInterfaceAnswersEachInterfaceWithOneIdentity) {
  int destroyed = 0;
  ComPtr<Probe> probe = MakeObject<Probe>(&destroyed);
  // The two interfaces are separate base subobjects, each with its own Unknown, so these addresses
  // differ. That is why the identity must be fixed to one of them.
  IOther* other = probe.get();
  IDerived* derived = probe.get();
  const void* identity = static_cast<Unknown*>(other);  // the first interface listed
  struct Case {
    Unknown* asked_through;
    Guid iid;
    const void* expected;
  };
  for (const Case& c : {
           // Asking through either base must give the same answer, and IBase is reached only
           // through IDerived's parent chain.
           Case{other, Unknown::kIid, identity},
           Case{derived, Unknown::kIid, identity},
           Case{derived, IOther::kIid, other},
           Case{other, IDerived::kIid, derived},
           Case{other, IBase::kIid, static_cast<IBase*>(derived)},
       }) {
    SCOPED_TRACE(FormatGuid(c.iid));
    HRESULT hr = E_FAIL;
    EXPECT_EQ(Query(c.asked_through, c.iid, &hr), c.expected);
    EXPECT_EQ(hr, S_OK);
  }
  HRESULT hr = S_OK;
  EXPECT_EQ(Query(derived, kMissingIid, &hr), nullptr);
  EXPECT_EQ(hr, E_NOINTERFACE);
  EXPECT_EQ(probe->QueryInterface(IOther::kIid, nullptr), E_POINTER);
  // Failed or refused queries must not have left a reference behind.
  probe.Reset();
  EXPECT_EQ(destroyed, 1);
}

TEST(Object, CountsReferencesAndDeletesOnceAtTheLast) {
  int destroyed = 0;
  Probe* probe = new Probe(&destroyed);
  EXPECT_EQ(probe->AddRef(), 1u);
  void* out = nullptr;
  // The count goes 1 with AddRef, 2 with this query and 3 with the next AddRef, then back down to
  // 1. The release through IDerived acts on the same count.
  ASSERT_EQ(probe->QueryInterface(IDerived::kIid, &out), S_OK);
  EXPECT_EQ(probe->AddRef(), 3u);
  EXPECT_EQ(probe->Release(), 2u);
  EXPECT_EQ(static_cast<IDerived*>(out)->Release(), 1u);
  EXPECT_EQ(destroyed, 0);
  probe->touch_self_in_destructor_ = true;
  EXPECT_EQ(probe->Release(), 0u);
  EXPECT_EQ(destroyed, 1);
}

TEST(Object, ReleaseWithoutAReferenceLeavesTheObjectAlone) {
  int destroyed = 0;
  Probe* probe = new Probe(&destroyed);  // count 0: nobody has taken a reference yet
  EXPECT_EQ(probe->Release(), 0u);
  EXPECT_EQ(destroyed, 0);
  EXPECT_EQ(probe->AddRef(), 1u);  // the count did not wrap around
  EXPECT_EQ(probe->Release(), 0u);
  EXPECT_EQ(destroyed, 1);
}

TEST(Object, ConcurrentReferencesDeleteExactlyOnce) {
  int destroyed = 0;
  ComPtr<Probe> probe = MakeObject<Probe>(&destroyed);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // Each lambda owns a reference through its captured copy, while the loop adds and drops
    // another 20000 times in competition with the other threads.
    threads.emplace_back([shared = probe] {
      for (int i = 0; i < 20000; ++i) ComPtr<IOther> copy(shared.get());
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(destroyed, 0);
  // A result of 2 shows that only probe's reference was left after the joins.
  EXPECT_EQ(probe->AddRef(), 2u);
  probe->Release();
  probe.Reset();
  EXPECT_EQ(destroyed, 1);
}

TEST(ComPtr, OwnsExactlyOneReference) {
  int destroyed = 0;
  ComPtr<Probe> probe = MakeObject<Probe>(&destroyed);
  {
    ComPtr<Probe> copy = probe;
    ComPtr<Probe> moved = std::move(copy);
    // A move hands the reference over and leaves the source empty, so the count does not change.
    EXPECT_FALSE(copy);
    EXPECT_EQ(moved, probe);
    EXPECT_EQ(probe->AddRef(), 3u);  // probe and moved, plus this one
    probe->Release();
  }
  ComPtr<IBase> base = probe.As<IBase>();
  ASSERT_TRUE(base);
  EXPECT_EQ(base->BaseCall(), 1);
  EXPECT_FALSE(probe.As<IMissing>());
  // As on an empty pointer must yield an empty pointer, not a call through null.
  EXPECT_FALSE(ComPtr<IOther>().As<IBase>());
  IBase* raw = base.Detach();
  EXPECT_FALSE(base);
  ComPtr<IBase> adopted = AdoptRef(raw);  // takes the detached reference without adding one
  // The adopted pointer now holds the last reference. Had Detach dropped one, the object would
  // already be destroyed here.
  probe.Reset();
  EXPECT_EQ(destroyed, 0);
  adopted = nullptr;
  EXPECT_EQ(destroyed, 1);
}

TEST(ModuleLockCount, LiveObjectsAndLocksKeepTheModule) {
  ModuleLockCount module;
  int destroyed = 0;
  EXPECT_TRUE(module.CanUnload());
  ComPtr<Probe> probe = MakeObject<Probe>(&destroyed, module);
  EXPECT_EQ(module.objects(), 1);
  EXPECT_FALSE(module.CanUnload());
  module.Lock();
  // Ends the object while the lock is held, so the lock alone must keep the module.
  probe.Reset();
  EXPECT_EQ(module.objects(), 0);
  EXPECT_FALSE(module.CanUnload());
  module.Unlock();
  EXPECT_TRUE(module.CanUnload());
  // The count stays at 0 here and the next Lock makes it 1. Had it gone to -1, that Lock would
  // bring it to 0 and CanUnload would answer true.
  module.Unlock();  // unbalanced: must not let a later Lock count as released
  module.Lock();
  EXPECT_FALSE(module.CanUnload());
}

}  // namespace
}  // namespace platform::com
