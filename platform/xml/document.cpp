/*
 * Wraps one libxml2 tree: it reads bytes from disk or through the fetcher, parses them, and swaps
 * the result in. Every load ends in Reset, which frees the old tree and installs either the new
 * one or an empty document, so doc_ is non-null unless allocation fails. Elements outside the tree
 * are tracked in orphans_, because xmlFreeDoc reaches only what is attached.
 */
#include "platform/xml/document.h"

#include <libxml/tree.h>
#include <libxml/uri.h>

#include <filesystem>

#include "platform/xml/default_fetcher.h"
#include "platform/xml/file_io.h"
#include "platform/xml/parser.h"
#include "platform/xml/style_sheet_loader.h"

namespace platform::xml {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    const char c = text[i];
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
    if (lower != prefix[i]) return false;
  }
  return true;
}

bool IsWebAddress(std::string_view address) {
  return StartsWithNoCase(address, "http://") || StartsWithNoCase(address, "https://");
}

// The base address libxml2 and libxslt resolve relative references against.
std::string BaseUriOfPath(const std::string& path) {
  // The error_code overload reports failure without throwing; the path is then used as given.
  std::error_code error;
  const std::string absolute = std::filesystem::absolute(path, error).string();
  xmlChar* uri = xmlPathToURI(BAD_CAST(error ? path : absolute).c_str());
  if (uri == nullptr) return path;
  std::string result(reinterpret_cast<const char*>(uri));
  xmlFree(uri);
  return result;
}

xmlDocPtr NewEmptyDocument() {
  return xmlNewDoc(BAD_CAST "1.0");
}

}  // namespace

platform::Result<std::unique_ptr<Document>> Document::Create(AddressFetcher fetcher) {
  internal::EnsureLibrariesReady();
  std::unique_ptr<Document> document(
      new Document(fetcher ? std::move(fetcher) : internal::DefaultAddressFetcher()));
  // Reset returns false for an empty document even when it succeeds, so the check below looks at
  // doc_ instead.
  document->Reset(nullptr, {});
  if (document->doc_ == nullptr) return kErrorNotEnoughMemory;
  return document;
}

Document::Document(AddressFetcher fetcher) : fetcher_(std::move(fetcher)) {}

// Orphans go first: freeing a node consults its document's string dictionary, which xmlFreeDoc
// destroys.
Document::~Document() {
  FreeOrphans();
  xmlFreeDoc(doc_);
}

void Document::FreeOrphans() {
  // Collected first: freeing one orphan may free others appended beneath it.
  std::vector<xmlNodePtr> roots;
  for (xmlNodePtr node : orphans_) {
    // A node with a parent is freed along with that parent or with the document. If B was appended
    // under orphan A, only A is collected.
    if (node->parent == nullptr) roots.push_back(node);
  }
  for (xmlNodePtr node : roots) xmlFreeNode(node);
  orphans_.clear();
}

// Takes ownership of doc; null means a failed parse or a deliberate clearing. True only when a
// parsed document was installed, which is what the loads return.
bool Document::Reset(xmlDocPtr doc, std::string location) {
  FreeOrphans();
  xmlFreeDoc(doc_);
  doc_ = doc != nullptr ? doc : NewEmptyDocument();
  location_ = doc != nullptr ? std::move(location) : std::string();
  if (doc_ == nullptr) return false;
  // Leads from any libxml2 node, through its doc pointer, back to this object. Copying is deleted,
  // so the address stays valid.
  doc_->_private = this;
  return doc != nullptr;
}

bool Document::Load(const std::string& path_or_address) {
  if (IsWebAddress(path_or_address)) {
    auto fetched = fetcher_ ? fetcher_(path_or_address)
                            : platform::Result<FetchedBody>(kErrorInternetProtocolNotFound);
    // An error page may be well-formed XML, so the status is checked before the body is parsed.
    if (!fetched || fetched->status < 200 || fetched->status > 299) {
      Reset(nullptr, {});
      return false;
    }
    xmlDocPtr doc = internal::ParseBytes(fetched->body, path_or_address);
    return Reset(doc, path_or_address);
  }
  const bool address = StartsWithNoCase(path_or_address, "file:") ||
                       path_or_address.find("://") != std::string::npos;
  const std::string path = address ? internal::LocalPathOf(path_or_address) : path_or_address;
  // An empty path, whether passed in or returned by LocalPathOf, becomes an error here and takes
  // the same route as an unreadable file.
  auto bytes = path.empty() ? platform::Result<std::string>(kErrorInternetUnrecognizedScheme)
                            : internal::ReadFileBytes(path);
  if (!bytes) {
    Reset(nullptr, {});
    return false;
  }
  // The base comes from the local path, while Location keeps the string exactly as the caller gave
  // it.
  xmlDocPtr doc = internal::ParseBytes(*bytes, BaseUriOfPath(path));
  return Reset(doc, path_or_address);
}

bool Document::LoadBytes(std::string_view bytes, const std::string& base_location) {
  std::string base;
  if (!base_location.empty()) {
    base = IsWebAddress(base_location) ? base_location : BaseUriOfPath(base_location);
  }
  return Reset(internal::ParseBytes(bytes, base), {});
}

bool Document::IsEmpty() const {
  return xmlDocGetRootElement(doc_) == nullptr;
}

Node Document::AsNode() const {
  return Node(reinterpret_cast<xmlNodePtr>(doc_));
}

Node Document::DocumentElement() const {
  return Node(xmlDocGetRootElement(doc_));
}

Node Document::CreateElement(std::string_view name) {
  const std::string text(name);
  // The C functions stop at a NUL, so "a\0b" would otherwise be accepted as "a". xmlValidateQName
  // returns 0 for a valid name.
  if (name.empty() || name.find('\0') != std::string_view::npos ||
      xmlValidateQName(BAD_CAST text.c_str(), 0) != 0) {
    return Node();
  }
  xmlNodePtr node = xmlNewDocNode(doc_, nullptr, BAD_CAST text.c_str(), nullptr);
  if (node == nullptr) return Node();
  orphans_.insert(node);
  return Node(node);
}

Status Document::SetDocumentElement(Node element) {
  if (element.node_ == nullptr) return kErrorInvalidHandle;
  xmlNodePtr node = element.node_;
  if (node->type != XML_ELEMENT_NODE || node->doc != doc_) return kErrorInvalidParameter;
  xmlNodePtr old_root = xmlDocGetRootElement(doc_);
  if (old_root == node) return Status::Ok();
  xmlUnlinkNode(node);
  xmlDocSetRootElement(doc_, node);
  // libxml2 unlinks the old root without freeing it, so it would leak if not recorded. Inserting
  // one that is already in the set changes nothing.
  if (old_root != nullptr) orphans_.insert(old_root);
  return Status::Ok();
}

std::string Document::Xml() const {
  xmlChar* buffer = nullptr;
  int size = 0;
  xmlDocDumpMemoryEnc(doc_, &buffer, &size, "UTF-8");
  std::string text = buffer != nullptr ? std::string(reinterpret_cast<char*>(buffer), size) : "";
  xmlFree(buffer);
  return text;
}

Status Document::Save(const std::string& path) const {
  // Checked before writing, so an empty document never replaces an existing file.
  if (IsEmpty()) return kErrorInvalidHandle;
  if (path.empty()) return kErrorPathNotFound;
  return internal::ReplaceFile(path, Xml());
}

}  // namespace platform::xml
