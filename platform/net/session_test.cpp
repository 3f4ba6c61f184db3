#include "platform/net/session.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <stop_token>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/net/net_error.h"
#include "platform/net/net_test_support.h"
#include "testing/http_server/http_server.h"

namespace platform::net {
namespace {

using testing_support::HttpRequest;
using testing_support::HttpResponse;
using testing_support::HttpServer;

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_.Route("/to-ftp", [](const HttpRequest&) {
      HttpResponse response = HttpResponse::Text(302, "");
      response.headers.emplace_back("Location", "ftp://127.0.0.1/file");
      return response;
    });
    ASSERT_TRUE(server_.Start());
  }

  std::unique_ptr<Session> MakeSession(SessionOptions options = {}, std::stop_token stop = {}) {
    auto session = Session::Create(std::move(options), std::move(stop));
    EXPECT_TRUE(session.ok());
    return session.ok() ? std::move(session).value() : nullptr;
  }

  HttpServer server_;
  // Tests must reach the fixture server directly whatever the environment configures.
  ScopedEnv no_http_proxy_{"http_proxy", std::nullopt};
};

TEST_F(SessionTest, ReportsFinalStatusAndBody) {
  struct Case {
    const char* path;
    long status;
    const char* body;
    const char* final_path;
  } cases[] = {
      {"/status/200", 200, "status 200\n", "/status/200"},
      {"/status/404", 404, "status 404\n", "/status/404"},  // an answer, not an error
      {"/status/500", 500, "status 500\n", "/status/500"},
      {"/status/204", 204, "", "/status/204"},
      {"/redirect/3", 200, "redirected\n", "/redirect/0"},
      {"/redirect/10", 200, "redirected\n", "/redirect/0"},  // the most that is followed
  };
  auto session = MakeSession();
  for (const Case& c : cases) {
    auto request = session->Open(server_.Url(c.path));
    ASSERT_TRUE(request.ok()) << c.path << " failed with " << request.code();
    EXPECT_EQ((*request)->status(), c.status) << c.path;
    EXPECT_EQ(ReadBody(**request), c.body) << c.path;
    EXPECT_EQ((*request)->final_url(), server_.Url(c.final_path)) << c.path;
  }
}

TEST_F(SessionTest, OpenFailures) {
  // Bound but not listening: connecting is refused, and no other process can take the port.
  int closed = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(bind(closed, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(getsockname(closed, reinterpret_cast<sockaddr*>(&address), &length), 0);
  std::string closed_url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
  std::string port = std::to_string(server_.port());

  struct Case {
    std::string url;
    ErrorCode error;
  } cases[] = {
      {server_.Url("/redirect-loop"), kErrorHttpRedirectFailed},
      {server_.Url("/redirect/11"), kErrorHttpRedirectFailed},
      {server_.Url("/to-ftp"), kErrorInternetProtocolNotFound},
      {"ftp://127.0.0.1:" + port + "/status/200", kErrorInternetUnrecognizedScheme},
      {"file:///etc/hostname", kErrorInternetUnrecognizedScheme},
      {"127.0.0.1:" + port + "/status/200", kErrorInternetUnrecognizedScheme},
      {"http://", kErrorInternetInvalidUrl},
      {"http://bad host/", kErrorInternetInvalidUrl},
      {"http://127.0.0.1:99999/", kErrorInternetInvalidUrl},
      {"http://nonexistent.invalid/", kErrorInternetNameNotResolved},
      {"https://Deep.Nonexistent.INVALID./x", kErrorInternetNameNotResolved},
      {closed_url, kErrorInternetCannotConnect},
  };
  auto session = MakeSession();
  for (const Case& c : cases) {
    server_.ClearRequests();
    auto request = session->Open(c.url);
    EXPECT_EQ(request.code(), c.error) << c.url;
    if (c.error == kErrorInternetUnrecognizedScheme || c.error == kErrorInternetInvalidUrl) {
      EXPECT_TRUE(server_.Requests().empty()) << c.url << " reached the server";
    }
  }
  close(closed);
}

TEST_F(SessionTest, TotalTimeOutCoversWaitingForHeadersAndTheBody) {
  auto session =
      MakeSession({.user_agent = "t", .connect_timeout_ms = 5000, .total_timeout_ms = 500});
  EXPECT_EQ(session->Open(server_.Url("/hang")).code(), kErrorInternetTimeout);

  // Headers arrive at once; the 50 bytes would take 5 s.
  auto request = session->Open(server_.Url("/slow?bytes=50&delay_ms=100"));
  ASSERT_TRUE(request.ok()) << request.code();
  char buffer[4096];
  std::size_t received = 0;
  platform::Result<std::size_t> got = std::size_t{0};
  for (int i = 0; i < 100; ++i) {
    got = (*request)->Read(buffer, sizeof buffer);
    if (!got.ok() || *got == 0) break;
    received += *got;
  }
  EXPECT_EQ(got.code(), kErrorInternetTimeout);
  EXPECT_LT(received, 50u);
  EXPECT_EQ((*request)->Read(buffer, sizeof buffer).code(), kErrorInternetTimeout);
}

// A stop from another thread ends a request that waits for headers that never come, and one that
// waits for a body trickling in far slower than asked, long before any time-out would.
TEST_F(SessionTest, AStopEndsTheRequestWhereverItWaits) {
  // Stops a while after the server got the request, so that the request is waiting by then.
  const auto stop_when_asked = [this](std::stop_source& source, const std::string& path) {
    return std::thread([this, &source, path] {
      bool asked = false;
      for (int i = 0; i < 500 && !asked; ++i) {
        for (const HttpRequest& request : server_.Requests()) asked |= request.path == path;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      source.request_stop();
    });
  };
  {
    std::stop_source source;
    auto session = MakeSession({}, source.get_token());
    std::thread stopper = stop_when_asked(source, "/hang");
    EXPECT_EQ(session->Open(server_.Url("/hang")).code(), kErrorInternetOperationCancelled);
    stopper.join();
  }
  {
    std::stop_source source;
    auto session = MakeSession({}, source.get_token());
    // 100 bytes at one every 100 ms: a read of all of them would wait 10 s.
    auto request = session->Open(server_.Url("/slow?bytes=100&delay_ms=100"));
    ASSERT_TRUE(request.ok()) << request.code();
    std::thread stopper = stop_when_asked(source, "/slow");
    char buffer[4096];
    EXPECT_EQ((*request)->Read(buffer, sizeof buffer).code(), kErrorInternetOperationCancelled);
    EXPECT_EQ((*request)->Read(buffer, 1).code(), kErrorInternetOperationCancelled);
    stopper.join();
  }
  // Stopped before it is sent: the server never hears of it.
  std::stop_source source;
  source.request_stop();
  server_.ClearRequests();
  auto session = MakeSession({}, source.get_token());
  EXPECT_EQ(session->Open(server_.Url("/status/200")).code(), kErrorInternetOperationCancelled);
  EXPECT_TRUE(server_.Requests().empty());
}

TEST_F(SessionTest, ReadFillsChunksOfTheAskedSizeUntilTheEnd) {
  auto session = MakeSession();
  auto request = session->Open(server_.Url("/slow?bytes=20&delay_ms=1"));
  ASSERT_TRUE(request.ok());
  char buffer[7];
  std::vector<std::size_t> sizes;
  for (int i = 0; i < 10; ++i) {
    auto got = (*request)->Read(buffer, sizeof buffer);
    ASSERT_TRUE(got.ok());
    sizes.push_back(*got);
    if (*got == 0) break;
  }
  EXPECT_EQ(sizes, (std::vector<std::size_t>{7, 7, 6, 0}));
}

TEST_F(SessionTest, ADroppedConnectionFailsTheReadAfterTheBytesThatCame) {
  auto session = MakeSession();
  auto request = session->Open(server_.Url("/drop"));
  ASSERT_TRUE(request.ok());
  EXPECT_EQ((*request)->status(), 200);
  std::string received;
  char buffer[64];
  platform::Result<std::size_t> got = std::size_t{0};
  for (int i = 0; i < 100; ++i) {
    got = (*request)->Read(buffer, sizeof buffer);
    if (!got.ok() || *got == 0) break;
    received.append(buffer, *got);
  }
  EXPECT_EQ(got.code(), kErrorInternetConnectionAborted);
  EXPECT_EQ(received, std::string(100, 'd'));
}

TEST_F(SessionTest, SendsTheUserAgentAndAsksForNoCachedCopy) {
  auto session = MakeSession({.user_agent = "Agent Of Test/2.1"});
  auto request = session->Open(server_.Url("/redirect/1"));
  ASSERT_TRUE(request.ok());
  auto log = server_.Requests();
  ASSERT_EQ(log.size(), 2u);
  for (const HttpRequest& sent : log) {  // the followed redirect carries them too
    EXPECT_EQ(sent.method, "GET");
    EXPECT_EQ(sent.Header("User-Agent"), "Agent Of Test/2.1") << sent.target;
    EXPECT_EQ(sent.Header("Cache-Control"), "no-cache") << sent.target;
    EXPECT_EQ(sent.Header("Pragma"), "no-cache") << sent.target;
  }
}

TEST_F(SessionTest, UsesTheProxyOfTheEnvironmentUnlessNoProxyExemptsTheHost) {
  HttpServer proxy;
  proxy.RoutePrefix("/", [](const HttpRequest&) { return HttpResponse::Text(200, "via proxy"); });
  ASSERT_TRUE(proxy.Start());
  ScopedEnv http_proxy("http_proxy", proxy.Url(""));
  ScopedEnv no_proxy_lower("no_proxy", std::nullopt);
  ScopedEnv no_proxy_upper("NO_PROXY", std::nullopt);
  auto session = MakeSession();

  auto request = session->Open(server_.Url("/status/200"));
  ASSERT_TRUE(request.ok()) << request.code();
  EXPECT_EQ(ReadBody(**request), "via proxy");
  ASSERT_EQ(proxy.Requests().size(), 1u);
  EXPECT_EQ(proxy.Requests()[0].target, server_.Url("/status/200"));  // absolute form
  EXPECT_TRUE(server_.Requests().empty());

  ScopedEnv exempt("no_proxy", "127.0.0.1");
  auto direct = session->Open(server_.Url("/status/200"));
  ASSERT_TRUE(direct.ok());
  EXPECT_EQ(ReadBody(**direct), "status 200\n");
  EXPECT_EQ(proxy.Requests().size(), 1u);
}

// Resident memory of this process in bytes.
std::size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t total_pages = 0;
  std::size_t resident_pages = 0;
  statm >> total_pages >> resident_pages;
  return resident_pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

TEST_F(SessionTest, AHugeBodyStreamsThroughInBoundedMemory) {
  constexpr std::size_t kMiB = 1 << 20;
  constexpr std::size_t kBodyBytes = 200 * kMiB;
  auto session = MakeSession();
  auto request = session->Open(server_.Url("/huge?mb=200"));
  ASSERT_TRUE(request.ok());
  std::size_t baseline = ResidentBytes();
  std::size_t peak = baseline;
  std::size_t total = 0;
  std::size_t wrong_bytes = 0;
  char buffer[4096];
  for (std::size_t reads = 0; reads <= kBodyBytes / sizeof buffer; ++reads) {
    auto got = (*request)->Read(buffer, sizeof buffer);
    ASSERT_TRUE(got.ok()) << got.code();
    if (*got == 0) break;
    for (std::size_t i = 0; i < *got; ++i) {
      std::size_t offset = total + i;
      if (buffer[i] != static_cast<char>('a' + offset % (64 * 1024) % 26)) ++wrong_bytes;
    }
    total += *got;
    if (total % kMiB == 0) peak = std::max(peak, ResidentBytes());
  }
  EXPECT_EQ(total, kBodyBytes);
  EXPECT_EQ(wrong_bytes, 0u);
  // Generous: buffering the body whole would add 200 MiB.
  EXPECT_LT(peak - baseline, 32 * kMiB) << "resident memory grew while streaming";
}

}  // namespace
}  // namespace platform::net
