// The popup blocker as a person meets it in the real browser with the installed toolbar: a popup
// opened by a page's load script is refused and counted, the introduction comes with the first
// block only, a link the person clicks still opens its window, and a site allowed through the
// blocker's menu gets its popups.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "config/options.h"
#include "ostrin/installed_toolbar.h"
#include "platform/registry/registry.h"
#include "testing/child_process.h"
#include "testing/e2e/browser_session.h"
#include "testing/http_server/http_server.h"
#include "testing/sandbox.h"

namespace {

namespace reg = platform::registry;
namespace fs = std::filesystem;

// The pages here are served from 127.0.0.1 and must meet the blocker: the brand's allow list
// must not name the loopback address.
void DropLoopbackFromAllowedSites(const std::string& folder) {
  const std::string path = folder + "/settings.xml";
  std::string text = testing_support::ReadFile(path);
  const std::string line = "<allow domain=\"127.0.0.1\"/>";
  if (const auto at = text.find(line); at != std::string::npos) text.erase(at, line.size());
  testing_support::WriteFile(path, text);
}

std::string Page(const std::string& title, const std::string& body, const std::string& onload) {
  return "<html><head><title>" + title + "</title></head><body onload=\"" + onload + "\">" + body +
         "</body></html>";
}

bool StoredIntroShown() {
  return reg::ReadBoolSetting(OptionsKeyPath("Options"), "FirstBlockedPopupMessageShown",
                              reg::BoolLookup::kUserThenMachine, false);
}

TEST(OstrinPopupBlocker, BlocksLoadPopupsIntroducesItselfOnceAndLetsAllowedSitesThrough) {
  testing_support::Sandbox sandbox;
  testing_support::HttpServer server;
  server.Route("/opener.html", [](const testing_support::HttpRequest&) {
    return testing_support::HttpResponse::Text(
        200,
        Page("Opener",
             "<a id=\"link\" href=\"/linked.html\" target=\"_blank\">linked page</a> "
             "<a id=\"again\" href=\"/opener.html\">again</a>",
             "window.open('/popup.html')"),
        "text/html");
  });
  server.Route("/popup.html", [](const testing_support::HttpRequest&) {
    return testing_support::HttpResponse::Text(200, Page("Popup", "popup", ""), "text/html");
  });
  server.Route("/linked.html", [](const testing_support::HttpRequest&) {
    return testing_support::HttpResponse::Text(200, Page("Linked", "linked", ""), "text/html");
  });
  ASSERT_TRUE(server.Start());
  const std::string opener = server.Url("/opener.html");
  const std::string module = LayOutInstallFolder(sandbox);
  DropLoopbackFromAllowedSites(sandbox.Path("install"));
  ASSERT_EQ(Regsvr({"/s", module}), 0);
  ASSERT_TRUE(MarkSetUpDone());
  ASSERT_FALSE(StoredIntroShown());

  auto popup_asked = [&server] {
    for (const auto& request : server.Requests()) {
      if (request.path == "/popup.html") return true;
    }
    return false;
  };

  {
    testing_support::BrowserSession browser({OSTRIN_BROWSER_PROGRAM, opener});
    ASSERT_TRUE(browser.Send("wait-title Opener 20000", 25000)) << browser.last_error();
    // The introduction is modal inside the refused window request; the page finishes loading
    // only once it is closed.
    ASSERT_TRUE(browser.Send("wait-modal 20000", 25000)) << browser.last_error();
    EXPECT_NE(browser.Send("modal").value_or("").find("Popup Blocked Introduction"),
              std::string::npos);
    EXPECT_TRUE(browser.Send("toolbar-button 1 blocked")) << browser.last_error();
    ASSERT_TRUE(browser.Send("key Return")) << browser.last_error();
    ASSERT_TRUE(browser.Send("wait-ready 20000", 25000)) << browser.last_error();
    EXPECT_EQ(browser.Send("modal").value_or(""), "none");
    EXPECT_TRUE(StoredIntroShown());

    EXPECT_EQ(browser.Send("windows").value_or(""), "1 Opener");
    EXPECT_FALSE(popup_asked());
    ASSERT_TRUE(browser.Send("toolbar-button 1 blocked")) << browser.last_error();
    const auto shot = browser.Screenshot("ostrin_popup_blocked");
    ASSERT_TRUE(shot) << browser.last_error();
    EXPECT_TRUE(fs::exists(*shot));

    // A window the person asks for by clicking is no popup to refuse.
    const auto link = browser.ElementCenter("link");
    ASSERT_TRUE(link) << browser.last_error();
    ASSERT_TRUE(browser.Click(link->first, link->second)) << browser.last_error();
    ASSERT_TRUE(browser.Send("wait-windows 2 20000", 25000)) << browser.last_error();
    EXPECT_TRUE(browser.WaitForTitle("Linked", 20000)) << browser.last_error();
    EXPECT_TRUE(browser.Send("toolbar-button 1 blocked")) << "the click counts as no block";
    EXPECT_EQ(browser.Quit(), 0);
  }

  // A later block, in a later browser, counts on without introducing the blocker again.
  testing_support::BrowserSession browser({OSTRIN_BROWSER_PROGRAM, opener});
  ASSERT_TRUE(browser.WaitForTitle("Opener", 25000)) << browser.last_error();
  EXPECT_TRUE(browser.Send("toolbar-button 2 blocked")) << browser.last_error();
  EXPECT_EQ(browser.Send("modal").value_or(""), "none");
  EXPECT_EQ(browser.Send("windows").value_or(""), "1 Opener");

  // Following a link to the page again is a click, but its load script's popup is still not
  // one the person asked for.
  auto open_again = [&browser] {
    const auto again = browser.ElementCenter("again");
    return again && browser.Click(again->first, again->second) &&
           browser.Send("wait-ready 20000", 25000);
  };
  ASSERT_TRUE(open_again()) << browser.last_error();
  // The same page again: the count that goes up tells that it has loaded.
  std::optional<std::string> arrow;
  for (int attempt = 0; attempt < 100 && !arrow; ++attempt) {
    arrow = browser.Send("toolbar-arrow 3 blocked");
    if (!arrow) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_TRUE(arrow) << browser.last_error();
  EXPECT_EQ(browser.Send("windows").value_or(""), "1 Opener");
  EXPECT_FALSE(popup_asked());

  ASSERT_TRUE(browser.Send("press " + *arrow)) << browser.last_error();
  ASSERT_TRUE(browser.Send("menu Allow Popups for this site")) << browser.last_error();
  ASSERT_TRUE(browser.Send("toolbar-button Popups allowed")) << browser.last_error();
  ASSERT_TRUE(open_again()) << browser.last_error();
  ASSERT_TRUE(browser.Send("wait-windows 2 20000", 25000)) << browser.last_error();
  EXPECT_TRUE(browser.WaitForTitle("Popup", 20000)) << browser.last_error();
  EXPECT_TRUE(popup_asked());
  EXPECT_EQ(browser.Quit(), 0);
}

// A window that a click on something other than a link opens is a popup, unless the person
// holds Ctrl or Shift while the page asks for it; keys held at an earlier click do not count.
// A javascript: link followed with Enter is a person's action; a page's own javascript:
// navigation is not.
TEST(OstrinPopupBlocker, KeysHeldAtTheRequestAndFollowedScriptLinksLetWindowsThrough) {
  testing_support::Sandbox sandbox;
  testing_support::HttpServer server;
  server.Route("/buttons.html", [](const testing_support::HttpRequest&) {
    return testing_support::HttpResponse::Text(
        200,
        Page(
            "Buttons",
            "<p><span id=\"opener\" onclick=\"window.open('/asked.html')\">open a window</span></p>"
            "<p><span id=\"later\" onmousedown=\"armed = true\">arm a timer</span></p>"
            "<p><span id=\"scripted\" onclick=\"location.href = "
            "'javascript:void(window.open(\\'/asked.html\\'))'\">script address</span></p>"
            "<p><a id=\"link\" href=\"javascript:void(window.open('/asked.html'))\">script "
            "link</a></p>"
            "<script>var armed = false; document.addEventListener('keyup', function () {"
            " if (armed) setTimeout(function () { window.open('/late.html'); }, 100);"
            " armed = false; });</script>",
            ""),
        "text/html");
  });
  for (const char* path : {"/asked.html", "/late.html"}) {
    server.Route(path, [](const testing_support::HttpRequest&) {
      return testing_support::HttpResponse::Text(200, Page("Asked", "asked", ""), "text/html");
    });
  }
  ASSERT_TRUE(server.Start());
  const std::string module = LayOutInstallFolder(sandbox);
  DropLoopbackFromAllowedSites(sandbox.Path("install"));
  ASSERT_EQ(Regsvr({"/s", module}), 0);
  auto options =
      reg::Key::Create(reg::Hive::kCurrentUser, OptionsKeyPath("Options"), reg::Access::kAll);
  ASSERT_TRUE(options.ok());
  ASSERT_TRUE(options->WriteBool("RunInitialSetup", false).ok());
  ASSERT_TRUE(options->WriteBool("FirstBlockedPopupMessageShown", true).ok());

  testing_support::BrowserSession browser({OSTRIN_BROWSER_PROGRAM, server.Url("/buttons.html")});
  ASSERT_TRUE(browser.WaitForTitle("Buttons", 25000)) << browser.last_error();
  ASSERT_TRUE(browser.Send("wait-ready 20000", 25000)) << browser.last_error();
  auto at = [&browser](const char* id) {
    const auto center = browser.ElementCenter(id);
    EXPECT_TRUE(center) << id << ": " << browser.last_error();
    return center ? std::to_string(center->first) + " " + std::to_string(center->second) : "0 0";
  };
  const std::string opener = at("opener");

  // The page's script runs after the click has been delivered: wait for what it leads to.
  auto button_shows = [&browser](const std::string& text) {
    for (int attempt = 0; attempt < 100; ++attempt) {
      if (browser.Send("toolbar-button " + text)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  };
  auto asked_window_opens_and_closes = [&browser] {
    // Commands go to the newest window: it shows the page asked for. Then close it to look at
    // the first one's count again.
    EXPECT_TRUE(browser.Send("wait-windows 2 20000", 25000)) << browser.last_error();
    EXPECT_TRUE(browser.WaitForTitle("Asked", 20000)) << browser.last_error();
    EXPECT_TRUE(browser.Send("close-newest")) << browser.last_error();
    EXPECT_TRUE(browser.Send("wait-windows 1 20000", 25000)) << browser.last_error();
  };
  ASSERT_TRUE(browser.Send("click " + opener)) << browser.last_error();
  ASSERT_TRUE(button_shows("1 blocked")) << browser.Send("windows").value_or("");
  EXPECT_EQ(browser.Send("windows").value_or(""), "1 Buttons");

  // Ctrl held for the click, then let go (the next key comes without it): the timer's window
  // that the key starts is the page's own.
  ASSERT_TRUE(browser.Send("click " + at("later") + " ctrl")) << browser.last_error();
  ASSERT_TRUE(browser.Send("key Right")) << browser.last_error();
  ASSERT_TRUE(button_shows("2 blocked")) << browser.Send("windows").value_or("");
  EXPECT_EQ(browser.Send("windows").value_or(""), "1 Buttons");

  // A click on no link whose handler goes to a javascript: address is the page's navigation.
  ASSERT_TRUE(browser.Send("click " + at("scripted"))) << browser.last_error();
  ASSERT_TRUE(button_shows("3 blocked")) << browser.Send("windows").value_or("");
  EXPECT_EQ(browser.Send("windows").value_or(""), "1 Buttons");

  // The javascript: link is the next stop of Tab after the last click; Enter follows it.
  ASSERT_TRUE(browser.Send("key Tab")) << browser.last_error();
  ASSERT_TRUE(browser.Send("key Return")) << browser.last_error();
  asked_window_opens_and_closes();
  EXPECT_TRUE(button_shows("3 blocked")) << "a followed link is no block";

  for (const char* key : {"ctrl", "shift"}) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(browser.Send("click " + opener + " " + key)) << browser.last_error();
    asked_window_opens_and_closes();
    EXPECT_TRUE(button_shows("3 blocked")) << "a window asked for is no block";
  }
  EXPECT_EQ(browser.Quit(), 0);
}

}  // namespace
