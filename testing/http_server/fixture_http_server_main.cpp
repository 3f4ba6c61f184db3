// fixture-http-server: the test HTTP server as a program, for manual use and for tests written in
// other languages. Prints the port it listens on (127.0.0.1) as one line, then serves until
// SIGINT or SIGTERM.
//
//   fixture-http-server [--folder DIR] [--prefix /files/] [--content-type TYPE]

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "testing/http_server/http_server.h"

int main(int argc, char** argv) {
  std::string folder;
  std::string prefix = "/";
  std::string content_type;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--folder") == 0) {
      folder = argv[i + 1];
    } else if (std::strcmp(argv[i], "--prefix") == 0) {
      prefix = argv[i + 1];
    } else if (std::strcmp(argv[i], "--content-type") == 0) {
      content_type = argv[i + 1];
    } else {
      std::fprintf(stderr, "unknown option %s\n", argv[i]);
      return 2;
    }
  }
  if (argc % 2 == 0) {
    std::fprintf(stderr, "usage: %s [--folder DIR] [--prefix P] [--content-type T]\n", argv[0]);
    return 2;
  }

  // Blocked before the server's threads start so that only sigwait below receives them.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

  testing_support::HttpServer server;
  if (!folder.empty()) server.ServeFolder(prefix, folder);
  server.SetContentTypeOverride(content_type);
  if (!server.Start()) {
    std::perror("fixture-http-server: cannot listen on 127.0.0.1");
    return 1;
  }
  std::printf("%d\n", server.port());
  std::fflush(stdout);
  int received = 0;
  sigwait(&stop_signals, &received);
  server.Stop();
  return 0;
}
