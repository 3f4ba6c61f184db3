/*
 * Converts the download queue between its list form and XML text, keeping no state between calls.
 * Parsing loads the bytes and goes down from batches to entries to child texts; a missing child
 * travels back up as a failure. Writing mirrors this with the Append functions, where one failed
 * step gives up the whole text.
 */
#include "feeds/download/download_queue_document.h"

#include <memory>
#include <optional>

#include "platform/xml/document.h"

namespace {

using platform::xml::Document;
using platform::xml::Node;

// The order matters: ReadEntry uses the positions 0 to 3 to fill the fields of CFileDownloadEntry.
// AppendEntry spells the same names itself, so a renamed element has to change in both places.
constexpr const char* kEntryChildren[] = {"Url", "Filename", "RequireValidXmlFeed",
                                          "CopyToFilename"};

// Keeps an absent child (nullopt) apart from one that is present but empty, which is valid.
std::optional<std::string> ChildText(const Node& parent, const char* name) {
  Node child = parent.SelectSingleNode(name);
  if (child.IsNull()) return std::nullopt;
  return child.Text();
}

std::optional<CFileDownloadEntry> ReadEntry(const Node& entry_node) {
  std::optional<std::string> texts[4];
  for (int i = 0; i < 4; ++i) {
    texts[i] = ChildText(entry_node, kEntryChildren[i]);
    if (!texts[i]) return std::nullopt;
  }
  // Only the exact text "true" sets the flag; "True" or "1" reads as false and does not fail the
  // entry.
  return CFileDownloadEntry{*texts[0], *texts[1], *texts[2] == "true", *texts[3]};
}

bool ReadBatch(const Node& batch_node, CFileDownloadBatch& batch) {
  // Missing attributes read as empty strings, unlike missing entry children, which fail the batch.
  batch.ToolbarVersion = batch_node.GetAttribute("ToolbarVersion").value_or("");
  batch.LastUpdateCheck = batch_node.GetAttribute("LastUpdateCheck").value_or("");
  for (const Node& entry_node : batch_node.SelectNodes("Entry")) {
    std::optional<CFileDownloadEntry> entry = ReadEntry(entry_node);
    if (!entry) return false;
    batch.Entries.push_back(std::move(*entry));
  }
  return true;
}

bool AppendTextChild(Document& document, Node parent, const char* name, std::string_view text) {
  Node child = document.CreateElement(name);
  return child && child.SetText(text).ok() && parent.AppendChild(child).ok();
}

bool AppendEntry(Document& document, Node batch_node, const CFileDownloadEntry& entry) {
  Node entry_node = document.CreateElement("Entry");
  if (!entry_node) return false;
  bool ok = AppendTextChild(document, entry_node, "Url", entry.Url) &&
            AppendTextChild(document, entry_node, "Filename", entry.Filename) &&
            AppendTextChild(document, entry_node, "RequireValidXmlFeed",
                            entry.RequireValidXmlFeed ? "true" : "false") &&
            AppendTextChild(document, entry_node, "CopyToFilename", entry.CopyToFilename);
  // The entry joins the batch only after its four children are in place, so a failed step never
  // attaches a partial one.
  return ok && batch_node.AppendChild(entry_node).ok();
}

bool AppendBatch(Document& document, Node root, const CFileDownloadBatch& batch) {
  Node batch_node = document.CreateElement("Batch");
  if (!batch_node || !batch_node.SetAttribute("ToolbarVersion", batch.ToolbarVersion).ok() ||
      !batch_node.SetAttribute("LastUpdateCheck", batch.LastUpdateCheck).ok()) {
    return false;
  }
  for (const CFileDownloadEntry& entry : batch.Entries) {
    if (!AppendEntry(document, batch_node, entry)) return false;
  }
  return root.AppendChild(batch_node).ok();
}

}  // namespace

QueueStatus ParseDownloadQueue(std::string_view bytes, CFileDownloadBatchList& list) {
  auto document = Document::Create();
  if (!document || !(*document)->LoadBytes(bytes)) return QueueStatus::kAborted;
  // Cleared only after the load succeeded, so malformed bytes leave the caller's list alone.
  list.clear();
  for (const Node& batch_node : (*document)->SelectNodes("FileDownloadQueue/Batch")) {
    CFileDownloadBatch batch;
    if (!ReadBatch(batch_node, batch)) return QueueStatus::kFailed;
    list.push_back(std::move(batch));
  }
  return QueueStatus::kOk;
}

std::string SerializeDownloadQueue(const CFileDownloadBatchList& list) {
  auto document = Document::Create();
  if (!document) return {};
  Node root = (*document)->CreateElement("FileDownloadQueue");
  if (!root || !(*document)->SetDocumentElement(root).ok()) return {};
  for (const CFileDownloadBatch& batch : list) {
    // Returning nothing keeps a caller from mistaking a queue that lacks some batches for the full
    // one.
    if (!AppendBatch(**document, root, batch)) return {};
  }
  return (*document)->Xml();
}
