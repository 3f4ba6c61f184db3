#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/base/result.h"
#include "platform/xml/node.h"

struct _xmlDoc;

namespace platform::xml {

// What an address load needs of the network: the status and body of one GET.
struct FetchedBody {
  long status = 0;
  std::string body;
};
// Sees each document a style sheet reads with document() before the style sheet does, with the
// local path it came from, and may change it (the transform's own copy).
using ReadDocumentFilter = std::function<void(Node document, const std::string& path)>;

// Fetches one http(s) address synchronously. The default is the net service's Fetch; tests
// inject their own.
using AddressFetcher = std::function<platform::Result<FetchedBody>(const std::string& address)>;

// An XML document: loaded from a file, an http(s) address or bytes in memory, or built element by
// element; queried through Node handles; saved, serialised or transformed by an XSLT style sheet.
//
// Parsing is safe for outside input: no DTD or external entity is ever read (an external entity
// reference reads as empty text), nothing is fetched by the parser, libxml2's limits on entity
// expansion stay in force, and a document past the bounds of document_limits.h (attributes per
// element, text per node and in all, internal entities expanded) is refused. Text nodes holding
// only white space are dropped at load.
//
// Ownership: the Document owns every node in it, including elements created and not yet
// appended; Node handles never outlive it. Threads: one thread at a time per document; separate
// documents may be used on separate threads at once.
class Document {
 public:
  // An empty document. Fails only when the parser cannot be set up (kErrorNotEnoughMemory);
  // callers treat that as a missing file. `fetcher` serves Load of http(s) addresses (empty: the
  // net service).
  static platform::Result<std::unique_ptr<Document>> Create(AddressFetcher fetcher = {});
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  // Loads synchronously from a file path, a file:// address or an http(s) address (fetched through
  // the fetcher; only a 2xx answer counts). The encoding comes from the byte order mark or the
  // declaration (UTF-8, UTF-16 LE/BE, ISO-8859-1, ...). True only when the text was read and is
  // well-formed. Whatever the result, the previous content is gone: a failed load leaves the
  // document empty, and every earlier Node handle is invalid.
  bool Load(const std::string& path_or_address);

  // As Load, from bytes already in memory. `base_location` (a path or address, may be empty)
  // is what relative references in a style sheet's document() resolve against.
  bool LoadBytes(std::string_view bytes, const std::string& base_location = {});

  // True when the document has a document element.
  bool IsEmpty() const;
  // The path or address the document was loaded from (empty if built or loaded from bytes).
  const std::string& Location() const { return location_; }

  // The document node (type kDocument); paths and tag searches from it cover the whole document.
  Node AsNode() const;
  // The root element, or the null node for an empty document.
  Node DocumentElement() const;

  NodeList GetElementsByTagName(std::string_view tag) const {
    return AsNode().GetElementsByTagName(tag);
  }
  NodeList SelectNodes(std::string_view path) const { return AsNode().SelectNodes(path); }
  Node SelectSingleNode(std::string_view path) const { return AsNode().SelectSingleNode(path); }

  // A new element named `name` (may carry a prefix, written as given), owned by this document
  // and in no tree until appended. The null node when `name` is not a valid XML name.
  Node CreateElement(std::string_view name);
  // Makes `element` (of this document) the root; the old root leaves the tree but stays owned,
  // so its handles remain valid.
  Status SetDocumentElement(Node element);

  // Writes the whole document as UTF-8 with an XML declaration to `path`, through a temporary
  // file beside it and a rename, so readers see the old file or the new one and a failed save
  // leaves the old file as it was. kErrorInvalidHandle for an empty document, kErrorPathNotFound
  // when the folder is missing, kErrorAccessDenied, kErrorWriteFault for other failures.
  Status Save(const std::string& path) const;

  // The whole document as text: UTF-8 with an XML declaration.
  std::string Xml() const;

  // Applies `style_sheet` (an XSLT 1.0 style sheet document) to this document and answers the
  // result as text, shaped by the style sheet's <xsl:output> (method, declaration, indentation;
  // the text is always UTF-8 whatever encoding it names). document() reads local files (relative
  // to the style sheet's location, or absolute), parsed as safely as Load; network addresses are
  // refused, and the style sheet can write no file and create no folder.
  // kErrorInvalidHandle if either document is empty, kErrorInvalidData if the style sheet does not
  // compile or the transform fails, kErrorAccessDenied if it tried a refused operation (nothing
  // was then fetched or written). `read_documents`, when given, sees every document document()
  // reads before the style sheet does.
  platform::Result<std::string> Transform(const Document& style_sheet,
                                          const ReadDocumentFilter& read_documents = {}) const;

 private:
  friend class Node;
  explicit Document(AddressFetcher fetcher);
  bool Reset(_xmlDoc* doc, std::string location);
  void FreeOrphans();

  AddressFetcher fetcher_;
  _xmlDoc* doc_ = nullptr;
  std::string location_;
  // Nodes this document made or displaced as root, wherever they are now; those still outside
  // the tree are freed with it. A set, so that taking a freed subtree out costs the subtree only.
  std::unordered_set<_xmlNode*> orphans_;
};

}  // namespace platform::xml
