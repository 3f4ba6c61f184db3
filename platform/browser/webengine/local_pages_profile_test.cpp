// The profile of an application's own local pages, on the real engine: a local page's script
// reads no file, and nothing the page does reaches an origin outside the policy.
#include "platform/browser/webengine/local_pages_profile.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <QEventLoop>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include "platform/browser/webengine/testing/engine_application.h"
#include "platform/browser/webengine/webengine_browser.h"
#include "testing/http_server/http_server.h"
#include "testing/sandbox.h"

namespace platform::browser::webengine {
namespace {

using platform::browser::webengine::testing::SpinUntil;

bool Requested(const testing_support::HttpServer& server, const std::string& path) {
  for (const auto& request : server.Requests()) {
    if (request.path == path) return true;
  }
  return false;
}

// The page tells what each of its tries came to in its title, once all have answered.
constexpr const char* kProbePage = R"(<html><head><title>waiting</title></head><body>
<img src="picture.bmp"><script>
var results = {}, pending = 2;
function done(name, value) { results[name] = value; if (--pending == 0) document.title = JSON.stringify(results); }
function read(name, address) {
  fetch(address).then(function (r) { return r.text(); })
      .then(function (t) { done(name, t); }, function () { done(name, 'refused'); });
}
read('same_folder', 'secret.txt');
read('other_file', 'OTHER');
fetch('FOREIGN/fetch-leak', {mode: 'no-cors'}).then(function () {}, function () {});
new Image().src = 'FOREIGN/image-leak';
</script></body></html>)";

// The same tries from a page of the service itself.
constexpr const char* kServicePage = R"(<html><head><title>waiting</title></head><body><script>
new Image().src = 'FOREIGN/service-image-leak';
fetch('FOREIGN/service-fetch-leak', {mode: 'no-cors'}).then(function () {}, function () {});
fetch('/service-data').then(function (r) { return r.text(); })
    .then(function (t) { document.title = 'service ' + t; }, function () { document.title = 'service refused'; });
</script></body></html>)";

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
  return text;
}

TEST(LocalPagesProfile, PagesReadNoFileAndReachOnlyTheServiceOfThePolicy) {
  testing_support::Sandbox sandbox;
  testing_support::HttpServer service;
  testing_support::HttpServer foreign;
  service.Route("/service-data", [](const testing_support::HttpRequest&) {
    return testing_support::HttpResponse::Text(200, "data", "text/plain");
  });
  ASSERT_TRUE(service.Start());
  ASSERT_TRUE(foreign.Start());
  const std::string service_page = Replaced(kServicePage, "FOREIGN", foreign.Url(""));
  service.Route("/page.html", [service_page](const testing_support::HttpRequest&) {
    return testing_support::HttpResponse::Text(200, service_page, "text/html");
  });
  const std::string pages = sandbox.Path("pages");
  testing_support::WriteFile(sandbox.Path("outside.txt"), "outside");
  testing_support::WriteFile(pages + "/secret.txt", "secret");
  const std::string service_origin = service.Url("");  // "http://127.0.0.1:PORT"
  std::string page = Replaced(kProbePage, "FOREIGN", foreign.Url(""));
  page = Replaced(page, "OTHER", "file://" + sandbox.Path("outside.txt"));
  testing_support::WriteFile(pages + "/probe.html", page);
  SetLocalPagesPolicy({{pages}, {service_origin}});

  WebEngineBrowser::Options options;
  options.profile = LocalPagesProfile();
  auto browser = WebEngineBrowser::Create(std::move(options));
  browser->view()->resize(400, 100);
  browser->view()->show();
  ASSERT_EQ(browser->Navigate("file://" + pages + "/probe.html", ""), com::S_OK);
  ASSERT_TRUE(SpinUntil([&] { return browser->page()->title().startsWith('{'); }))
      << browser->page()->title().toStdString();
  const std::string results = browser->page()->title().toStdString();
  EXPECT_NE(results.find("\"same_folder\":\"refused\""), std::string::npos) << results;
  EXPECT_NE(results.find("\"other_file\":\"refused\""), std::string::npos) << results;

  // Neither a page of another origin nor a file outside the folders loads; the service's does,
  // and reaches its own origin only.
  ASSERT_EQ(browser->Navigate(foreign.Url("/elsewhere.html"), ""), com::S_OK);
  ASSERT_EQ(browser->Navigate("file://" + sandbox.Path("outside.txt"), ""), com::S_OK);
  ASSERT_EQ(browser->Navigate(service.Url("/page.html"), ""), com::S_OK);
  EXPECT_TRUE(SpinUntil([&] { return browser->page()->title() == "service data"; }))
      << browser->page()->title().toStdString();
  EXPECT_TRUE(Requested(service, "/service-data"));
  SpinUntil([] { return false; }, 300);  // room for the foreign requests to arrive
  for (const auto& request : foreign.Requests()) ADD_FAILURE() << "reached " << request.path;

  const std::string other_scheme = "https" + service.Url("/x").substr(4);
  for (const std::string& refused :
       std::vector<std::string>{"ftp://files.example/x", "file:///etc/passwd",
                                "http://other.example/", "javascript:alert(1)", other_scheme}) {
    EXPECT_FALSE(LocalPagesMayLoad(refused)) << refused;
  }
  EXPECT_TRUE(LocalPagesMayLoad("file://" + pages + "/probe.html"));
  EXPECT_FALSE(LocalPagesMayLoad("file://" + pages + "/../outside.txt"));
  EXPECT_TRUE(LocalPagesMayLoad("data:image/png;base64,AA=="));
  SetLocalPagesPolicy({});
  browser = nullptr;
  SpinUntil([] { return false; }, 50);
}

}  // namespace
}  // namespace platform::browser::webengine

namespace platform::browser::webengine {
namespace {

// The browser's own pages keep the file access of ordinary local browsing: a local page's links
// to other local pages open them, in the same window or a new one. (Refusing local pages all file
// access refuses these navigations too.) The toolbar's local pages get the restricted profile
// instead.
TEST(LocalPagesProfile, PagesOfTheDefaultProfileFollowLinksToOtherLocalPages) {
  testing_support::Sandbox sandbox;
  testing_support::WriteFile(sandbox.Path("next.html"),
                             "<html><head><title>next page</title></head><body>next</body></html>");
  testing_support::WriteFile(
      sandbox.Path("start.html"),
      "<html><head><title>start</title></head><body><a id='next' href='next.html'>next</a>"
      "</body></html>");
  auto browser = WebEngineBrowser::Create({});
  browser->view()->resize(400, 100);
  browser->view()->show();
  ASSERT_EQ(browser->Navigate("file://" + sandbox.Path("start.html"), ""), com::S_OK);
  ASSERT_TRUE(SpinUntil([&] { return browser->page()->title() == "start"; }));
  browser->page()->runJavaScript("document.getElementById('next').click()");
  EXPECT_TRUE(SpinUntil([&] { return browser->page()->title() == "next page"; }))
      << browser->page()->title().toStdString();
  browser = nullptr;
  SpinUntil([] { return false; }, 50);
}

}  // namespace
}  // namespace platform::browser::webengine
