#include "update/installer_run.h"

#include <openssl/evp.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/base/text.h"
#include "platform/fs/file_system.h"
#include "platform/net/session.h"
#include "platform/net/url_parts.h"
#include "platform/shell/process.h"

namespace {

bool SameService(const std::string& address, const std::string& service) {
  auto a = platform::net::SplitUrl(address);
  auto b = platform::net::SplitUrl(service);
  if (!a || !b) return false;
  if (a->scheme != "http" && a->scheme != "https") return false;
  return a->scheme == b->scheme && platform::EqualsIgnoreCase(a->host, b->host) &&
         a->port == b->port;
}

std::string Hex(const unsigned char* bytes, unsigned size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (unsigned i = 0; i < size; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 0xf];
  }
  return text;
}

struct DigestContextFree {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

// Only the owner may run it: the file is ours from download to start.
bool MakeExecutable(const std::string& path) {
  std::error_code error;
  std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace, error);
  return !error;
}

// The SHA-256 digest of a file as lower-case hexadecimal digits; empty when it cannot be read or
// the stop was requested meanwhile.
std::string Sha256Of(const std::string& path, const std::stop_token& stop) {
  std::ifstream file(path, std::ios::binary);
  std::unique_ptr<EVP_MD_CTX, DigestContextFree> context(EVP_MD_CTX_new());
  if (!file || !context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) return {};
  char buffer[1 << 16];
  while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
    if (stop.stop_requested()) return {};
    if (EVP_DigestUpdate(context.get(), buffer, static_cast<std::size_t>(file.gcount())) != 1) {
      return {};
    }
  }
  if (file.bad()) return {};
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned size = 0;
  if (EVP_DigestFinal_ex(context.get(), digest, &size) != 1) return {};
  return Hex(digest, size);
}

// What went wrong in a step; nothing when it succeeded.
using Failure = std::optional<InstallerOutcome>;

Failure Download(const std::string& url, const std::string& path, const std::stop_token& stop) {
  auto session = platform::net::Session::Create({}, stop);
  if (session && (*session)->DownloadToFile(url, path).ok()) return std::nullopt;
  return stop.stop_requested() ? InstallerOutcome::kCancelled : InstallerOutcome::kDownloadFailed;
}

Failure Verify(const std::string& path, const std::string& digest, const std::stop_token& stop) {
  const std::string actual = Sha256Of(path, stop);
  if (stop.stop_requested()) return InstallerOutcome::kCancelled;
  if (!platform::EqualsIgnoreCase(actual, digest)) return InstallerOutcome::kDigestMismatch;
  if (!MakeExecutable(path)) return InstallerOutcome::kStartFailed;
  return std::nullopt;
}

}  // namespace

bool IsSha256Text(std::string_view text) {
  if (text.size() != 64) return false;
  for (const char c : text) {
    const char lower = platform::AsciiToLower(c);
    if (!((lower >= '0' && lower <= '9') || (lower >= 'a' && lower <= 'f'))) return false;
  }
  return true;
}

std::string FileSha256(const std::string& path) {
  return Sha256Of(path, {});
}

std::optional<InstallerOutcome> RefuseInstallerOffer(const UpdateOffer& offer) {
  if (!IsSha256Text(offer.installsha256)) return InstallerOutcome::kNoDigest;
  if (!SameService(offer.installurl, offer.document_url)) return InstallerOutcome::kForeignAddress;
  return std::nullopt;
}

FetchedInstaller FetchVerifiedInstaller(const UpdateOffer& offer, std::stop_token stop) {
  if (auto refused = RefuseInstallerOffer(offer)) return {*refused, {}};
  auto path = platform::fs::CreateTempFile("ubi");
  if (!path) return {InstallerOutcome::kDownloadFailed, {}};
  Failure failure = Download(offer.installurl, *path, stop);
  if (!failure) failure = Verify(*path, offer.installsha256, stop);
  if (!failure) return {InstallerOutcome::kStarted, *path};
  (void)platform::fs::DeleteFile(*path);
  return {*failure, {}};
}

InstallerOutcome StartVerifiedInstaller(const std::string& path) {
  if (platform::shell::Process::Start(path, {})) return InstallerOutcome::kStarted;
  (void)platform::fs::DeleteFile(path);
  return InstallerOutcome::kStartFailed;
}

InstallerOutcome FetchAndStartInstaller(const UpdateOffer& offer) {
  FetchedInstaller fetched = FetchVerifiedInstaller(offer);
  return fetched.verified() ? StartVerifiedInstaller(fetched.path) : fetched.failure;
}
