/*
 * Checks the down test against real sockets and the page address against a real file. One list
 * pairs addresses with the expected answer, using a port that was just closed for the refused ones
 * and a running server for the one that answers.
 */
#include "band/service_down.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "config/data_folders.h"
#include "testing/http_server/http_server.h"
#include "testing/sandbox.h"

namespace {

// A loopback port that nothing listens on: bound, read back and closed again.
int FreePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // sin_port stays 0, so bind lets the system choose a free port and getsockname reads back which
  // one.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                     ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0;
  ::close(fd);
  return bound ? ntohs(address.sin_port) : 0;
}

TEST(ServiceDown, OnlyALoopbackPortThatRefusesCounts) {
  testing_support::HttpServer server;
  ASSERT_TRUE(server.Start());
  const int free_port = FreePort();
  ASSERT_NE(free_port, 0);
  const std::string down = std::to_string(free_port);
  const std::pair<std::string, bool> cases[] = {
      {"http://127.0.0.1:" + down + "/search?q=x", true},
      {"HTTP://localhost:" + down, true},
      {"http://127.0.0.1:" + down + "?q=x", true},
      {server.Url("/search?q=x"), false},  // it answers
      {"https://127.0.0.1:" + down + "/", false},
      {"http://127.0.0.1/", false},  // no port named
      {"http://127.0.0.1:99999/", false},
      {"http://example.invalid:" + down + "/", false},  // not this machine
      {"http://127.0.0.1.example:" + down + "/", false},
      {"file:///tmp/page.htm", false},
      {"", false},
  };
  for (const auto& [address, expected] : cases) {
    EXPECT_EQ(IsLocalServiceDown(address), expected) << address;
  }
}

TEST(ServiceDown, ThePageOfTheUserDataFolderCarriesTheAddress) {
  testing_support::Sandbox sandbox;
  EXPECT_EQ(ServiceDownPageAddress("http://127.0.0.1:8631/"), "") << "the brand has no page";
  // Without a user data folder the "?" gives a wrong path, so the comparison below fails instead
  // of reading an empty optional.
  const std::string page = UserDataFolder().value_or("?") + "servicedown.htm";
  testing_support::WriteFile(page, "<html></html>");
  // The "&" inside the address becomes %26, so it cannot end the "url" value early; the space
  // becomes %20 and the quote %22.
  EXPECT_EQ(
      ServiceDownPageAddress("http://127.0.0.1:8631/search?q=a b&x=\"<"),
      "file://" + page + "?url=http%3A%2F%2F127.0.0.1%3A8631%2Fsearch%3Fq%3Da%20b%26x%3D%22%3C");
}

}  // namespace
