#include "platform/xml/document.h"

namespace platform::xml {

// Builds without the net service (fuzzers, or before it exists) load files only.
AddressFetcher DefaultAddressFetcher() {
  return [](const std::string&) -> platform::Result<FetchedBody> {
    return kErrorInternetProtocolNotFound;
  };
}

}  // namespace platform::xml
