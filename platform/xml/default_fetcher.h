#pragma once

#include "platform/xml/document.h"

namespace platform::xml::internal {

// The fetcher a Document uses when its creator gives none: the net service's Fetch.
AddressFetcher DefaultAddressFetcher();

}  // namespace platform::xml::internal
