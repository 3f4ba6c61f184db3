// The automation socket that every end-to-end test stands on, checked against what the page sees:
// text in any script, clicks into frames as soon as the page is ready, the middle button, keys
// after windows close, and windows closed by their place or by their own page.
#include <string>

#include <gtest/gtest.h>

#include "testing/e2e/browser_session.h"
#include "testing/http_server/http_server.h"
#include "testing/sandbox.h"

namespace {

using testing_support::BrowserSession;
using testing_support::HttpResponse;

// The title tells what the page saw last.
constexpr char kPage[] = R"html(<html><head><meta charset="utf-8"><title>Automation</title>
<script>
// Where the page puts the keys whenever its window gets them back.
window.onfocus = function () { document.getElementById('field').focus(); };
</script></head><body style="margin:0">
<iframe id="frame" src="/frame.html" style="width:240px;height:80px;border:0"></iframe>
<p><input id="field" style="width:300px" oninput="document.title='typed:'+this.value"></p>
<div id="pad" style="width:120px;height:40px;background:#ccc"
     onmousedown="document.title='button '+event.button">pad</div>
<button id="popup" onclick="window.popup=window.open('/popup.html','_blank')">popup</button>
<button id="brief-popup" onclick="var w=window.open('/popup.html','_blank');
                                  setTimeout(function(){w.close();},1500)">brief popup</button>
</body></html>)html";

constexpr char kFrame[] = R"html(<html><body style="margin:0">
<button id="inner" style="width:240px;height:80px"
        onclick="parent.document.title='frame clicked'">in the frame</button>
</body></html>)html";

constexpr char kPopup[] = R"html(<html><head><title>Popup</title></head><body style="margin:0">
<button id="self-close" style="width:200px;height:60px" onclick="window.close()">close</button>
</body></html>)html";

class AutomationEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& [path, body] :
         {std::pair{"/page.html", kPage}, std::pair{"/frame.html", kFrame},
          std::pair{"/popup.html", kPopup}}) {
      server_.Route(path, [body = std::string(body)](const auto&) {
        return HttpResponse::Text(200, body, "text/html; charset=utf-8");
      });
    }
    ASSERT_TRUE(server_.Start());
  }

  static void ClickElement(BrowserSession& browser, const std::string& id) {
    const auto center = browser.ElementCenter(id);
    ASSERT_TRUE(center) << id << ": " << browser.last_error();
    ASSERT_TRUE(browser.Click(center->first, center->second)) << browser.last_error();
  }

  testing_support::Sandbox sandbox_;
  testing_support::HttpServer server_;
};

TEST_F(AutomationEndToEnd, InputReachesThePageAsAPersonWouldGiveIt) {
  BrowserSession browser({OSTRIN_BROWSER_PROGRAM, server_.Url("/page.html")});
  // A click into a frame right after the page is ready is not lost; each load is a new chance
  // to lose it.
  for (int load = 0; load < 3; ++load) {
    ASSERT_TRUE(browser.WaitForTitle("Automation")) << browser.last_error();
    ClickElement(browser, "frame");
    EXPECT_TRUE(browser.Send("wait-title frame clicked 3000")) << "load " << load;
    const auto address = browser.Send("widget AddressBar");
    ASSERT_TRUE(address) << browser.last_error();
    ASSERT_TRUE(browser.Send("click " + *address)) << browser.last_error();
    ASSERT_TRUE(browser.Send("key Return")) << browser.last_error();
    ASSERT_TRUE(browser.Send("wait-title Automation 10000")) << browser.last_error();
  }
  ASSERT_TRUE(browser.WaitForTitle("Automation")) << browser.last_error();

  // Text in several scripts, and a character outside the basic plane, typed as it stands.
  ClickElement(browser, "field");
  const std::string text = "Müller café 東京 ½ 😀";
  ASSERT_TRUE(browser.Send("type " + text)) << browser.last_error();
  EXPECT_TRUE(browser.Send("wait-title typed:" + text + " 5000"))
      << browser.Send("title").value_or("");

  // The middle button is a button of its own.
  const auto pad = browser.ElementCenter("pad");
  ASSERT_TRUE(pad) << browser.last_error();
  ASSERT_TRUE(
      browser.Send("mclick " + std::to_string(pad->first) + " " + std::to_string(pad->second)))
      << browser.last_error();
  EXPECT_TRUE(browser.Send("wait-title button 1 5000")) << browser.Send("title").value_or("");
  EXPECT_EQ(browser.Quit(), 0);
}

TEST_F(AutomationEndToEnd, WindowsCloseByPlaceOrByTheirPageAndKeysStillHaveAHome) {
  BrowserSession browser({OSTRIN_BROWSER_PROGRAM, server_.Url("/page.html")});
  ASSERT_TRUE(browser.WaitForTitle("Automation")) << browser.last_error();
  ClickElement(browser, "field");
  ASSERT_TRUE(browser.Send("type a")) << browser.last_error();

  // The popup closes itself from its own script.
  ClickElement(browser, "popup");
  ASSERT_TRUE(browser.Send("wait-windows 2 10000")) << browser.last_error();
  ASSERT_TRUE(browser.WaitForTitle("Popup")) << browser.last_error();
  ClickElement(browser, "self-close");
  EXPECT_TRUE(browser.Send("wait-windows 1 10000")) << browser.Send("windows").value_or("");

  // With the popup gone, keys go to the window that is left, and its page has them.
  ASSERT_TRUE(browser.Send("type b")) << browser.last_error();
  EXPECT_TRUE(browser.Send("wait-title typed:ab 5000")) << browser.Send("title").value_or("");

  // The page that opened a popup closes it.
  ClickElement(browser, "brief-popup");
  ASSERT_TRUE(browser.Send("wait-windows 2 10000")) << browser.last_error();
  EXPECT_TRUE(browser.Send("wait-windows 1 10000")) << browser.Send("windows").value_or("");

  // The automation closes a window by its place and answers once it is gone: the older one
  // first, and commands then go to the one left.
  ClickElement(browser, "popup");
  ASSERT_TRUE(browser.Send("wait-windows 2 10000")) << browser.last_error();
  ASSERT_TRUE(browser.WaitForTitle("Popup")) << browser.last_error();
  ASSERT_TRUE(browser.Send("close-window 1")) << browser.last_error();
  EXPECT_EQ(browser.Send("windows").value_or(""), "1 Popup");
  EXPECT_FALSE(browser.Send("close-window 2"));
  // The last window ends the process, so its answer comes before it goes.
  ASSERT_TRUE(browser.Send("close-window 1")) << browser.last_error();
  EXPECT_EQ(browser.WaitForExit(20000), 0);
}

}  // namespace
