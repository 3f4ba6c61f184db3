/*
 * Gives a non-blocking client socket reads and writes that seem to block but end when the server
 * stops. ReadRequest gathers bytes into pending_ through ReadMore, parses a head and takes the
 * body off the front. Reads and writes try the socket first and, when it would block, go through
 * WaitFor, which also polls the wake descriptor. Once StartTls has set tls_, they use the TLS
 * calls instead, so it has to come before the first read.
 */
#include "testing/http_server/connection.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>

#include <cerrno>
#include <charconv>

#include "testing/http_server/http_message.h"

namespace testing_support::http_internal {

namespace {

constexpr std::size_t kMaxHeadBytes = 64 * 1024;
constexpr long long kMaxBodyBytes = 64LL << 20;

}  // namespace

Connection::~Connection() {
  if (tls_) {
    SSL_shutdown(tls_);
    SSL_free(tls_);
  }
}

bool Connection::StartTls(SSL_CTX* context) {
  tls_ = SSL_new(context);
  if (!tls_ || SSL_set_fd(tls_, fd_) != 1) return false;
  while (true) {
    const int result = SSL_accept(tls_);
    if (result == 1) return true;
    if (!WaitForTls(result)) return false;
  }
}

// A TLS read may need to send and a TLS write may need to receive, so the library's error code
// picks the event, not the direction of the call.
bool Connection::WaitForTls(int result) {
  switch (SSL_get_error(tls_, result)) {
    case SSL_ERROR_WANT_READ:
      return WaitFor(POLLIN);
    case SSL_ERROR_WANT_WRITE:
      return WaitFor(POLLOUT);
    default:
      ERR_clear_error();
      return false;
  }
}

bool Connection::WaitFor(short events) {
  pollfd fds[2] = {{fd_, events, 0}, {wake_fd_, POLLIN, 0}};
  while (true) {
    int ready = poll(fds, 2, -1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0 || (fds[1].revents & POLLIN) != 0) return false;
    // A hang-up or error counts as ready, so that the caller's next socket call meets it and
    // reports the failure.
    return (fds[0].revents & (events | POLLHUP | POLLERR)) != 0;
  }
}

bool Connection::ReadMore() {
  char buffer[16 * 1024];
  while (tls_) {
    // Tried before any poll, because decrypted bytes may already sit in the TLS library, where
    // poll cannot see them.
    const int got = SSL_read(tls_, buffer, sizeof buffer);
    if (got > 0) {
      pending_.append(buffer, static_cast<std::size_t>(got));
      return true;
    }
    if (!WaitForTls(got)) return false;
  }
  while (true) {
    ssize_t got = recv(fd_, buffer, sizeof buffer, 0);
    if (got > 0) {
      pending_.append(buffer, static_cast<std::size_t>(got));
      return true;
    }
    if (got == 0) return false;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
    if (!WaitFor(POLLIN)) return false;
  }
}

bool Connection::ReadRequest(HttpRequest& request) {
  std::size_t head_end;
  while ((head_end = pending_.find("\r\n\r\n")) == std::string::npos) {
    // The size is checked before reading, so pending_ can pass the limit by one buffer: at 65536
    // bytes another 16384 may still arrive.
    if (pending_.size() > kMaxHeadBytes || !ReadMore()) return false;
  }
  auto parsed = ParseRequestHead(std::string_view(pending_).substr(0, head_end));
  if (!parsed) return false;
  // For "GET / HTTP/1.1" head_end is 14, so 18 bytes go. Bytes beyond the body belong to the next
  // request and stay in pending_.
  pending_.erase(0, head_end + 4);
  std::string length_text = parsed->Header("Content-Length");
  long long length = 0;
  if (!length_text.empty()) {
    auto [end, error] =
        std::from_chars(length_text.data(), length_text.data() + length_text.size(), length);
    if (error != std::errc() || length < 0 || length > kMaxBodyBytes) return false;
  }
  while (pending_.size() < static_cast<std::size_t>(length)) {
    if (!ReadMore()) return false;
  }
  parsed->body = pending_.substr(0, static_cast<std::size_t>(length));
  pending_.erase(0, static_cast<std::size_t>(length));
  request = std::move(*parsed);
  return true;
}

bool Connection::Write(std::string_view bytes) {
  while (tls_ && !bytes.empty()) {
    if (stop_.raised()) return false;
    const int sent = SSL_write(tls_, bytes.data(), static_cast<int>(bytes.size()));
    if (sent > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(sent));
    } else if (!WaitForTls(sent)) {
      return false;
    }
  }
  while (!bytes.empty()) {
    // While the client keeps up, WaitFor is not reached, so a long body notices the stop only
    // here.
    if (stop_.raised()) return false;
    ssize_t sent = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(sent));
      continue;
    }
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
    if (!WaitFor(POLLOUT)) return false;
  }
  return true;
}

}  // namespace testing_support::http_internal
