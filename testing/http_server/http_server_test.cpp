/*
 * Drives HttpServer over real loopback sockets and compares the raw response text. A test
 * registers its routes, starts the server, then sends hand-written request bytes through
 * RawClient; the HTTPS test goes through curl instead. Get opens a new connection for one request
 * and reads until the server closes it, while tests about open connections use RawClient directly.
 * What the server made of a request is checked through the text its handler echoes or through the
 * request log.
 */
#include "testing/http_server/http_server.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "testing/sandbox.h"

namespace testing_support {
namespace {

// A raw client, so the server is tested without the net service that is itself tested on it.
class RawClient {
 public:
  explicit RawClient(int port) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    // With this limit a silent server makes recv return -1 after ten seconds, which ends the read
    // loops below, so the test fails on its expectations instead of hanging.
    timeval ten_seconds{10, 0};
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &ten_seconds, sizeof ten_seconds);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    // The outcome is kept for connected() because gtest's fatal assertions cannot be used in a
    // constructor.
    connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~RawClient() { close(fd_); }

  bool connected() const { return connected_; }
  void Send(std::string_view text) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error that fails the assertion;
    // otherwise SIGPIPE would end the whole test binary. A failure leaves only Send, not the
    // calling test.
    ASSERT_EQ(send(fd_, text.data(), text.size(), MSG_NOSIGNAL), static_cast<ssize_t>(text.size()));
  }
  // Everything until the server closes (or 10 s pass without data).
  std::string ReadAll() {
    std::string text;
    char buffer[4096];
    ssize_t got;
    while ((got = recv(fd_, buffer, sizeof buffer, 0)) > 0) text.append(buffer, got);
    return text;
  }
  // Exactly one response with a Content-Length body, leaving the connection open.
  std::string ReadResponse() {
    // Both loops take one byte at a time, so that no byte of a following response is taken from
    // the socket and lost.
    std::string text;
    char c;
    while (text.find("\r\n\r\n") == std::string::npos && recv(fd_, &c, 1, 0) == 1) text += c;
    std::size_t at = text.find("Content-Length: ");
    if (at == std::string::npos) return text;
    // 16 is the length of "Content-Length: ", and stoul stops at the carriage return after the
    // digits.
    std::size_t length = std::stoul(text.substr(at + 16));
    // The text ends right after the blank line here, so whatever is appended from now on counts as
    // body.
    std::size_t body_start = text.size();
    while (text.size() - body_start < length && recv(fd_, &c, 1, 0) == 1) text += c;
    return text;
  }

 private:
  int fd_;
  bool connected_ = false;
};

// "Connection: close" asks the server to end the connection after its answer, which lets ReadAll
// return at once rather than at its time-out. The connection check is an EXPECT because a fatal
// assertion needs a function returning void.
std::string Get(HttpServer& server, std::string_view target) {
  RawClient client(server.port());
  EXPECT_TRUE(client.connected());
  client.Send("GET " + std::string(target) + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
  return client.ReadAll();
}

// A response without the blank line that ends the headers gives "", the same as one with an empty
// body.
std::string BodyOf(const std::string& response) {
  std::size_t end = response.find("\r\n\r\n");
  return end == std::string::npos ? "" : response.substr(end + 4);
}

TEST(HttpServer, HandlersSeeTheWholeRequestAndTheLogKeepsIt) {
  HttpServer server;
  server.Route("/form", [](const HttpRequest& request) {
    return HttpResponse::Text(201, request.method + "|" + request.path + "|" + request.query + "|" +
                                       request.Header("x-token") + "|" + request.body);
  });
  ASSERT_TRUE(server.Start());
  RawClient client(server.port());
  // The header is sent as "X-Token" with spaces around its value, but the handler asks for
  // "x-token" and must get "abc": names match in either case and values are trimmed.
  // Content-Length is the size of "hello".
  client.Send(
      "POST /form?a=1&b=two HTTP/1.1\r\nHost: x\r\nX-Token:  abc \r\nContent-Length: 5\r\n"
      "Connection: close\r\n\r\nhello");
  std::string response = client.ReadAll();
  EXPECT_TRUE(response.starts_with("HTTP/1.1 201 Created\r\n")) << response;
  EXPECT_EQ(BodyOf(response), "POST|/form|a=1&b=two|abc|hello");

  auto log = server.Requests();
  ASSERT_EQ(log.size(), 1u);
  // The logged target keeps the query string, while the handler saw it split into path and query.
  EXPECT_EQ(log[0].target, "/form?a=1&b=two");
  EXPECT_EQ(log[0].QueryValue("b"), "two");
  EXPECT_EQ(log[0].QueryValue("missing", "fallback"), "fallback");
  server.ClearRequests();
  EXPECT_TRUE(server.Requests().empty());
}

TEST(HttpServer, ExactRoutesWinOverPrefixesAndLongerPrefixesOverShorter) {
  HttpServer server;
  server.Route("/api/exact", [](const HttpRequest&) { return HttpResponse::Text(200, "exact"); });
  server.RoutePrefix("/api/", [](const HttpRequest&) { return HttpResponse::Text(200, "api"); });
  server.RoutePrefix("/api/deep/",
                     [](const HttpRequest&) { return HttpResponse::Text(200, "deep"); });
  server.RoutePrefix("/status/",
                     [](const HttpRequest&) { return HttpResponse::Text(200, "mine"); });
  ASSERT_TRUE(server.Start());
  // "/api/exact/more" shows that an exact route does not cover what lies below it, so the "/api/"
  // prefix answers. "/api/deep/x?q=1" fits two prefixes and the longer one wins, with the query
  // playing no part in the match.
  struct Case {
    const char* target;
    const char* body;
  } cases[] = {{"/api/exact", "exact"},
               {"/api/exact/more", "api"},
               {"/api/deep/x?q=1", "deep"},
               {"/status/500", "mine"},  // a registered route overrides a built-in one
               {"/nothing-here", "not found\n"}};
  for (const Case& c : cases) EXPECT_EQ(BodyOf(Get(server, c.target)), c.body) << c.target;
}

TEST(HttpServer, BuiltinRoutes) {
  HttpServer server;
  ASSERT_TRUE(server.Start());
  // The expected status lines stop after the code and a space, which leaves the reason phrase
  // open. must_contain is searched in the whole response, so it can name a header or a piece of
  // the body.
  struct Case {
    const char* target;
    const char* status_line;
    const char* must_contain;
  } cases[] = {
      {"/status/418", "HTTP/1.1 418 ", "status 418"},
      {"/status/abc", "HTTP/1.1 400 ", "bad status"},
      {"/redirect/3", "HTTP/1.1 302 ", "Location: /redirect/2\r\n"},
      {"/redirect/0", "HTTP/1.1 200 ", "redirected"},
      {"/redirect-loop", "HTTP/1.1 302 ", "Location: /redirect-loop\r\n"},
      {"/slow?bytes=3&delay_ms=1", "HTTP/1.1 200 ", "Content-Length: 3\r\n"},
      {"/huge?mb=1", "HTTP/1.1 200 ", "Content-Length: 1048576\r\n"},
      {"/echo?k=v", "HTTP/1.1 200 ", "target: /echo?k=v\nHost: x\n"},
  };
  for (const Case& c : cases) {
    std::string response = Get(server, c.target);
    EXPECT_TRUE(response.starts_with(c.status_line)) << c.target << "\n" << response;
    EXPECT_NE(response.find(c.must_contain), std::string::npos) << c.target << "\n" << response;
  }
  EXPECT_EQ(BodyOf(Get(server, "/slow?bytes=3&delay_ms=1")), "xxx");
  // 1u << 20 is 1048576, the length announced for the same target in the table above.
  EXPECT_EQ(BodyOf(Get(server, "/huge?mb=1")).size(), 1u << 20);
}

TEST(HttpServer, DropSendsLessThanItAnnouncesThenCloses) {
  HttpServer server;
  ASSERT_TRUE(server.Start());
  // ReadAll goes by the close and not by the announced length, so the 100 bytes that arrive out of
  // 1000 come back as they are.
  std::string response = Get(server, "/drop");
  EXPECT_NE(response.find("Content-Length: 1000\r\n"), std::string::npos);
  EXPECT_EQ(BodyOf(response).size(), 100u);
}

TEST(HttpServer, KeepsTheConnectionForFurtherRequests) {
  HttpServer server;
  ASSERT_TRUE(server.Start());
  RawClient client(server.port());
  // HTTP/1.1 keeps a connection open unless told otherwise, so no Connection header is sent. The
  // answers need ReadResponse, since ReadAll would wait for a close that is not due.
  client.Send("GET /status/201 HTTP/1.1\r\nHost: x\r\n\r\n");
  EXPECT_TRUE(client.ReadResponse().starts_with("HTTP/1.1 201 "));
  client.Send("GET /status/202 HTTP/1.1\r\nHost: x\r\n\r\n");
  EXPECT_TRUE(client.ReadResponse().starts_with("HTTP/1.1 202 "));
  EXPECT_EQ(server.Requests().size(), 2u);
}

TEST(HttpServer, AbsoluteTargetsAsSentToAProxyRouteByTheirPath) {
  HttpServer server;
  // Answering with the query alone shows that it is split off an absolute target too.
  server.Route("/page", [](const HttpRequest& r) { return HttpResponse::Text(200, r.query); });
  ASSERT_TRUE(server.Start());
  EXPECT_EQ(BodyOf(Get(server, "http://example.test:8080/page?via=proxy")), "via=proxy");
  EXPECT_EQ(server.Requests().at(0).target, "http://example.test:8080/page?via=proxy");
  EXPECT_EQ(server.Requests().at(0).path, "/page");
}

TEST(HttpServer, ServesAFolderTypedByExtensionOrOverride) {
  // Declared before the server, the sandbox is destroyed after it, so the served folder outlives
  // the server.
  Sandbox sandbox;
  WriteFile(sandbox.Path("site/feed.rss"), "<rss/>");
  WriteFile(sandbox.Path("site/sub/page.html"), "<p>hi</p>");
  // This file lies beside the served folder, exactly where "/files/../secret.txt" would lead if
  // the dots were followed.
  WriteFile(sandbox.Path("secret.txt"), "outside");
  HttpServer server;
  server.ServeFolder("/files", sandbox.Path("site"));
  ASSERT_TRUE(server.Start());

  std::string feed = Get(server, "/files/feed.rss");
  EXPECT_NE(feed.find("Content-Type: application/rss+xml\r\n"), std::string::npos) << feed;
  EXPECT_EQ(BodyOf(feed), "<rss/>");
  EXPECT_NE(Get(server, "/files/sub/page.html").find("Content-Type: text/html\r\n"),
            std::string::npos);
  EXPECT_TRUE(Get(server, "/files/missing.xml").starts_with("HTTP/1.1 404 "));
  // The raw client sends the dots untouched, whereas many HTTP clients resolve them before sending
  // and would never put this case to the server.
  EXPECT_TRUE(Get(server, "/files/../secret.txt").starts_with("HTTP/1.1 404 "));

  // The override is set while the server runs and must win over the type that the same file got
  // from its extension above.
  server.SetContentTypeOverride("text/plain");
  EXPECT_NE(Get(server, "/files/feed.rss").find("Content-Type: text/plain\r\n"), std::string::npos);
}

TEST(HttpServer, StopEndsHangingAndSlowRequestsPromptly) {
  auto server = std::make_unique<HttpServer>();
  ASSERT_TRUE(server->Start());
  RawClient hanging(server->port());
  hanging.Send("GET /hang HTTP/1.1\r\nHost: x\r\n\r\n");
  // The second request has to be taken up while the first is still hanging, so this also needs the
  // server to handle connections side by side.
  RawClient slow(server->port());
  slow.Send("GET /slow?bytes=1000&delay_ms=10000 HTTP/1.1\r\nHost: x\r\n\r\n");
  // Both requests must have reached their handlers before the stop.
  for (int i = 0; i < 500 && server->Requests().size() < 2; ++i) {
    // 500 rounds of 10 ms give the requests about five seconds to show up in the log.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(server->Requests().size(), 2u);

  auto stopped = std::async(std::launch::async, [&] { server->Stop(); });
  ASSERT_EQ(stopped.wait_for(std::chrono::seconds(20)), std::future_status::ready)
      << "Stop did not return";
  EXPECT_EQ(hanging.ReadAll(), "");  // closed without an answer
}

// "a.XML" shows that the case of an extension does not matter, and "dir.d/noext" that a dot in a
// folder name does not start one. Missing and unknown extensions fall back to the general binary
// type.
TEST(HttpServer, ContentTypes) {
  struct Case {
    const char* name;
    const char* type;
  } cases[] = {{"a.XML", "text/xml"},
               {"b.atom", "application/atom+xml"},
               {"c.rdf", "application/rdf+xml"},
               {"d.xslt", "text/xsl"},
               {"dir.d/noext", "application/octet-stream"},
               {"e.weird", "application/octet-stream"}};
  for (const Case& c : cases) EXPECT_EQ(HttpServer::ContentTypeFor(c.name), c.type) << c.name;
}

// An HTTPS request with curl, trusting `trusted` (PEM); the body, or the curl error's text.
std::string FetchOverTls(const std::string& url, const std::string& trusted) {
  CURL* curl = curl_easy_init();
  std::string body;
  // CURL_BLOB_COPY makes curl take its own copy of the bytes. The cast is needed only because the
  // field is not const.
  curl_blob blob{const_cast<char*>(trusted.data()), trusted.size(), CURL_BLOB_COPY};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_CAINFO_BLOB, &blob);
  // "*" turns off proxies for every host, whatever the environment says, so the request goes
  // straight to the loopback server.
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 20L);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  // The plus sign turns the lambda into a plain function pointer, which a variadic call needs. Its
  // last argument is the string given as CURLOPT_WRITEDATA, and returning fewer bytes than were
  // offered would make curl abort the transfer.
  curl_easy_setopt(
      curl, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* out) {
        static_cast<std::string*>(out)->append(data, size * count);
        return size * count;
      });
  const CURLcode result = curl_easy_perform(curl);
  curl_easy_cleanup(curl);
  // On an error the part of the body already received is dropped for the message, so a broken
  // transfer cannot pass for a complete one.
  return result == CURLE_OK ? body : std::string("curl: ") + curl_easy_strerror(result);
}

TEST(HttpServer, ServesHttpsWithASelfSignedCertificate) {
  const TlsIdentity identity = SelfSignedIdentity("127.0.0.1");
  HttpServer server;
  ASSERT_TRUE(server.UseTls(identity));
  server.Route("/hello", [](const HttpRequest&) { return HttpResponse::Text(200, "secure"); });
  ASSERT_TRUE(server.Start());
  // rfind with position 0 looks only at the start, so a result of 0 means that the URL begins with
  // this text.
  EXPECT_EQ(server.Url("/hello").rfind("https://127.0.0.1:", 0), 0u);
  // Trusted as its own authority it verifies, name and dates included; a big body arrives whole.
  EXPECT_EQ(FetchOverTls(server.Url("/hello"), identity.certificate_pem), "secure");
  EXPECT_EQ(FetchOverTls(server.Url("/huge?mb=2"), identity.certificate_pem).size(), 2u << 20);
  // Another certificate, an expired one, one for another name: refused by the client.
  EXPECT_NE(FetchOverTls(server.Url("/hello"), SelfSignedIdentity("127.0.0.1").certificate_pem),
            "secure");
  for (const TlsIdentity& wrong :
       {SelfSignedIdentity("127.0.0.1", -30, -1), SelfSignedIdentity("other.example")}) {
    HttpServer other;
    ASSERT_TRUE(other.UseTls(wrong));
    ASSERT_TRUE(other.Start());
    // A text starting with "GET" would be the echoed request, meaning that the client had accepted
    // the certificate.
    EXPECT_NE(FetchOverTls(other.Url("/echo"), wrong.certificate_pem).rfind("GET", 0), 0u);
  }
  // A key that is not the certificate's is refused.
  EXPECT_FALSE(server.UseTls({identity.certificate_pem, SelfSignedIdentity("x").key_pem}));
}

}  // namespace
}  // namespace testing_support
