/*
 * Supplies the fetcher that loads an address through platform::net::Fetch; a response's status is
 * handed on unjudged, along with its body.
 */
#include "platform/net/fetch.h"
#include "platform/xml/default_fetcher.h"

namespace platform::xml::internal {

AddressFetcher DefaultAddressFetcher() {
  return [](const std::string& address) -> platform::Result<FetchedBody> {
    auto response = platform::net::Fetch(address);
    if (!response) return response.status();
    return FetchedBody{response->status, std::move(response->body)};
  };
}

}  // namespace platform::xml::internal
