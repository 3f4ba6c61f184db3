#pragma once

#include <optional>
#include <stop_token>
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
//
// The fetch and the digest check may run apart from the start (FetchVerifiedInstaller on a
// worker, StartVerifiedInstaller where the answer arrives), and they give up at once when their
// stop token is stopped.

enum class InstallerOutcome {
  kStarted,
  kNoDigest,        // the offer carries no usable digest: nothing is fetched
  kForeignAddress,  // installurl is not on the update service's scheme, host and port
  kDownloadFailed,
  kDigestMismatch,  // fetched, but not the program the document vouched for
  kStartFailed,
  kCancelled,  // stopped (or cancelled by the user) before the program was started
};

// Blocks on the network; any thread. The started program runs on by itself (its exit is
// collected in the background); its file stays where it ran from.
InstallerOutcome FetchAndStartInstaller(const UpdateOffer& offer);

// Why an offer's installer must not even be fetched (kNoDigest, kForeignAddress); nothing when
// it may be. No network; any thread.
std::optional<InstallerOutcome> RefuseInstallerOffer(const UpdateOffer& offer);

// An installer fetched and proven, waiting to be started, or why there is none.
struct FetchedInstaller {
  InstallerOutcome failure = InstallerOutcome::kDownloadFailed;  // meaningful without a path
  std::string path;  // set only for a verified program, which the caller now owns
  bool verified() const { return !path.empty(); }
};

// Fetches the offer's installer and checks its digest; a verified program is left executable at
// `path` for StartVerifiedInstaller (or for the caller to delete). A stop requested on `stop`
// ends the fetch or the digest at once with kCancelled. Every outcome but a verified one leaves
// no file behind. Blocks on the network; any thread.
FetchedInstaller FetchVerifiedInstaller(const UpdateOffer& offer, std::stop_token stop = {});

// Starts a program FetchVerifiedInstaller verified: kStarted, or kStartFailed with the file
// deleted. Any thread.
InstallerOutcome StartVerifiedInstaller(const std::string& path);

// The SHA-256 digest of a file as 64 lower-case hexadecimal digits; empty when it cannot be read.
std::string FileSha256(const std::string& path);

// True for 64 hexadecimal digits (either case).
bool IsSha256Text(std::string_view text);
