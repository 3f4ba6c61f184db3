#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "testing/http_server/tls_identity.h"

namespace testing_support {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// One request as the server received it.
struct HttpRequest {
  std::string method;
  std::string target;  // the request line's target as sent: "/a?b", or "http://h/a?b" via a proxy
  std::string path;    // the target's path, without scheme, host and query: "/a"
  std::string query;   // after "?", without it; empty if none
  HttpHeaders headers;
  std::string body;

  // The first header of that name (any case), or "" when absent.
  std::string Header(std::string_view name) const;
  bool HasHeader(std::string_view name) const;
  // The value of `key` in the query ("a=1&b=2"), undecoded, or `fallback`.
  std::string QueryValue(std::string_view key, std::string_view fallback = "") const;
};

// Writes a streamed body piece by piece. Every call returns false once the client went away or
// the server is stopping; the stream function should then return.
class HttpStreamWriter {
 public:
  virtual ~HttpStreamWriter() = default;
  virtual bool Write(std::string_view bytes) = 0;
  // Waits `ms` milliseconds, or less if the server stops (then answers false).
  virtual bool Pause(int ms) = 0;
};

struct HttpResponse {
  int status = 200;
  HttpHeaders headers;  // Content-Length and Connection are added by the server
  std::string body;
  // When set, the body is produced by this function instead of `body`, without ever being held
  // whole. With `stream_length` >= 0 the server announces that many bytes (a stream that writes
  // fewer and returns makes a truncated response: the connection is closed); with -1 the body
  // ends when the connection closes.
  std::function<void(HttpStreamWriter&)> stream;
  long long stream_length = -1;

  static HttpResponse Text(int status, std::string body, std::string content_type = "text/plain");
};

using HttpHandler = std::function<HttpResponse(const HttpRequest&)>;

// The fixture HTTP/1.1 server: listens on 127.0.0.1 on a port the system picks, answers every
// connection on a thread of its own (so a hanging route does not hold up the others), keeps
// connections alive between requests, and logs each request. With UseTls it speaks HTTPS only.
//
// Routes: exact paths first, then the longest matching prefix, then the built-in routes, then
// the served folder; anything else is 404. Built in: /status/<code>, /redirect/<n> (n redirects,
// then 200), /redirect-loop, /slow?bytes=N&delay_ms=M (one byte every M ms), /drop (announces
// 1000 bytes, sends 100, closes), /huge?mb=N (N MiB generated as it is sent), /echo (the
// method, target, headers and body back as text), /hang (no answer until Stop).
//
// Threads: Route, RoutePrefix and ServeFolder before Start; everything else from any thread.
// Handlers run on connection threads, several at once. Stop (and the destructor) closes every
// connection, wakes waiting handlers and joins all threads.
class HttpServer {
 public:
  HttpServer();
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  void Route(std::string path, HttpHandler handler);
  void RoutePrefix(std::string prefix, HttpHandler handler);
  // Serves the files below `folder` at `url_prefix` ("/files/"), typed by their extension.
  void ServeFolder(std::string url_prefix, std::string folder);
  // Served files are sent with this Content-Type whatever their extension; "" restores the
  // extension's type.
  void SetContentTypeOverride(std::string content_type);

  // Serves HTTPS with that certificate and key instead of HTTP (before Start); false when they
  // do not make a pair.
  bool UseTls(const TlsIdentity& identity);

  // Binds 127.0.0.1:`port` (0: a free port the system picks) and starts serving; false if the
  // socket cannot be set up (for a fixed port, also when it is taken).
  bool Start(int port = 0);
  void Stop();

  int port() const { return port_; }
  // "http://127.0.0.1:<port>" (https with TLS) followed by `path_and_query`.
  std::string Url(std::string_view path_and_query = "/") const;

  // Every request received so far, in arrival order.
  std::vector<HttpRequest> Requests() const;
  void ClearRequests();

  // The Content-Type for a file name by its extension ("application/octet-stream" if unknown).
  static std::string ContentTypeFor(std::string_view file_name);

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
  int port_ = 0;
};

}  // namespace testing_support
