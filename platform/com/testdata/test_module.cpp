// A module built only for the com tests: one class behind the four entry points, registered
// with the module's own path.
#include "platform/com/module_exports.h"
#include "platform/com/module_server.h"
#include "platform/com/object.h"
#include "platform/com/testdata/test_interfaces.h"

namespace {

using platform::com::HRESULT;
using platform::com::ModuleLockCount;
using platform::com::S_OK;

class TestAdder : public platform::com::Object<com_test::ITestAdder, com_test::ITestCounter> {
 public:
  // Object and module_ are given the same lock count by reference, so the count has to outlive
  // every adder.
  explicit TestAdder(ModuleLockCount& module) : Object(module), module_(module) {}

  // A null `sum` answers E_POINTER and nothing is stored; otherwise 2 and 3 store 5 and answer
  // S_OK.
  HRESULT Add(std::int32_t a, std::int32_t b, std::int32_t* sum) override {
    if (!sum) return platform::com::E_POINTER;
    *sum = a + b;
    return S_OK;
  }
  // Reads the count at the moment of the call, so two calls can differ while other objects come
  // and go.
  std::int32_t LiveObjects() override { return module_.objects(); }

 private:
  ModuleLockCount& module_;
};

// The one server behind all four entry points; its class list is fixed when the module is loaded.
platform::com::ModuleServer g_server({platform::com::ServeClass<TestAdder>(
    com_test::kTestAdderClsid, "Test Adder Class", "Apartment")});

}  // namespace

extern "C" platform::com::HRESULT DllGetClassObject(const platform::com::Guid& clsid,
                                                    const platform::com::Guid& iid, void** out) {
  return g_server.GetClassObject(clsid, iid, out);
}
extern "C" platform::com::HRESULT DllCanUnloadNow() {
  return g_server.CanUnloadNow();
}
extern "C" platform::com::HRESULT DllRegisterServer() {
  // The address handed over is that of an object inside this module.
  return g_server.RegisterServer(&g_server);
}
extern "C" platform::com::HRESULT DllUnregisterServer() {
  return g_server.UnregisterServer();
}
