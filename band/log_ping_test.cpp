#include "band/log_ping.h"

#include <gtest/gtest.h>

#include "config/options.h"
#include "resources/ostrin/strings.h"
#include "testing/http_server/http_server.h"
#include "testing/sandbox.h"

namespace {

TEST(LogPing, FillsTheAddressAndIdentifiesAsTheToolbar) {
  testing_support::Sandbox sandbox;
  ProcessOptions().Update([](Options& o) {
    o.tid = "T1";
    o.MyZip = "10001";
  });
  testing_support::HttpServer server;
  server.Route("/ping", [](const testing_support::HttpRequest&) {
    return testing_support::HttpResponse::Text(200, std::string(50000, 'x'));
  });
  ASSERT_TRUE(server.Start());
  SendLogPing(server.Url("/ping?tid=%TOOLBAR_ID%&zip=%TOOLBAR_ZIPCODE%&v=%VERSION%"));
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].QueryValue("tid"), "T1");
  EXPECT_EQ(requests[0].QueryValue("zip"), "10001");
  EXPECT_EQ(requests[0].QueryValue("v"),
            resources::ostrin::ResourceString(resources::ostrin::kIdsVersion));
  EXPECT_EQ(requests[0].Header("User-Agent"), kLogPingAgent);
}

TEST(LogPing, FailuresAreSilent) {
  testing_support::Sandbox sandbox;
  testing_support::HttpServer server;
  ASSERT_TRUE(server.Start());
  const std::string addresses[] = {
      server.Url("/status/500"), server.Url("/drop"), "http://ping.invalid/", "ftp://x/", "",
      "not an address"};
  for (const std::string& address : addresses) SendLogPing(address);
  EXPECT_EQ(server.Requests().size(), 2u) << "the two fixture addresses were asked";
}

}  // namespace
