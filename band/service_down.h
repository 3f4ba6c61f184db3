#pragma once

#include <string>
#include <string_view>

// A brand whose service runs on this machine (the demo brand service on a loopback address) is
// down whenever that program is not running; the engine would then show its own error page. The
// toolbar shows the brand's page that says so instead.

// Whether `address` is an http address on a loopback host (127.0.0.1 or localhost) with a port on
// which nothing listens: a connection there is refused. False for every other address and when
// the check cannot tell. A loopback connection is refused or accepted at once; the check waits
// 200 ms at most, so it may run on the window's thread.
bool IsLocalServiceDown(std::string_view address);

// The brand's page "servicedown.htm" of the user data folder, as a file address that carries
// `address` (percent-encoded) in its query "url", for the page to show; "" when the brand has
// no such page.
std::string ServiceDownPageAddress(std::string_view address);
