#include "feeds/download/download_file.h"

#include <array>
#include <memory>

#include "feeds/download/cache_file.h"
#include "feeds/parse/feed_channel.h"
#include "platform/fs/file_system.h"
#include "platform/fs/temp_beside.h"
#include "platform/net/session.h"

namespace {

constexpr std::size_t kChunkBytes = 4096;
constexpr const char* kUserAgent = "Nexaro Toolbar";

constexpr DownloadOutcome kRetry{false, false};
constexpr DownloadOutcome kDrop{false, true};

// The errors after which the same request can only fail again.
bool IsPermanent(platform::ErrorCode code) {
  switch (code) {
    case platform::kErrorInternetInvalidUrl:
    case platform::kErrorInternetUnrecognizedScheme:
    case platform::kErrorInternetNameNotResolved:
    case platform::kErrorInternetProtocolNotFound:
    case platform::kErrorInternetItemNotFound:
      return true;
    default:
      return false;
  }
}

// Copies the body into `temp`; kDrop for a body over the limit (the same address would send it
// again), kRetry for a broken transfer or a failed write.
DownloadOutcome ReceiveBody(platform::net::Request& request, platform::fs::TempBeside& temp,
                            std::size_t max_bytes) {
  std::array<char, kChunkBytes> chunk;
  std::size_t total = 0;
  for (;;) {
    auto read = request.Read(chunk.data(), chunk.size());
    if (!read) return kRetry;
    if (*read == 0) return {true, false};
    total += *read;
    if (total > max_bytes) return kDrop;
    if (!temp.Write(std::string_view(chunk.data(), *read)).ok()) return kRetry;
  }
}

void Publish(const DownloadContext& context, const std::string& url, const std::string& path) {
  if (context.publish) {
    context.publish(url, path);
  } else {
    (void)PlaceFeedNotAvailable(path);
  }
}

}  // namespace

DownloadOutcome DownloadFile(const std::string& url, const std::string& filename, FeedCheck check,
                             const DownloadContext& context) {
  std::string address = context.fill_placeholders ? context.fill_placeholders(url) : url;
  auto session = platform::net::Session::Create(
      {kUserAgent, context.connect_timeout_ms, context.total_timeout_ms});
  if (!session) return kRetry;
  auto request = (*session)->Open(address);
  if (!request) return IsPermanent(request.code()) ? kDrop : kRetry;
  if ((*request)->status() >= 400) return kDrop;
  // Built beside the target, so that putting it in place is one rename; a folder that takes no
  // new file will not take the document either.
  auto temp = platform::fs::TempBeside::Create(filename);
  if (!temp) return kDrop;
  DownloadOutcome received = ReceiveBody(**request, *temp, context.max_bytes);
  if (!received.ok) return received;
  if (check == FeedCheck::kRequireFeed) {
    CFeedChannel channel;
    std::vector<CFeedHeadline> headlines;
    if (!ParseFeedFile(temp->path(), &channel, &headlines)) return kDrop;
  }
  if (platform::fs::Exists(filename)) (void)platform::fs::SetReadOnly(filename, false);
  if (!temp->CommitTo(filename, true).ok()) return kDrop;
  Publish(context, url, filename);
  return {true, false};
}
