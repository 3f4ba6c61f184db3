/*
 * Converts between a FeedList document and a vector of entries. Reading goes from the root through
 * the Entry elements to their four fields and stops at the first Entry that breaks the format.
 * Writing builds the same shape, with both directions taking field names and order from one table.
 */
#include "feeds/list/feed_list_document.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "feeds/parse/xml_readers.h"

namespace {

using platform::xml::Document;
using platform::xml::Node;

// A name's position is also its index in the array EntryFields returns and in AppendEntry's
// values, so reordering the names means changing ReadEntry and AppendEntry too.
constexpr std::array<std::string_view, 4> kFieldNames = {"Url", "Name", "TimeToLive", "Disabled"};

// The four field elements of one Entry, in order, or nothing when the entry breaks the format.
std::optional<std::array<Node, 4>> EntryFields(const Node& entry) {
  std::array<Node, 4> fields;
  Node node = entry.FirstChild();
  for (std::size_t i = 0; i < fields.size(); ++i, node = node.NextSibling()) {
    // An entry with Url, Name and TimeToLive alone reaches i = 3 with an empty node and is
    // refused; swapped fields fail on the name instead.
    if (!node || node.Name() != kFieldNames[i]) return std::nullopt;
    fields[i] = node;
  }
  return fields;
}

std::optional<CFeedListEntry> ReadEntry(const Node& element) {
  auto fields = EntryFields(element);
  if (!fields) return std::nullopt;
  const std::string disabled = (*fields)[3].Text();
  // Checked before the entry is filled, and by exact spelling: "TRUE" or "1" refuses the whole
  // Entry.
  if (disabled != "true" && disabled != "false") return std::nullopt;
  CFeedListEntry entry;
  entry.Url = (*fields)[0].Text();
  entry.Name = (*fields)[1].Text();
  // Minutes do not refuse an Entry: "soon" or a number beyond 32 bits leaves the default of 30,
  // and "15min" gives 15.
  ScanDecimalInt((*fields)[2].Text(), &entry.TimeToLive);
  entry.Disabled = disabled == "true";
  return entry;
}

platform::Status AppendField(Document& document, Node& parent, std::string_view name,
                             std::string_view text) {
  Node field = document.CreateElement(name);
  if (auto status = field.SetText(text); !status) return status;
  return parent.AppendChild(field);
}

platform::Status AppendEntry(Document& document, Node& root, const CFeedListEntry& entry) {
  Node element = document.CreateElement("Entry");
  // Needs a named string, because the views below borrow its characters until the loop ends.
  const std::string minutes = std::to_string(entry.TimeToLive);
  const std::string_view fields[] = {entry.Url, entry.Name, minutes,
                                     entry.Disabled ? "true" : "false"};
  for (std::size_t i = 0; i < kFieldNames.size(); ++i) {
    if (auto status = AppendField(document, element, kFieldNames[i], fields[i]); !status) {
      return status;
    }
  }
  return root.AppendChild(element);
}

}  // namespace

FeedListLoad ReadFeedListDocument(const Document& document, std::vector<CFeedListEntry>* entries) {
  Node root = document.DocumentElement();
  if (root.Name() != "FeedList") return FeedListLoad::kFailed;
  entries->clear();
  for (const Node& element : root.GetElementsByTagName("Entry")) {
    std::optional<CFeedListEntry> entry = ReadEntry(element);
    if (!entry) return FeedListLoad::kFailed;
    entries->push_back(std::move(*entry));
  }
  return FeedListLoad::kSuccess;
}

platform::Status WriteFeedListDocument(const std::vector<CFeedListEntry>& entries,
                                       Document* document) {
  Node root = document->CreateElement("FeedList");
  // The root is attached while empty and filled afterwards through the same node, so an empty list
  // still gives a document with a root that loads.
  if (auto status = document->SetDocumentElement(root); !status) return status;
  for (const CFeedListEntry& entry : entries) {
    if (auto status = AppendEntry(*document, root, entry); !status) return status;
  }
  return platform::Status::Ok();
}
