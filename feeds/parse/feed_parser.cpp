#include <string_view>

#include "feeds/parse/feed_channel.h"
#include "feeds/parse/headline_link.h"
#include "feeds/parse/xml_readers.h"

namespace {

using platform::xml::Document;
using platform::xml::Node;

// Where one dialect keeps the fields of the common model.
struct Dialect {
  std::string_view channel_path;
  bool link_is_href;  // Atom: the address is the first link's href, not its text
  std::string_view channel_description;
  bool reads_ttl;
  // Headline nodes: from the document when absolute, else from the channel node.
  std::string_view headline_path;
  std::string_view headline_description;
  std::string_view headline_date;
};

constexpr Dialect kDialects[] = {
    {"/rss/channel", false, "description", true, "item", "description", "pubDate"},
    {"/rdf:RDF/channel", false, "description", false, "/rdf:RDF/item", "description", "dc:date"},
    {"/feed", true, "tagline", false, "entry", "summary", "modified"},
};

void ReadLink(const Node& node, const Dialect& dialect, std::string* out) {
  if (dialect.link_is_href) {
    ReadChildAttribute(node, "link", "href", out);
  } else {
    ReadChildText(node, "link", out);
  }
}

void ReadChannel(const Node& node, const Dialect& dialect, CFeedChannel* channel) {
  ReadChildText(node, "title", &channel->Title);
  ReadLink(node, dialect, &channel->Link);
  ReadChildText(node, dialect.channel_description, &channel->Description);
  if (dialect.reads_ttl) ReadChildInt(node, "ttl", &channel->TimeToLive);
}

CFeedHeadline ReadHeadline(const Node& node, const Dialect& dialect, std::string_view base) {
  CFeedHeadline headline;
  ReadChildText(node, "title", &headline.Title);
  ReadChildText(node, dialect.headline_description, &headline.Description);
  ReadLink(node, dialect, &headline.Link);
  ReadChildText(node, dialect.headline_date, &headline.Date);
  headline.Link = ResolveHeadlineLink(headline.Link, base);
  return headline;
}

// Relative headline links resolve against the feed's own address: the one the caller names (a
// cache file's feed), else the document's, else the channel's home page.
std::string_view LinkBase(std::string_view feed_address, const Document& document,
                          const CFeedChannel& channel) {
  if (IsWebAddress(feed_address)) return feed_address;
  if (IsWebAddress(document.Location())) return document.Location();
  return channel.Link;
}

}  // namespace

bool ParseFeedDocument(const Document& document, CFeedChannel* channel,
                       std::vector<CFeedHeadline>* headlines, std::string_view feed_address) {
  for (const Dialect& dialect : kDialects) {
    Node node = document.SelectSingleNode(dialect.channel_path);
    if (!node) continue;
    ReadChannel(node, dialect, channel);
    const Node& from = dialect.headline_path.starts_with('/') ? document.AsNode() : node;
    std::string_view base = LinkBase(feed_address, document, *channel);
    headlines->clear();
    for (const Node& item : from.SelectNodes(dialect.headline_path)) {
      if (headlines->size() == kMaxFeedHeadlines) break;
      headlines->push_back(ReadHeadline(item, dialect, base));
    }
    return true;
  }
  return false;
}
