/*
 * Translates between HTTP/1.x text and the request and response structs, without touching a
 * socket. ParseRequestHead splits a complete head into method, target, path, query and headers,
 * which the HttpRequest lookups then search on demand. FormatResponseHead does the reverse for the
 * status line and headers, leaving the body to its caller. Header names and file extensions share
 * SameText, so both ignore case, while query keys are compared exactly.
 */
#include "testing/http_server/http_message.h"

#include <strings.h>

#include <algorithm>
#include <cctype>

namespace testing_support {

namespace {

// The views need not end in a null byte, so the sizes are compared first and then bound
// strncasecmp.
bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

// A proxy is sent the absolute form "http://host:port/path"; routes only care about the path.
std::string_view PathAndQueryOf(std::string_view target) {
  std::size_t scheme_end = target.find("://");
  if (target.empty() || target.front() == '/' || scheme_end == std::string_view::npos) {
    return target;
  }
  std::size_t path_start = target.find('/', scheme_end + 3);
  return path_start == std::string_view::npos ? std::string_view("/") : target.substr(path_start);
}

}  // namespace

std::string HttpRequest::Header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (SameText(key, name)) return value;
  }
  // An absent header and one with an empty value look the same here; HasHeader tells them apart.
  return "";
}

bool HttpRequest::HasHeader(std::string_view name) const {
  return std::any_of(headers.begin(), headers.end(),
                     [&](const auto& header) { return SameText(header.first, name); });
}

std::string HttpRequest::QueryValue(std::string_view key, std::string_view fallback) const {
  std::string_view rest = query;
  while (!rest.empty()) {
    std::size_t end = rest.find('&');
    std::string_view pair = rest.substr(0, end);
    std::size_t equals = pair.find('=');
    // With no "=" in the pair, substr takes all of it as the key, so "flag" alone yields "" and
    // not the fallback. For a repeated key, as in "a=1&a=2", the first value, "1", is returned.
    if (pair.substr(0, equals) == key) {
      return equals == std::string_view::npos ? "" : std::string(pair.substr(equals + 1));
    }
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return std::string(fallback);
}

HttpResponse HttpResponse::Text(int status, std::string body, std::string content_type) {
  HttpResponse response;
  response.status = status;
  response.body = std::move(body);
  response.headers.emplace_back("Content-Type", std::move(content_type));
  return response;
}

namespace http_internal {

std::optional<HttpRequest> ParseRequestHead(std::string_view head) {
  std::size_t line_end = head.find("\r\n");
  std::string_view line = head.substr(0, line_end);
  std::size_t first_space = line.find(' ');
  std::size_t last_space = line.rfind(' ');
  // Equal positions mean a single space, so one of the three parts is missing. In "GET /a
  // HTTP/1.1" the spaces are at 3 and 6, and the target is the 2 characters from 4. Splitting at
  // the last space keeps any spaces inside the target.
  if (first_space == std::string_view::npos || first_space == last_space) return std::nullopt;
  if (line.substr(last_space + 1).substr(0, 7) != "HTTP/1.") return std::nullopt;
  HttpRequest request;
  request.method = std::string(line.substr(0, first_space));
  request.target = std::string(line.substr(first_space + 1, last_space - first_space - 1));
  std::string_view path_and_query = PathAndQueryOf(request.target);
  std::size_t question = path_and_query.find('?');
  request.path = std::string(path_and_query.substr(0, question));
  if (question != std::string_view::npos) {
    request.query = std::string(path_and_query.substr(question + 1));
  }
  std::string_view rest =
      line_end == std::string_view::npos ? std::string_view() : head.substr(line_end + 2);
  while (!rest.empty()) {
    std::size_t end = rest.find("\r\n");
    std::string_view header = rest.substr(0, end);
    std::size_t colon = header.find(':');
    // One line without a colon rejects the whole head. Accepted headers keep their order and
    // duplicates.
    if (colon == std::string_view::npos) return std::nullopt;
    request.headers.emplace_back(std::string(Trim(header.substr(0, colon))),
                                 std::string(Trim(header.substr(colon + 1))));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 2);
  }
  return request;
}

// With a negative body_length no Content-Length is written, and only closing the connection marks
// the end of the body, so the caller must then pass keep_alive as false. A length of 0 is still
// announced, which tells the client not to wait for a body.
std::string FormatResponseHead(const HttpResponse& response, long long body_length,
                               bool keep_alive) {
  std::string head = "HTTP/1.1 " + std::to_string(response.status) + " ";
  head += ReasonPhrase(response.status);
  head += "\r\n";
  for (const auto& [name, value] : response.headers) head += name + ": " + value + "\r\n";
  if (body_length >= 0) head += "Content-Length: " + std::to_string(body_length) + "\r\n";
  head += keep_alive ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
  head += "\r\n";
  return head;
}

std::string_view ReasonPhrase(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 201:
      return "Created";
    case 204:
      return "No Content";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 303:
      return "See Other";
    case 304:
      return "Not Modified";
    case 307:
      return "Temporary Redirect";
    case 400:
      return "Bad Request";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 410:
      return "Gone";
    case 431:
      return "Request Header Fields Too Large";
    case 500:
      return "Internal Server Error";
    case 502:
      return "Bad Gateway";
    case 503:
      return "Service Unavailable";
    // Codes not listed still get a phrase, so handlers may use any status.
    default:
      return "Status";
  }
}

}  // namespace http_internal

std::string HttpServer::ContentTypeFor(std::string_view file_name) {
  static constexpr std::pair<std::string_view, std::string_view> kTypes[] = {
      {".html", "text/html"},
      {".htm", "text/html"},
      {".xml", "text/xml"},
      {".rss", "application/rss+xml"},
      {".rdf", "application/rdf+xml"},
      {".atom", "application/atom+xml"},
      {".xsl", "text/xsl"},
      {".xslt", "text/xsl"},
      {".txt", "text/plain"},
      {".css", "text/css"},
      {".js", "application/javascript"},
      {".json", "application/json"},
      {".png", "image/png"},
      {".gif", "image/gif"},
      {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},
      {".bmp", "image/bmp"},
      {".ico", "image/x-icon"},
      {".wav", "audio/wav"},
  };
  std::size_t dot = file_name.rfind('.');
  std::size_t slash = file_name.rfind('/');
  // The dot must come after the last slash: "v1.2/readme" has no extension. Only the last dot
  // counts, so "a.tar.gz" is looked up as ".gz", which is not in the table and gets the default
  // type.
  if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) {
    std::string_view extension = file_name.substr(dot);
    for (const auto& [known, type] : kTypes) {
      if (SameText(extension, known)) return std::string(type);
    }
  }
  return "application/octet-stream";
}

}  // namespace testing_support
