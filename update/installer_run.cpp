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

InstallerOutcome VerifyAndStart(const std::string& path, const std::string& digest) {
  if (!platform::EqualsIgnoreCase(FileSha256(path), digest))
    return InstallerOutcome::kDigestMismatch;
  if (!MakeExecutable(path)) return InstallerOutcome::kStartFailed;
  auto process = platform::shell::Process::Start(path, {});
  return process ? InstallerOutcome::kStarted : InstallerOutcome::kStartFailed;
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
  std::ifstream file(path, std::ios::binary);
  std::unique_ptr<EVP_MD_CTX, DigestContextFree> context(EVP_MD_CTX_new());
  if (!file || !context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) return {};
  char buffer[1 << 16];
  while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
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

InstallerOutcome FetchAndStartInstaller(const UpdateOffer& offer) {
  if (!IsSha256Text(offer.installsha256)) return InstallerOutcome::kNoDigest;
  if (!SameService(offer.installurl, offer.document_url)) return InstallerOutcome::kForeignAddress;
  auto path = platform::fs::CreateTempFile("ubi");
  if (!path) return InstallerOutcome::kDownloadFailed;
  auto session = platform::net::Session::Create();
  InstallerOutcome outcome = InstallerOutcome::kDownloadFailed;
  if (session && (*session)->DownloadToFile(offer.installurl, *path).ok()) {
    outcome = VerifyAndStart(*path, offer.installsha256);
  }
  if (outcome != InstallerOutcome::kStarted) (void)platform::fs::DeleteFile(*path);
  return outcome;
}
