// The toolbar module as its users see it: loaded by file, serving the band, registered by the
// registration program and shown by the real browser.
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "config/named_objects.h"
#include "config/options.h"
#include "ostrin/installed_toolbar.h"
#include "platform/browser/band/ole_window.h"
#include "platform/browser/band/registry_keys.h"
#include "platform/com/class_factory.h"
#include "platform/com/guid.h"
#include "platform/com/inproc_module.h"
#include "platform/registry/registry.h"
#include "platform/sync/named_mutex.h"
#include "resources/ostrin/strings.h"
#include "testing/child_process.h"
#include "testing/e2e/browser_session.h"
#include "testing/http_server/http_server.h"
#include "testing/sandbox.h"

namespace {

namespace com = platform::com;
namespace reg = platform::registry;
namespace fs = std::filesystem;

std::string BandClsidText() {
  return std::string("{") + resources::ostrin::ResourceString(resources::ostrin::kIdsBandClsid) +
         "}";
}

std::string InUseName() {
  return NamedObjectName(
      std::string(resources::ostrin::ResourceString(resources::ostrin::kIdsBandClsid)) +
      "_DllInUse");
}

// Exit 0 when the module's in-use mark exists somewhere, 1 when it does not.
OSTRIN_TEST_CHILD(ProbeInUse) {
  return platform::sync::NamedMutex::OpenExisting(InUseName()).ok() ? 0 : 1;
}

TEST(OstrinModule, ServesTheBandAndMarksItselfInUseWhileLoaded) {
  testing_support::Sandbox sandbox;
  const auto clsid = com::ParseGuid(BandClsidText());
  ASSERT_TRUE(clsid);
  {
    std::unique_ptr<com::InprocModule> module;
    ASSERT_EQ(com::InprocModule::Load(OSTRIN_MODULE, &module), com::S_OK);
    EXPECT_EQ(testing_support::ChildProcess::Start("ProbeInUse").Wait(), 0);
    com::ComPtr<com::ClassFactory> factory;
    ASSERT_EQ(module->GetClassObject(*clsid, com::ClassFactory::kIid, factory.put_void()),
              com::S_OK);
    com::ComPtr<com::ClassFactory> none;
    EXPECT_EQ(module->GetClassObject(com::MakeGuid("3F2504E0-4F89-11D3-9A0C-0305E82C3301"),
                                     com::ClassFactory::kIid, none.put_void()),
              com::CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(module->CanUnloadNow(), com::S_FALSE) << "its class object is held";
    {
      com::ComPtr<platform::browser::band::DeskBand> band;
      ASSERT_EQ(factory->CreateInstance(nullptr, platform::browser::band::DeskBand::kIid,
                                        band.put_void()),
                com::S_OK);
      EXPECT_EQ(module->CanUnloadNow(), com::S_FALSE) << "a band is alive";
    }
    factory = nullptr;
    EXPECT_EQ(module->CanUnloadNow(), com::S_OK);
  }
  EXPECT_EQ(testing_support::ChildProcess::Start("ProbeInUse").Wait(), 1)
      << "unloading the module ends the mark";
}

// One line of the browser's "bands" answer: "{CLSID} shown x y width height chevron|-".
struct BandLine {
  std::string clsid, state, chevron;
  int x = 0, y = 0, width = 0, height = 0;
};

BandLine ParseBand(const std::string& line) {
  BandLine band;
  std::istringstream in(line);
  in >> band.clsid >> band.state >> band.x >> band.y >> band.width >> band.height >> band.chevron;
  return band;
}

TEST(OstrinModule, RegisteredToolbarShowsInTheBrowserAndGoesWithUnregistration) {
  testing_support::Sandbox sandbox;
  const std::string module = LayOutInstallFolder(sandbox);
  ASSERT_EQ(Regsvr({"/s", module}), 0);
  auto toolbars = reg::Key::Open(reg::Hive::kLocalMachine, platform::browser::band::kToolbarListKey,
                                 reg::Access::kRead);
  ASSERT_TRUE(toolbars.ok());
  EXPECT_EQ(toolbars->ReadString(BandClsidText()).value_or(""),
            resources::ostrin::ResourceString(resources::ostrin::kIdsProductWord));
  // First-run setup is the installer's next step; this toolbar counts as set up.
  auto options =
      reg::Key::Create(reg::Hive::kCurrentUser, OptionsKeyPath("Options"), reg::Access::kAll);
  ASSERT_TRUE(options.ok());
  ASSERT_TRUE(options->WriteBool("RunInitialSetup", false).ok());

  testing_support::HttpServer server;
  server.Route("/page.html", [](const testing_support::HttpRequest&) {
    return testing_support::HttpResponse::Text(
        200, "<html><head><title>Toolbar page</title></head><body>page</body></html>", "text/html");
  });
  ASSERT_TRUE(server.Start());
  {
    testing_support::BrowserSession browser({OSTRIN_BROWSER_PROGRAM, server.Url("/page.html")});
    ASSERT_TRUE(browser.WaitForTitle("Toolbar page")) << browser.last_error();
    const auto bands = browser.Send("bands");
    ASSERT_TRUE(bands) << browser.last_error();
    const BandLine band = ParseBand(*bands);
    EXPECT_EQ(band.clsid, BandClsidText());
    EXPECT_EQ(band.state, "shown");
    EXPECT_GE(band.width, 200);
    const auto shot = browser.Screenshot("ostrin_toolbar");
    ASSERT_TRUE(shot) << browser.last_error();
    EXPECT_TRUE(fs::exists(*shot));
    EXPECT_EQ(browser.Quit(), 0);
  }
  // The toolbar asked for its own row once, and said so in the options.
  std::uint32_t first_time = 1;
  EXPECT_TRUE(options->ReadDword("ShownForFirstTime", &first_time).ok());
  EXPECT_EQ(first_time, 0u);

  ASSERT_EQ(Regsvr({"/u", "/s", module}), 0);
  EXPECT_FALSE(toolbars->ReadString(BandClsidText()).ok());
}

// What a person does first: open the logo menu and pick an address, then pick another engine.
TEST(OstrinModule, LogoMenuAddressOpensAndAnotherEngineCanBePicked) {
  testing_support::Sandbox sandbox;
  testing_support::HttpServer server;
  server.RoutePrefix("/", [](const testing_support::HttpRequest& request) {
    return testing_support::HttpResponse::Text(
        200,
        "<html><head><title>Brand " + request.path + "</title></head><body>brand</body></html>",
        "text/html");
  });
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(InstallForOrdinaryStart(sandbox, server.port()));

  testing_support::BrowserSession browser({OSTRIN_BROWSER_PROGRAM, server.Url("/start")});
  ASSERT_TRUE(browser.WaitForTitle("Brand /start")) << browser.last_error();
  ASSERT_TRUE(browser.Send("wait-ready 20000", 25000)) << browser.last_error();
  const auto logo = browser.Send("toolbar-button Trevant");
  ASSERT_TRUE(logo) << browser.last_error();
  ASSERT_TRUE(browser.Send("press " + *logo)) << browser.last_error();
  ASSERT_TRUE(browser.Send("menu Trevant home")) << browser.last_error();
  ASSERT_TRUE(browser.WaitForTitle("Brand /home")) << browser.last_error();
  bool home_asked = false;
  for (const auto& request : server.Requests()) home_asked |= request.path == "/home";
  EXPECT_TRUE(home_asked);

  const auto engine = browser.Send("toolbar-button Web");
  ASSERT_TRUE(engine) << browser.last_error();
  ASSERT_TRUE(browser.Send("press " + *engine)) << browser.last_error();
  ASSERT_TRUE(browser.Send("menu   Images")) << browser.last_error();
  // The engine button now carries the picked engine's caption.
  EXPECT_TRUE(browser.Send("toolbar-button Images")) << browser.last_error();
  EXPECT_FALSE(browser.Send("toolbar-button Web"));
  EXPECT_TRUE(browser.Screenshot("ostrin_engine_picked"));
  EXPECT_EQ(browser.Quit(), 0);
}

}  // namespace
