/*
 * Turns a path or address into channel and headline values: the size of a local file is checked
 * first, then the XML is loaded, then ParseFeedDocument reads it. Both entry points go through
 * LoadBounded, which gives null for a source that is too large or does not load, so the parser
 * runs only on a loaded document and the caller's outputs stay untouched when loading fails.
 */
#include "feeds/parse/feed_channel.h"
#include "feeds/parse/headline_link.h"
#include "platform/fs/file_system.h"
#include "platform/net/fetch.h"

namespace {

using platform::xml::AddressFetcher;
using platform::xml::Document;
using platform::xml::FetchedBody;

AddressFetcher BoundedNetFetcher() {
  return [](const std::string& address) -> platform::Result<FetchedBody> {
    platform::net::FetchOptions options;
    options.max_bytes = kMaxFeedDocumentBytes;
    auto response = platform::net::Fetch(address, options);
    if (!response) return response.status();
    return FetchedBody{response->status, std::move(response->body)};
  };
}

// A local file over the size bound is not read at all; addresses are bounded by their fetcher.
bool WithinSizeBound(const std::string& path_or_address) {
  if (IsWebAddress(path_or_address)) return true;
  std::string path = path_or_address;
  if (path.starts_with("file://")) path.erase(0, 7);
  auto attributes = platform::fs::GetAttributes(path);
  // A file whose attributes cannot be had passes here, which leaves the failure to Load.
  return !attributes || attributes->size <= kMaxFeedDocumentBytes;
}

std::unique_ptr<Document> LoadBounded(const std::string& path_or_address, AddressFetcher fetcher) {
  if (!WithinSizeBound(path_or_address)) return nullptr;
  // An empty fetcher means the caller named none, so the bounded one takes its place.
  auto document = Document::Create(fetcher ? std::move(fetcher) : BoundedNetFetcher());
  if (!document || !(*document)->Load(path_or_address)) return nullptr;
  return std::move(*document);
}

}  // namespace

bool ParseFeedFile(const std::string& path_or_address, CFeedChannel* channel,
                   std::vector<CFeedHeadline>* headlines, AddressFetcher fetcher,
                   std::string_view feed_address) {
  std::unique_ptr<Document> document = LoadBounded(path_or_address, std::move(fetcher));
  return document && ParseFeedDocument(*document, channel, headlines, feed_address);
}

bool IsWellFormedXmlFile(const std::string& path) {
  return LoadBounded(path, {}) != nullptr;
}
