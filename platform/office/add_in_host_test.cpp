/*
 * Checks how AddInHost finds add-ins in the registry and how it starts and ends their connections.
 * The first test writes registry entries, lists them and lets the host try to start them. The
 * second passes RecordingAddIn objects straight to Connect, so it needs no registry entries. Both
 * give the host a FakeApplication, and the second judges the host by the order of entries in a
 * shared log.
 */
#include "platform/office/add_in_host.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/com/object.h"
#include "platform/office/fake/fake_office.h"
#include "platform/registry/registry.h"
#include "testing/sandbox.h"

namespace platform::office {
namespace {

using platform::registry::Access;
using platform::registry::Hive;
using platform::registry::Key;

// Writes the log of the calls the host makes.
class RecordingAddIn : public com::Object<AddIn> {
 public:
  RecordingAddIn(std::string name, std::vector<std::string>* log) : name_(name), log_(log) {}

  // Logs whether the object passed in answers for Application, then fails on purpose: the second
  // test needs an add-in whose connection failed.
  com::HRESULT OnConnection(com::Unknown* application, ConnectMode mode, com::Unknown*) override {
    const bool is_application = com::ComPtr<com::Unknown>(application).As<Application>() != nullptr;
    log_->push_back(name_ + " connect " + std::to_string(static_cast<int>(mode)) +
                    (is_application ? " app" : " no-app"));
    return com::E_FAIL;
  }
  com::HRESULT OnDisconnection(DisconnectMode mode) override {
    log_->push_back(name_ + " disconnect " + std::to_string(static_cast<int>(mode)));
    return com::S_OK;
  }
  // This call and OnStartupComplete are not logged, so the expected log says nothing about whether
  // the host makes them.
  com::HRESULT OnAddInsUpdate() override { return com::E_NOTIMPL; }
  com::HRESULT OnStartupComplete() override { return com::E_NOTIMPL; }
  com::HRESULT OnBeginShutdown() override {
    log_->push_back(name_ + " shutdown");
    return com::E_NOTIMPL;
  }

 private:
  std::string name_;
  // Not owned. It must outlive the host, whose destructor still causes entries to be written.
  std::vector<std::string>* log_;
};

TEST(AddInHostTest, ListsTheRegisteredAddInsWithTheirClasses) {
  testing_support::Sandbox sandbox;
  const std::string clsid = "{99132815-9E57-4E41-B3C5-08C6FED913F4}";
  {
    auto known =
        Key::Create(Hive::kCurrentUser, std::string(kAddInsKey) + "\\Known.Addin", Access::kAll);
    ASSERT_TRUE(known);
    ASSERT_TRUE(known->WriteString("FriendlyName", "Known"));
    ASSERT_TRUE(known->WriteDword("LoadBehavior", 3));
    auto prog_id = Key::Create(Hive::kClassesRoot, "Known.Addin\\CLSID", Access::kAll);
    ASSERT_TRUE(prog_id);
    ASSERT_TRUE(prog_id->WriteString("", clsid));
    // No class behind this ProgID and no values.
    ASSERT_TRUE(
        Key::Create(Hive::kCurrentUser, std::string(kAddInsKey) + "\\Orphan.Addin", Access::kAll));
  }
  const std::vector<RegisteredAddIn> add_ins = ListRegisteredAddIns();
  ASSERT_EQ(add_ins.size(), 2u);
  EXPECT_EQ(add_ins[0].prog_id, "Known.Addin");
  EXPECT_EQ(add_ins[0].friendly_name, "Known");
  EXPECT_EQ(add_ins[0].load_behavior, 3u);
  ASSERT_TRUE(add_ins[0].clsid);
  EXPECT_EQ(com::FormatGuid(*add_ins[0].clsid), clsid);
  EXPECT_EQ(add_ins[1].prog_id, "Orphan.Addin");
  // The key has no LoadBehavior value, which reads as 0.
  EXPECT_EQ(add_ins[1].load_behavior, 0u);
  EXPECT_FALSE(add_ins[1].clsid);

  // Neither loads: the orphan has no start-up bit, the known class is not registered.
  auto application = com::MakeObject<fake::FakeApplication>();
  AddInHost host(com::ComPtr<com::Unknown>(static_cast<Application*>(application.get())));
  const std::vector<AddInOutcome> outcomes = host.ConnectStartupAddIns();
  // One outcome for two listed add-ins: the orphan is passed over without an entry, while a failed
  // start is reported with its error.
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].prog_id, "Known.Addin");
  EXPECT_EQ(outcomes[0].result, com::REGDB_E_CLASSNOTREG);
  // No object was created, so nothing counts as connected. In the next test OnConnection itself
  // fails, and that add-in does count.
  EXPECT_EQ(host.connected_count(), 0u);
}

TEST(AddInHostTest, DisconnectsEveryConnectedAddInInReverseOrderOnce) {
  std::vector<std::string> log;
  auto make = [&log](const char* name) {
    return com::ComPtr<AddIn>(com::MakeObject<RecordingAddIn>(name, &log).get());
  };
  auto application = com::MakeObject<fake::FakeApplication>();
  {
    // The inner scope destroys the host before the log is compared; the shutdown and disconnect
    // entries come from that destruction.
    AddInHost host(com::ComPtr<com::Unknown>(static_cast<Application*>(application.get())));
    EXPECT_EQ(host.Connect(make("a"), "A"), com::E_FAIL);
    EXPECT_EQ(host.Connect(make("b"), "B", ConnectMode::kStartup), com::E_FAIL);
    EXPECT_EQ(host.connected_count(), 2u) << "a failed connection is still disconnected later";
  }
  // Both add-ins hear the shutdown in connection order before either is disconnected, b first.
  // Comparing the whole vector also catches a repeated call.
  EXPECT_EQ(log, (std::vector<std::string>{"a connect 0 app", "b connect 1 app", "a shutdown",
                                           "b shutdown", "b disconnect 0", "a disconnect 0"}));
}

}  // namespace
}  // namespace platform::office
