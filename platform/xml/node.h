#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/base/result.h"

struct _xmlNode;

namespace platform::xml {

// The kinds of node a loaded or built document holds, numbered as the system's DOM numbers them.
enum class NodeType {
  kNone = 0,
  kElement = 1,
  kAttribute = 2,
  kText = 3,
  kCData = 4,
  kEntityReference = 5,
  kProcessingInstruction = 7,
  kComment = 8,
  kDocument = 9,
  kDocumentType = 10,
};

class Node;
using NodeList = std::vector<Node>;

namespace internal {
// A handle to a node of a tree the service parsed for someone else (a style sheet's document()).
Node WrapNode(_xmlNode* node);
}  // namespace internal

// A non-owning handle to one node of a Document (or to the document node itself). Handles are
// cheap to copy and compare. A handle stays valid while its Document lives and until the document
// loads again, except for handles to the children that SetText replaces and to nodes that Remove
// takes out. A default-constructed handle is the null node: every query on it answers empty (null
// node, empty string, empty list, no attribute) and every change on it answers kErrorInvalidHandle.
//
// Threads: a document and all handles into it belong to one thread at a time.
class Node {
 public:
  Node() = default;

  bool IsNull() const { return node_ == nullptr; }
  explicit operator bool() const { return node_ != nullptr; }
  friend bool operator==(const Node& a, const Node& b) { return a.node_ == b.node_; }

  NodeType Type() const;

  // Elements: the qualified name exactly as written ("rdf:RDF", "item"); names compare
  // case-sensitively. Others: "#text", "#cdata-section", "#comment", "#document", a processing
  // instruction's target.
  std::string Name() const;

  // The concatenated text of the node and its descendants: text and CDATA in document order,
  // entity references replaced by their text, comments and processing instructions left out, and
  // white space at both ends of the result removed. A text node answers its own text.
  std::string Text() const;

  // Direct children in document order. Text nodes that hold only white space are never kept, so
  // they never appear here.
  Node FirstChild() const;
  Node NextSibling() const;
  Node Parent() const;

  // All descendant elements whose qualified name is `tag` ("*": every element), in document
  // order. The node itself is not included.
  NodeList GetElementsByTagName(std::string_view tag) const;

  // Child paths of qualified names: "a/b" from this node, "/a/b" from the document; a step
  // matches an element whose name is written exactly so (prefixes literal, default namespaces
  // ignored); "*" matches any element; "." is this node. Anything outside that language matches
  // nothing. SelectNodes answers every match in document order, SelectSingleNode the first.
  NodeList SelectNodes(std::string_view path) const;
  Node SelectSingleNode(std::string_view path) const;

  // An element's attribute by qualified name as written; nullopt when absent (or not an element).
  std::optional<std::string> GetAttribute(std::string_view name) const;
  // An element's attributes' qualified names in document order (namespace declarations not
  // included); empty for anything but an element.
  std::vector<std::string> AttributeNames() const;
  // The line of the source text the node began on (1 for the first), or 0 when unknown (built
  // nodes, the null node).
  int Line() const;

  // Changes. Each answers kErrorInvalidHandle on the null node, kErrorInvalidParameter when the
  // node is of the wrong kind or a name is not a valid XML name.
  Status SetAttribute(std::string_view name, std::string_view value);
  // Replaces every child with one text node (none for an empty text). Costs the children
  // replaced, however many nodes the document holds outside its tree.
  Status SetText(std::string_view text);
  // Takes this node (an element, text, comment or processing instruction; the document node and
  // attributes are refused) out of its document and frees it with its descendants; this handle
  // becomes the null node, and every other handle into the subtree is invalid.
  Status Remove();
  // Moves `child` (an element or text of the same document, not an ancestor of this node) to the
  // end of this node's children.
  Status AppendChild(Node child);

  // This node and its descendants as XML text (UTF-8, no declaration).
  std::string Xml() const;

 private:
  friend class Document;
  friend Node internal::WrapNode(_xmlNode* node);
  explicit Node(_xmlNode* node) : node_(node) {}
  // The document's list of the nodes it made (null for a tree no Document owns).
  static std::unordered_set<_xmlNode*>* OrphansOf(_xmlNode* node);

  _xmlNode* node_ = nullptr;
};

}  // namespace platform::xml
