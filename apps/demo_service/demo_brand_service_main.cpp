// ostrin-demo-brand-service: the brand's web service on 127.0.0.1, for a machine without internet
// and for the integration tests. Prints "listening on http://127.0.0.1:<port>/" first, then serves
// until SIGINT or SIGTERM.
//
//   ostrin-demo-brand-service [--port N] [--brand-dir DIR] [--log FILE] [--offer-update VERSION]

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "apps/demo_service/demo_service.h"

namespace {

// This is both the time between two trims and the longest single wait for a stop signal; a signal
// ends the wait at once, so a larger value does not slow down stopping.
constexpr int kTrimSeconds = 60;

// The whole text must be a number from 0 to 65535. In 80x the parse stops at the x and fails,
// empty text fails because nothing was read, and a number too large for long comes back as the
// largest long and fails the range check. The port is written only on success.
bool ParsePort(const char* text, int& port) {
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < 0 || value > 65535) return false;
  port = static_cast<int>(value);
  return true;
}

// Options come in pairs of name and value, hence the step of two; a lone --port has no value and
// fails. A repeated option replaces the earlier one. On failure some options may already be set,
// so the caller must not use them.
bool ParseArguments(int argc, char** argv, demo_service::DemoServiceOptions& options) {
  for (int i = 1; i < argc; i += 2) {
    if (i + 1 >= argc) return false;
    const char* value = argv[i + 1];
    if (std::strcmp(argv[i], "--port") == 0) {
      if (!ParsePort(value, options.port)) return false;
    } else if (std::strcmp(argv[i], "--brand-dir") == 0) {
      options.brand_dir = value;
    } else if (std::strcmp(argv[i], "--log") == 0) {
      options.log_path = value;
    } else if (std::strcmp(argv[i], "--offer-update") == 0) {
      options.offered_version = value;
    } else {
      return false;
    }
  }
  return true;
}

const char* StartFailure(platform::ErrorCode code) {
  switch (code) {
    case platform::kErrorAccessDenied:
      return "the log file cannot be opened for appending";
    case platform::kErrorFileNotFound:
      return "a brand file is missing from the brand folder";
    case platform::kErrorAlreadyExists:
      return "the port is taken";
    default:
      return "the server cannot be set up";
  }
}

constexpr const char* kUsage =
    "usage: ostrin-demo-brand-service [--port N] [--brand-dir DIR] [--log FILE] "
    "[--offer-update VERSION]\n";

}  // namespace

int main(int argc, char** argv) {
  // Recognised only as the sole argument; next to others, --help is an unknown option and ends in
  // the usage text with exit code 2.
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::printf("%s", kUsage);
    std::printf(
        "Answers every address of the Trevant brand on 127.0.0.1: pages, search results, feeds,\n"
        "weather and horoscope, the update document and the log pings.\n"
        "  --port N                 the port (default 8631, which the brand's files name)\n"
        "  --brand-dir DIR          serve the brand files of DIR at /brand/ for updates\n"
        "  --log FILE               append each log ping to FILE\n"
        "  --offer-update VERSION   offer VERSION in the update document from the start\n"
        "  --help, --version        show this text or the version\n");
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("ostrin-demo-brand-service %s\n", OSTRIN_VERSION);
    return 0;
  }
  demo_service::DemoServiceOptions options;
  if (!ParseArguments(argc, argv, options)) {
    std::fprintf(stderr, "%s", kUsage);
    return 2;
  }

  // Blocked before the server's threads start so that only sigtimedwait below receives them.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  // New threads inherit this mask from the thread that creates them. Unblocked, either signal
  // would by default end the process before Stop runs.
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

  auto service = demo_service::DemoService::Create(options);
  if (!service.ok()) {
    std::fprintf(stderr, "ostrin-demo-brand-service: cannot start on port %d: %s\n", options.port,
                 StartFailure(service.code()));
    return 1;
  }
  std::printf("listening on %s\n", (*service)->BaseUrl().c_str());
  // Output to a file or pipe is buffered in full, so without the flush a parent process waiting
  // for the address would not see it.
  std::fflush(stdout);

  const timespec trim_interval{kTrimSeconds, 0};
  // The call gives the signal's number when one arrives and -1 when the minute is over, so each
  // quiet minute trims the record and a stop signal ends the loop.
  while (sigtimedwait(&stop_signals, nullptr, &trim_interval) < 0) {
    (*service)->TrimRequestRecord();
  }
  (*service)->Stop();
  return 0;
}
