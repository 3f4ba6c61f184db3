#pragma once

#include <string>
#include <string_view>

#include "update/update_document.h"

// Fetching and starting the installer of an update offer, only once its integrity is proven.
//
// The program is fetched from the offer's installurl, which must be http(s) on the same scheme,
// host and port as the update document it came with; it is saved under a name of our own
// ("ubi" and six random characters, mode 0600) in the temporary folder, its SHA-256 digest is
// compared with the offer's installsha256, and only on a match is it made executable and
// started directly from an argument vector (no shell, no arguments; nothing of the document
// reaches the command line). Everything else deletes the file again and starts nothing.

enum class InstallerOutcome {
  kStarted,
  kNoDigest,        // the offer carries no usable digest: nothing is fetched
  kForeignAddress,  // installurl is not on the update service's scheme, host and port
  kDownloadFailed,
  kDigestMismatch,  // fetched, but not the program the document vouched for
  kStartFailed,
};

// Blocks on the network; any thread. The started program runs on by itself (its exit is
// collected in the background); its file stays where it ran from.
InstallerOutcome FetchAndStartInstaller(const UpdateOffer& offer);

// The SHA-256 digest of a file as 64 lower-case hexadecimal digits; empty when it cannot be read.
std::string FileSha256(const std::string& path);

// True for 64 hexadecimal digits (either case).
bool IsSha256Text(std::string_view text);
