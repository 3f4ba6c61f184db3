// Sites whose certificates do not hold, over real HTTPS from the fixture server: the browser
// says which problem it is and for which host instead of refusing in silence, and going on
// trusts that host until the browser ends.
#include <string>

#include <gtest/gtest.h>

#include "testing/e2e/browser_session.h"
#include "testing/http_server/http_server.h"
#include "testing/sandbox.h"

namespace {

using testing_support::BrowserSession;
using testing_support::HttpResponse;
using testing_support::HttpServer;
using testing_support::SelfSignedIdentity;

void ServePages(HttpServer& server) {
  server.RoutePrefix("/", [](const testing_support::HttpRequest& request) {
    return HttpResponse::Text(
        200, "<html><head><title>Secure " + request.path + "</title></head><body>in</body></html>",
        "text/html");
  });
}

// A self-signed certificate is the problem a test can make the engine see: it checks a chain
// that ends at no trusted authority no further, so an expired or wrongly named self-signed
// certificate is reported as this problem too.
TEST(CertificateErrorsEndToEnd, TheProblemIsNamedForItsHostAndNothingIsSent) {
  testing_support::Sandbox sandbox;
  HttpServer server;
  ASSERT_TRUE(server.UseTls(SelfSignedIdentity("127.0.0.1")));
  ServePages(server);
  ASSERT_TRUE(server.Start());
  BrowserSession browser({OSTRIN_BROWSER_PROGRAM, server.Url("/page")});
  EXPECT_TRUE(browser.WaitForTitle("Certificate problem: 127.0.0.1"))
      << browser.Send("title").value_or("");
  const std::string text = browser.Send("page-text").value_or("");
  EXPECT_NE(text.find("The certificate of 127.0.0.1 is not issued by an authority this browser "
                      "trusts (it may be self-signed)."),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("Go on to 127.0.0.1 (for this session only)"), std::string::npos) << text;
  EXPECT_EQ(browser.Send("url").value_or(""), server.Url("/page"));
  EXPECT_EQ(browser.Send("text AddressBar").value_or(""), server.Url("/page"));
  EXPECT_TRUE(server.Requests().empty()) << "nothing was sent to the host";
  EXPECT_TRUE(browser.Screenshot("browser_certificate_problem"));
  EXPECT_EQ(browser.Quit(), 0);

  // Followed from a link of a plain page, the same.
  HttpServer plain;
  const std::string target = server.Url("/linked");
  plain.Route("/links.html", [target](const testing_support::HttpRequest&) {
    return HttpResponse::Text(200,
                              "<html><head><title>Links</title></head><body><a id=\"secure\" "
                              "href=\"" +
                                  target + "\">secure</a></body></html>",
                              "text/html");
  });
  ASSERT_TRUE(plain.Start());
  BrowserSession linked({OSTRIN_BROWSER_PROGRAM, plain.Url("/links.html")});
  ASSERT_TRUE(linked.WaitForTitle("Links")) << linked.last_error();
  const auto link = linked.ElementCenter("secure");
  ASSERT_TRUE(link) << linked.last_error();
  ASSERT_TRUE(linked.Click(link->first, link->second)) << linked.last_error();
  EXPECT_TRUE(linked.WaitForTitle("Certificate problem: 127.0.0.1"))
      << linked.Send("title").value_or("");
  EXPECT_EQ(linked.Send("url").value_or(""), target);
  EXPECT_EQ(linked.Quit(), 0);
}

TEST(CertificateErrorsEndToEnd, GoingOnTrustsTheHostForThisSessionOnly) {
  testing_support::Sandbox sandbox;
  HttpServer server;
  ASSERT_TRUE(server.UseTls(SelfSignedIdentity("127.0.0.1")));
  ServePages(server);
  ASSERT_TRUE(server.Start());
  {
    BrowserSession browser({OSTRIN_BROWSER_PROGRAM, server.Url("/first")});
    ASSERT_TRUE(browser.WaitForTitle("Certificate problem")) << browser.last_error();
    const auto go_on = browser.ElementCenter("go-on");
    ASSERT_TRUE(go_on) << browser.last_error();
    ASSERT_TRUE(browser.Click(go_on->first, go_on->second)) << browser.last_error();
    EXPECT_TRUE(browser.WaitForTitle("Secure /first")) << browser.Send("title").value_or("");
    EXPECT_EQ(browser.Send("url").value_or(""), server.Url("/first"));
    // Another page of the host opens without asking again.
    const auto address = browser.Send("widget AddressBar");
    ASSERT_TRUE(address) << browser.last_error();
    ASSERT_TRUE(browser.Send("click " + *address));
    ASSERT_TRUE(browser.Send("key Ctrl+A"));
    ASSERT_TRUE(browser.Send("type " + server.Url("/second")));
    ASSERT_TRUE(browser.Send("key Return"));
    EXPECT_TRUE(browser.WaitForTitle("Secure /second")) << browser.Send("title").value_or("");
    EXPECT_EQ(browser.Quit(), 0);
  }
  // A new browser asks again.
  BrowserSession browser({OSTRIN_BROWSER_PROGRAM, server.Url("/first")});
  EXPECT_TRUE(browser.WaitForTitle("Certificate problem")) << browser.Send("title").value_or("");
  EXPECT_EQ(browser.Quit(), 0);
}

}  // namespace
