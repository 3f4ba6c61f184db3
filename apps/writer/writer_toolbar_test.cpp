// The two deliverables meet only in the registry: the toolbar's registration writes the browser's
// right-click entry, and the word-processor add-in offers its search only while that entry exists.
// Here both are installed in a sandbox and the real writer shows the outcome.
#include <string>

#include <gtest/gtest.h>

#include "ostrin/installed_toolbar.h"
#include "testing/e2e/browser_session.h"
#include "testing/http_server/http_server.h"
#include "testing/sandbox.h"

namespace {

// The writer's right-click menu, its items joined by " | ".
std::string WriterMenu(const std::string& document) {
  testing_support::BrowserSession writer({WRITER_PROGRAM, document});
  EXPECT_TRUE(writer.Send("select 0 4")) << writer.last_error();
  EXPECT_TRUE(writer.Send("rclick 60 14")) << writer.last_error();
  const std::string items = writer.Send("menu").value_or(writer.last_error());
  EXPECT_EQ(writer.Quit(), 0);
  return items;
}

TEST(WriterWithToolbar, TheToolbarsRegistrationSwitchesTheAddInOnAndItsRemovalOff) {
  testing_support::Sandbox sandbox;
  // The toolbar's unregistration reports to the brand's service; a local server takes it.
  testing_support::HttpServer server;
  ASSERT_TRUE(server.Start());
  const std::string toolbar = LayOutInstallFolder(sandbox);
  PointBrandAt(sandbox.Path("install"), server.port());
  const std::string document = sandbox.Path("note.txt");
  testing_support::WriteFile(document, "Some words to look up.\n");

  ASSERT_EQ(Regsvr({"/s", GLIMMETWORD_MODULE}), 0);
  EXPECT_EQ(WriterMenu(document).find("Trevant Glimmet"), std::string::npos)
      << "without the toolbar the add-in stays off";

  ASSERT_EQ(Regsvr({"/s", toolbar}), 0);
  EXPECT_TRUE(WriterMenu(document).ends_with(" | Trevant Glimmet"));

  ASSERT_EQ(Regsvr({"/u", "/s", toolbar}), 0);
  EXPECT_EQ(WriterMenu(document).find("Trevant Glimmet"), std::string::npos)
      << "the toolbar's removal switches the add-in off at the writer's next start";
}

}  // namespace
