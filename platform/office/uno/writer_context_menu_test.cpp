// Writer's real context menu under a virtual X display: a right click on selected words shows
// the add-in's entry, and choosing it opens the search in the platform browser.
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <com/sun/star/awt/Rectangle.hpp>
#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/ui/XContextMenuInterception.hpp>
#include <com/sun/star/ui/XContextMenuInterceptor.hpp>
#include <com/sun/star/view/XSelectionSupplier.hpp>
#include <cppuhelper/implbase1.hxx>
#include <rtl/ref.hxx>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/office/uno/libreoffice_session.h"
#include "platform/office/uno/xvfb_display.h"
#include "platform/registry/registry.h"
#include "resources/glimmetword/strings.h"
#include "testing/child_process.h"
#include "testing/e2e/browser_session.h"
#include "testing/sandbox.h"

namespace {

using css::uno::Reference;
using css::uno::UNO_QUERY;
using office_uno_testing::LibreOfficeSession;
using office_uno_testing::XvfbDisplay;

constexpr char kBrowserEntry[] = "Software\\Microsoft\\Internet Explorer\\MenuExt\\Trevant Glimmet";

// Tells the test when Writer is about to show a context menu: registered after the extension's
// own interceptor, it is asked first, and leaves the menu as it is.
class MenuWatch : public cppu::WeakImplHelper1<css::ui::XContextMenuInterceptor> {
 public:
  css::ui::ContextMenuInterceptorAction SAL_CALL
  notifyContextMenuExecute(const css::ui::ContextMenuExecuteEvent&) override {
    opened_ = true;
    return css::ui::ContextMenuInterceptorAction_IGNORED;
  }

  // Whether a menu opened within `timeout` since the last call.
  bool WaitForMenu(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!opened_ && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return opened_.exchange(false);
  }

 private:
  std::atomic<bool> opened_ = false;
};

// The platform browser's arguments once it has been started; "" after `timeout`.
std::string WaitForBrowser(const std::string& opened, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (access(opened.c_str(), F_OK) != 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return access(opened.c_str(), F_OK) == 0 ? testing_support::ReadFile(opened) : "";
}

TEST(WriterContextMenu, ARightClickOnSelectedWordsOffersTheSearchAndChoosingItOpensIt) {
  testing_support::Sandbox sandbox;
  ASSERT_EQ(testing_support::ChildProcess::StartProgram(REGSVR_PROGRAM, {"/s", GLIMMETWORD_MODULE})
                .Wait(30000),
            0);
  const std::string opened = sandbox.Path("opened.txt");
  const std::string browser = sandbox.Path("browser.sh");
  testing_support::WriteFile(browser, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + opened +
                                          ".part\" && mv \"" + opened + ".part\" \"" + opened +
                                          "\"\n");
  ASSERT_EQ(chmod(browser.c_str(), 0755), 0);
  testing_support::WriteFile(sandbox.MachineDir() + "/platform.conf",
                             "browser_program=" + browser + "\n");
  ASSERT_TRUE(platform::registry::Key::Create(platform::registry::Hive::kCurrentUser, kBrowserEntry,
                                              platform::registry::Access::kAll));

  XvfbDisplay display;
  ASSERT_TRUE(display.ok()) << display.error();
  LibreOfficeSession office({sandbox.Path("libreoffice"), OSTRIN_OFFICE_OXT, display.name()});
  ASSERT_TRUE(office.ok()) << office.error();

  // A page full of large words, all selected, so that a click in the middle of the document's
  // window lands on the selection.
  std::string text;
  for (int line = 0; line < 40; ++line) text += "green tea green tea green tea\n";
  Reference<css::text::XTextDocument> document(
      office.desktop()->loadComponentFromURL("private:factory/swriter", "_blank", 0, {}),
      UNO_QUERY);
  ASSERT_TRUE(document.is()) << "Writer made no document";
  auto cursor = document->getText()->createTextCursor();
  document->getText()->setString(rtl::OUString::createFromAscii(text.c_str()));
  cursor->gotoStart(false);
  cursor->gotoEnd(true);
  Reference<css::beans::XPropertySet>(cursor, UNO_QUERY)
      ->setPropertyValue("CharHeight", css::uno::Any(static_cast<float>(28)));
  Reference<css::frame::XController> controller =
      Reference<css::frame::XModel>(document, UNO_QUERY)->getCurrentController();
  ASSERT_TRUE(Reference<css::view::XSelectionSupplier>(controller, UNO_QUERY)
                  ->select(css::uno::Any(Reference<css::text::XTextRange>(cursor, UNO_QUERY))))
      << "no selection";
  const Reference<css::frame::XFrame> frame = controller->getFrame();
  const css::awt::Rectangle outer = frame->getContainerWindow()->getPosSize();
  const css::awt::Rectangle inner = frame->getComponentWindow()->getPosSize();
  const int x = outer.X + inner.X + inner.Width / 2;
  const int y = outer.Y + inner.Y + inner.Height / 3;
  rtl::Reference<MenuWatch> watch(new MenuWatch());
  Reference<css::ui::XContextMenuInterception>(controller, UNO_QUERY)
      ->registerContextMenuInterceptor(watch.get());

  // Writer lays out and paints the new window first: a click that comes too early is tried again.
  bool menu_shown = false;
  for (int attempt = 0; attempt < 3 && !menu_shown; ++attempt) {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    ASSERT_EQ(display.Run("/usr/bin/xdotool",
                          {"mousemove", std::to_string(x), std::to_string(y), "click", "3"}),
              0)
        << "xdotool could not right-click";
    menu_shown = watch->WaitForMenu(std::chrono::seconds(5));
  }
  ASSERT_TRUE(menu_shown) << "a right click on the selection opened no context menu";
  // The menu is drawn right after the interceptors have been asked.
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  const std::string shot = testing_support::ArtifactsDir() + "/writer_libreoffice_menu.png";
  EXPECT_TRUE(display.Screenshot(shot)) << shot;

  // The entry is the menu's last: Up from the top wraps to it.
  ASSERT_EQ(display.Run("/usr/bin/xdotool", {"key", "Up", "Return"}), 0);
  const std::string arguments = WaitForBrowser(opened, std::chrono::seconds(10));
  ASSERT_FALSE(arguments.empty()) << "choosing the menu's last entry opened no search; see "
                                  << shot;
  const std::string address =
      resources::glimmetword::ResourceString(resources::glimmetword::kIdsSearchAddress);
  ASSERT_TRUE(arguments.starts_with(address + "green%2Btea%2Bgreen%2Btea")) << arguments;
  EXPECT_EQ(arguments.size(), address.size() + 1000 + 1) << "the long selection is cut";
  EXPECT_EQ(office.Terminate(), 0);
}

}  // namespace
