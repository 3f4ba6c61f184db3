/*
 * Finds out whether a loopback address refuses connections, and builds the file address of the
 * page to show in that case. IsLocalServiceDown takes the port out of the address text, then makes
 * one non-blocking connection to it; a parse, socket or wait that fails gives false.
 * ServiceDownPageAddress does not run that check itself, and the two share no state.
 */
#include "band/service_down.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "config/data_folders.h"
#include "platform/base/text.h"
#include "platform/fs/file_system.h"

namespace {

constexpr int kConnectWaitMs = 200;
constexpr const char* kServiceDownPage = "servicedown.htm";

// The port of an "http://127.0.0.1:N/..." or "http://localhost:N/..." address; 0 for others.
int LoopbackPort(std::string_view address) {
  constexpr std::string_view kScheme = "http://";
  if (address.size() < kScheme.size() ||
      !platform::EqualsIgnoreCase(address.substr(0, kScheme.size()), kScheme))
    return 0;
  address.remove_prefix(kScheme.size());
  const auto end = address.find_first_of("/?#");
  const std::string_view authority = address.substr(0, end);
  const auto colon = authority.rfind(':');
  if (colon == std::string_view::npos) return 0;
  const std::string_view host = authority.substr(0, colon);
  if (host != "127.0.0.1" && !platform::EqualsIgnoreCase(host, "localhost")) return 0;
  const std::string_view digits = authority.substr(colon + 1);
  // Five digits give at most 99999, which cannot overflow int; the final range test rejects 65536
  // and above.
  if (digits.empty() || digits.size() > 5) return 0;
  int port = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    port = port * 10 + (c - '0');
  }
  return port > 0 && port <= 65535 ? port : 0;
}

std::string PercentEncoded(std::string_view text) {
  std::string out;
  // Unsigned bytes keep 0xE4 at 228, so it prints as %E4; a negative char would widen to eight hex
  // digits.
  for (unsigned char c : text) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      out.push_back(static_cast<char>(c));
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      out += escaped;
    }
  }
  return out;
}

}  // namespace

bool IsLocalServiceDown(std::string_view address) {
  const int port = LoopbackPort(address);
  if (port == 0) return false;
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_in peer{};
  peer.sin_family = AF_INET;
  peer.sin_port = htons(static_cast<std::uint16_t>(port));
  peer.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int error = 0;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) != 0) {
    error = errno;
    if (error == EINPROGRESS) {
      pollfd wait{fd, POLLOUT, 0};
      // EINPROGRESS is no result yet: the outcome is read from SO_ERROR once poll reports the
      // socket, and a wait that runs out leaves 0, which is not down.
      error = 0;
      if (::poll(&wait, 1, kConnectWaitMs) == 1) {
        socklen_t size = sizeof error;
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = 0;
      }
    }
  }
  ::close(fd);
  return error == ECONNREFUSED;
}

std::string ServiceDownPageAddress(std::string_view address) {
  auto folder = UserDataFolder();
  if (!folder) return "";
  const std::string page = *folder + kServiceDownPage;
  if (!platform::fs::IsFile(page)) return "";
  return "file://" + page + "?url=" + PercentEncoded(address);
}
