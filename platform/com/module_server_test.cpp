/*
 * Drives a ModuleServer with one class through the calls a client makes: get the factory, create
 * an instance, lock, release. CanUnloadNow and the object count are checked between steps, so a
 * leaked or missing reference shows up as a wrong answer. Nothing here touches the registry.
 */
#include "platform/com/module_server.h"

#include <gtest/gtest.h>

#include "platform/com/com_ptr.h"
#include "platform/com/object.h"

namespace platform::com {
namespace {

class IGreeter : public Unknown {
 public:
  static constexpr Guid kIid = MakeGuid("5D2A7C11-0000-4000-8000-000000000001");
  virtual int Greet() = 0;
};
class IAbsent : public Unknown {
 public:
  static constexpr Guid kIid = MakeGuid("5D2A7C11-0000-4000-8000-000000000002");
};
constexpr Guid kGreeterClsid = MakeGuid("5D2A7C11-0000-4000-8000-000000000010");
constexpr Guid kOtherClsid = MakeGuid("5D2A7C11-0000-4000-8000-000000000011");

class Greeter : public Object<IGreeter> {
 public:
  // Passing the module's count to Object is what makes each Greeter count as alive in server_.
  explicit Greeter(ModuleLockCount& module) : Object(module) {}
  int Greet() override { return 42; }
};

class ModuleServerTest : public ::testing::Test {
 protected:
  // Each call asks the server for a new class object; the caller's ComPtr owns its single
  // reference.
  ComPtr<ClassFactory> Factory() {
    ComPtr<ClassFactory> factory;
    EXPECT_EQ(server_.GetClassObject(kGreeterClsid, ClassFactory::kIid, factory.put_void()), S_OK);
    return factory;
  }

  ModuleServer server_{ServeClass<Greeter>(kGreeterClsid, "Greeter")};
};

TEST_F(ModuleServerTest, InstancesAndClassObjectsHoldTheModule) {
  EXPECT_EQ(server_.CanUnloadNow(), S_OK);
  ComPtr<ClassFactory> factory = Factory();
  ASSERT_TRUE(factory);
  EXPECT_EQ(server_.CanUnloadNow(), S_FALSE);
  ComPtr<IGreeter> greeter;
  ASSERT_EQ(factory->CreateInstance(nullptr, IGreeter::kIid, greeter.put_void()), S_OK);
  EXPECT_EQ(greeter->Greet(), 42);
  // One for the factory and one for the greeter.
  EXPECT_EQ(server_.lock_count().objects(), 2);
  factory.Reset();
  // The instance holds the module by itself, without the factory that made it.
  EXPECT_EQ(server_.CanUnloadNow(), S_FALSE);
  greeter.Reset();
  EXPECT_EQ(server_.CanUnloadNow(), S_OK);
}

TEST_F(ModuleServerTest, LockServerKeepsTheModuleWithoutObjects) {
  ComPtr<ClassFactory> factory = Factory();
  EXPECT_EQ(factory->LockServer(true), S_OK);
  factory.Reset();
  EXPECT_EQ(server_.CanUnloadNow(), S_FALSE);
  // The lock belongs to the module and not to the factory that took it, so a different factory can
  // release it.
  factory = Factory();
  EXPECT_EQ(factory->LockServer(false), S_OK);
  factory.Reset();
  EXPECT_EQ(server_.CanUnloadNow(), S_OK);
}

TEST_F(ModuleServerTest, FailuresLeaveNoObjectAndANullResult) {
  // A non-null start value proves that the failing call itself writes null.
  void* out = reinterpret_cast<void*>(0x1);
  EXPECT_EQ(server_.GetClassObject(kOtherClsid, ClassFactory::kIid, &out),
            CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(out, nullptr);
  out = reinterpret_cast<void*>(0x1);
  EXPECT_EQ(server_.GetClassObject(kGreeterClsid, IGreeter::kIid, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(server_.GetClassObject(kGreeterClsid, ClassFactory::kIid, nullptr), E_POINTER);

  ComPtr<ClassFactory> factory = Factory();
  // Only a non-null address is needed. It is no real object, so the test relies on the factory
  // refusing aggregation without calling through it.
  int outer_stand_in = 0;
  out = reinterpret_cast<void*>(0x1);
  EXPECT_EQ(
      factory->CreateInstance(reinterpret_cast<Unknown*>(&outer_stand_in), IGreeter::kIid, &out),
      CLASS_E_NOAGGREGATION);
  EXPECT_EQ(out, nullptr);
  out = reinterpret_cast<void*>(0x1);
  EXPECT_EQ(factory->CreateInstance(nullptr, IAbsent::kIid, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(server_.lock_count().objects(), 1);  // only the factory: the refused object is gone
  factory.Reset();
  EXPECT_EQ(server_.CanUnloadNow(), S_OK);
}

}  // namespace
}  // namespace platform::com
