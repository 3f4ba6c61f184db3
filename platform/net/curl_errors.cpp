/*
 * Translates libcurl's result codes into the program's error codes, and runs libcurl's global
 * set-up once per process.
 */
#include "platform/net/curl_errors.h"

#include <mutex>

#include "platform/net/net_error.h"

namespace platform::net {

ErrorCode ErrorFromCurl(CURLcode code) {
  switch (code) {
    case CURLE_OK:
      return kSuccess;
    case CURLE_OPERATION_TIMEDOUT:
      return kErrorInternetTimeout;
    case CURLE_URL_MALFORMAT:
      return kErrorInternetInvalidUrl;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return kErrorInternetNameNotResolved;
    case CURLE_COULDNT_CONNECT:
      return kErrorInternetCannotConnect;
    // A redirect to a scheme we do not speak, or an answer that is not HTTP at all.
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_WEIRD_SERVER_REPLY:
      return kErrorInternetProtocolNotFound;
    case CURLE_TOO_MANY_REDIRECTS:
      return kErrorHttpRedirectFailed;
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
      return kErrorInternetConnectionAborted;
    // libcurl reports this when one of the transfer's callbacks asked it to stop, hence a
    // cancellation and not a network failure.
    case CURLE_ABORTED_BY_CALLBACK:
      return kErrorInternetOperationCancelled;
    case CURLE_OUT_OF_MEMORY:
      return kErrorNotEnoughMemory;
    default:
      return kErrorGenericFailure;
  }
}

// Threads that arrive during the first call wait in call_once, so each reads the settled result. A
// failed set-up is remembered too: the lambda returns normally, so later calls answer false
// without trying again.
bool EnsureCurlInitialised() {
  static std::once_flag once;
  static bool initialised = false;
  std::call_once(once, [] { initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
  return initialised;
}

}  // namespace platform::net
