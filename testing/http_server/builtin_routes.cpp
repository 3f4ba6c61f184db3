/*
 * Answers the test server's fixed paths, which produce chosen status codes, redirects, slow, short
 * or very large bodies, an echo of the request and a reply that is held back. BuiltinResponse
 * picks the route by path and gives nullopt for a path it does not know. Small replies are built
 * at once; for the others a route sets stream_length and a callback that writes the body later.
 * Numbers in the path or query go through NumberIn, which bounds how much a request can ask for.
 */
#include "testing/http_server/builtin_routes.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

namespace testing_support::http_internal {

namespace {

// A number from text, clamped to [low, high]; `fallback` when the text is not a number.
long long NumberIn(std::string_view text, long long fallback, long long low, long long high) {
  long long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number: "12x", an empty text and a value too large for long long
  // all give `fallback`, which is not clamped.
  if (error != std::errc() || end != text.data() + text.size()) return fallback;
  return std::clamp(value, low, high);
}

HttpResponse Redirect(std::string location) {
  HttpResponse response = HttpResponse::Text(302, "redirecting\n");
  response.headers.emplace_back("Location", std::move(location));
  return response;
}

HttpResponse StatusRoute(std::string_view code_text) {
  // The fallback 0 lies outside 100 to 599, so text that is not a number gets the same 400 as a
  // code out of range.
  long long code = NumberIn(code_text, 0, 0, 999);
  if (code < 100 || code > 599) return HttpResponse::Text(400, "bad status code\n");
  // HTTP gives 1xx, 204 and 304 responses no body.
  bool bodyless = code == 204 || code == 304 || code < 200;
  return HttpResponse::Text(static_cast<int>(code),
                            bodyless ? "" : "status " + std::to_string(code) + "\n");
}

HttpResponse RedirectChain(std::string_view count_text) {
  // "-5" is clamped to -1 and bad text falls back to -1, so one test catches both.
  long long remaining = NumberIn(count_text, -1, -1, 1000);
  if (remaining < 0) return HttpResponse::Text(400, "bad redirect count\n");
  if (remaining == 0) return HttpResponse::Text(200, "redirected\n");
  // /redirect/2 leads to /redirect/1, then /redirect/0, which answers 200.
  return Redirect("/redirect/" + std::to_string(remaining - 1));
}

HttpResponse Slow(const HttpRequest& request) {
  long long bytes = NumberIn(request.QueryValue("bytes", "10"), 10, 0, 1 << 20);
  int delay_ms = static_cast<int>(NumberIn(request.QueryValue("delay_ms", "100"), 100, 0, 10000));
  HttpResponse response = HttpResponse::Text(200, "");
  response.stream_length = bytes;
  // Captures by value because the callback runs after this function has returned. The defaults
  // make ten one-byte writes, each followed by a pause of 100 ms, and a failed write or pause ends
  // the stream.
  response.stream = [bytes, delay_ms](HttpStreamWriter& writer) {
    for (long long sent = 0; sent < bytes; ++sent) {
      if (!writer.Write("x") || !writer.Pause(delay_ms)) return;
    }
  };
  return response;
}

HttpResponse Drop() {
  HttpResponse response = HttpResponse::Text(200, "");
  response.stream_length = 1000;
  // Writes 100 of the 1000 bytes announced, so the body ends 900 bytes short.
  response.stream = [](HttpStreamWriter& writer) { writer.Write(std::string(100, 'd')); };
  return response;
}

HttpResponse Huge(const HttpRequest& request) {
  constexpr long long kMiB = 1 << 20;
  long long mebibytes = NumberIn(request.QueryValue("mb", "1"), 1, 0, 16384);
  HttpResponse response = HttpResponse::Text(200, "", "application/octet-stream");
  response.stream_length = mebibytes * kMiB;
  response.stream = [total = mebibytes * kMiB](HttpStreamWriter& writer) {
    // One 64 KiB block is sent again and again, so memory use does not grow with `mb`. A MiB is
    // exactly 16 blocks, so no partial block is needed at the end. The alphabet restarts with each
    // block, as 65536 is not a multiple of 26.
    std::string block(64 * 1024, '\0');
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>('a' + i % 26);
    for (long long sent = 0; sent < total; sent += static_cast<long long>(block.size())) {
      if (!writer.Write(block)) return;
    }
  };
  return response;
}

HttpResponse Echo(const HttpRequest& request) {
  std::string text = "method: " + request.method + "\ntarget: " + request.target + "\n";
  for (const auto& [name, value] : request.headers) text += name + ": " + value + "\n";
  text += "\n" + request.body;
  return HttpResponse::Text(200, std::move(text));
}

}  // namespace

std::optional<HttpResponse> BuiltinResponse(const HttpRequest& request, StopSignal& stop) {
  std::string_view path = request.path;
  // 8 and 10 are the lengths of the prefixes. "/redirect-loop" does not begin with "/redirect/",
  // so it reaches its own test below.
  if (path.starts_with("/status/")) return StatusRoute(path.substr(8));
  if (path.starts_with("/redirect/")) return RedirectChain(path.substr(10));
  if (path == "/redirect-loop") return Redirect("/redirect-loop");
  if (path == "/slow") return Slow(request);
  if (path == "/drop") return Drop();
  if (path == "/huge") return Huge(request);
  if (path == "/echo") return Echo(request);
  if (path == "/hang") {
    // Holds the calling thread until the stop signal comes, and only then answers.
    stop.Wait();
    return HttpResponse::Text(503, "stopping\n");
  }
  return std::nullopt;
}

}  // namespace testing_support::http_internal
