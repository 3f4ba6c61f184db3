/*
 * Answers queries and makes changes on a libxml2 tree through the raw pointer a Node holds. Text
 * is gathered by recursion, tag searches follow the tree's links in a loop, and paths go to
 * EvaluatePath. The state shared with the document is its orphans_ set: Remove and SetText take
 * nodes out of it before freeing them, which keeps the document from freeing them again. New and
 * moved children are linked by LinkLast, so a text node keeps its identity even beside another
 * text.
 */
#include "platform/xml/node.h"

#include <libxml/entities.h>
#include <libxml/tree.h>

#include <algorithm>
#include <unordered_set>

#include "platform/xml/document.h"
#include "platform/xml/node_names.h"
#include "platform/xml/path_evaluator.h"

namespace platform::xml {
namespace {

using internal::ElementNamed;
using internal::QualifiedName;

std::string Copy(const xmlChar* text) {
  return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text));
}

// Takes ownership of a string libxml2 allocated: it is copied and then freed, so `text` must not
// be used afterwards.
std::string TakeString(xmlChar* text) {
  std::string result = Copy(text);
  xmlFree(text);
  return result;
}

bool IsXmlSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// For "  a " begin is offset 2 and end offset 3, which leaves "a". When all is white space, begin
// lands at the end and end at the start, so the comparison fails and the answer is empty.
std::string Trimmed(std::string text) {
  const auto begin = std::find_if_not(text.begin(), text.end(), IsXmlSpace);
  const auto end = std::find_if_not(text.rbegin(), text.rend(), IsXmlSpace).base();
  return begin < end ? std::string(begin, end) : std::string();
}

void AppendText(const xmlNode* node, std::string& out, int entity_depth);

void AppendChildrenText(const xmlNode* first, std::string& out, int entity_depth) {
  for (const xmlNode* child = first; child != nullptr; child = child->next) {
    AppendText(child, out, entity_depth);
  }
}

// Entities nest at most as deep as the parser let them; the bound only guards against a
// reference cycle in a hand-built tree.
constexpr int kMaxEntityDepth = 40;

// Appends in document order without trimming; Node::Text trims once at the end, so white space
// between pieces survives. Comments, processing instructions and attributes fall to the default
// and add nothing.
void AppendText(const xmlNode* node, std::string& out, int entity_depth) {
  switch (node->type) {
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
      if (node->content != nullptr) out.append(reinterpret_cast<const char*>(node->content));
      return;
    case XML_ELEMENT_NODE:
    case XML_DOCUMENT_NODE:
      AppendChildrenText(node->children, out, entity_depth);
      return;
    case XML_ENTITY_REF_NODE: {
      // The text comes from the entity's declaration, looked up by name; an undeclared or external
      // entity adds nothing.
      const xmlEntity* entity = xmlGetDocEntity(node->doc, node->name);
      if (entity == nullptr || entity->etype != XML_INTERNAL_GENERAL_ENTITY) return;
      // The node's own text is read at depth 0 and entity content at depths 1 to 40. A reference
      // met at depth 40 is dropped, which ends a cycle.
      if (entity_depth < kMaxEntityDepth) {
        AppendChildrenText(entity->children, out, entity_depth + 1);
      }
      return;
    }
    default:
      return;
  }
}

bool IsElement(const xmlNode* node) {
  return node->type == XML_ELEMENT_NODE;
}

// Compares whole qualified names, so "type" does not find an attribute written "x:type".
xmlAttrPtr FindAttribute(xmlNodePtr element, std::string_view name) {
  for (xmlAttrPtr attr = element->properties; attr != nullptr; attr = attr->next) {
    if (QualifiedName(reinterpret_cast<xmlNodePtr>(attr)) == name) return attr;
  }
  return nullptr;
}

// Namespace declarations are attributes to the reader, though libxml2 keeps them apart.
std::optional<std::string> NamespaceDeclaration(xmlNodePtr element, std::string_view name) {
  std::string_view prefix;
  if (name == "xmlns") {
    prefix = {};
  } else if (name.starts_with("xmlns:")) {
    prefix = name.substr(6);
  } else {
    return std::nullopt;
  }
  for (xmlNsPtr ns = element->nsDef; ns != nullptr; ns = ns->next) {
    // A default declaration has a null prefix, which Copy turns into the empty string, so it
    // matches the empty prefix that "xmlns" asks for. "xmlns:x" looks for "x".
    const std::string declared = Copy(ns->prefix);
    if (declared == prefix) return Copy(ns->href);
  }
  return std::nullopt;
}

// The NUL test is needed because c_str() would end there and only the front of the name would be
// checked. xmlValidateQName answers 0 for a valid name; its second argument 0 allows no spaces
// around it.
bool IsValidName(std::string_view name) {
  const std::string text(name);
  return !name.empty() && name.find('\0') == std::string_view::npos &&
         xmlValidateQName(BAD_CAST text.c_str(), 0) == 0;
}

bool IsAncestorOrSelf(const xmlNode* candidate, const xmlNode* node) {
  for (; node != nullptr; node = node->parent) {
    if (node == candidate) return true;
  }
  return false;
}

// Takes the nodes of a subtree about to be freed out of the document's own list, so that the
// document never frees them again. Costs the subtree, whatever the number of nodes the document
// made; nothing when it made none.
void ForgetSubtree(xmlNodePtr node, std::unordered_set<xmlNodePtr>& orphans) {
  if (orphans.empty()) return;
  orphans.erase(node);
  if (node->type == XML_ENTITY_REF_NODE) return;  // its children belong to the entity
  for (xmlNodePtr child = node->children; child != nullptr; child = child->next) {
    ForgetSubtree(child, orphans);
  }
}

// Links without libxml2's text merging, which would free `child` and leave handles dangling.
void LinkLast(xmlNodePtr parent, xmlNodePtr child) {
  child->parent = parent;
  child->prev = parent->last;
  child->next = nullptr;
  if (parent->last != nullptr) {
    parent->last->next = child;
  } else {
    parent->children = child;
  }
  parent->last = child;
}

}  // namespace

Node internal::WrapNode(xmlNodePtr node) {
  return Node(node);
}

// The cast relies on _private holding either null or the Document that owns the tree; nothing else
// may be stored there.
std::unordered_set<xmlNodePtr>* Node::OrphansOf(xmlNodePtr node) {
  auto* owner = node->doc != nullptr ? static_cast<Document*>(node->doc->_private) : nullptr;
  return owner != nullptr ? &owner->orphans_ : nullptr;
}

NodeType Node::Type() const {
  if (node_ == nullptr) return NodeType::kNone;
  switch (node_->type) {
    case XML_ELEMENT_NODE:
      return NodeType::kElement;
    case XML_ATTRIBUTE_NODE:
      return NodeType::kAttribute;
    case XML_TEXT_NODE:
      return NodeType::kText;
    case XML_CDATA_SECTION_NODE:
      return NodeType::kCData;
    case XML_ENTITY_REF_NODE:
      return NodeType::kEntityReference;
    case XML_PI_NODE:
      return NodeType::kProcessingInstruction;
    case XML_COMMENT_NODE:
      return NodeType::kComment;
    case XML_DOCUMENT_NODE:
      return NodeType::kDocument;
    case XML_DTD_NODE:
      return NodeType::kDocumentType;
    // Kinds without a NodeType value answer the same as the null node.
    default:
      return NodeType::kNone;
  }
}

std::string Node::Name() const {
  if (node_ == nullptr) return {};
  switch (node_->type) {
    case XML_ELEMENT_NODE:
      return QualifiedName(node_);
    case XML_TEXT_NODE:
      return "#text";
    case XML_CDATA_SECTION_NODE:
      return "#cdata-section";
    case XML_COMMENT_NODE:
      return "#comment";
    case XML_DOCUMENT_NODE:
      return "#document";
    default:
      return Copy(node_->name);
  }
}

std::string Node::Text() const {
  if (node_ == nullptr) return {};
  std::string text;
  AppendText(node_, text, 0);
  return Trimmed(std::move(text));
}

Node Node::FirstChild() const {
  // In libxml2 an entity reference's children pointer leads to the entity's declaration, so
  // following it would leave this tree.
  if (node_ == nullptr || node_->type == XML_ENTITY_REF_NODE) return Node();
  return Node(node_->children);
}

Node Node::NextSibling() const {
  return node_ == nullptr ? Node() : Node(node_->next);
}

Node Node::Parent() const {
  return node_ == nullptr ? Node() : Node(node_->parent);
}

NodeList Node::GetElementsByTagName(std::string_view tag) const {
  NodeList found;
  if (node_ == nullptr || node_->type == XML_ENTITY_REF_NODE) return found;
  const bool any = tag == "*";
  // An explicit walk: deep documents must not cost stack.
  xmlNodePtr current = node_->children;
  while (current != nullptr) {
    // Matching before descending gives document order: an element comes before the matches inside
    // it.
    if (IsElement(current) && (any || ElementNamed(current, tag))) found.push_back(Node(current));
    // Only elements are entered, which also keeps the walk out of entity declarations.
    if (IsElement(current) && current->children != nullptr) {
      current = current->children;
      continue;
    }
    // At the end of a sibling list, climbs until some ancestor has a next sibling. In
    // <a><b/></a><c/> the walk goes from a to b, climbs back to a and steps to c.
    while (current != nullptr && current->next == nullptr) {
      current = current->parent;
      // Reaching the starting node ends the search; without this test it would run on into that
      // node's own siblings.
      if (current == node_) current = nullptr;
    }
    if (current != nullptr) current = current->next;
  }
  return found;
}

NodeList Node::SelectNodes(std::string_view path) const {
  NodeList nodes;
  // node_ is passed on even when null, so EvaluatePath has to answer a null context with an empty
  // list.
  for (xmlNodePtr node : internal::EvaluatePath(node_, path, false)) nodes.push_back(Node(node));
  return nodes;
}

Node Node::SelectSingleNode(std::string_view path) const {
  const auto nodes = internal::EvaluatePath(node_, path, true);
  return nodes.empty() ? Node() : Node(nodes.front());
}

std::optional<std::string> Node::GetAttribute(std::string_view name) const {
  if (node_ == nullptr || !IsElement(node_)) return std::nullopt;
  if (xmlAttrPtr attr = FindAttribute(node_, name)) {
    // xmlNodeGetContent returns a new string that the caller must free, hence TakeString. An
    // attribute that is present but empty answers "", not nullopt.
    return TakeString(xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(attr)));
  }
  return NamespaceDeclaration(node_, name);
}

std::vector<std::string> Node::AttributeNames() const {
  std::vector<std::string> names;
  if (node_ == nullptr || !IsElement(node_)) return names;
  for (xmlAttrPtr attr = node_->properties; attr != nullptr; attr = attr->next) {
    std::string name = Copy(attr->name);
    if (attr->ns != nullptr && attr->ns->prefix != nullptr) {
      name = Copy(attr->ns->prefix) + ":" + name;
    }
    names.push_back(std::move(name));
  }
  return names;
}

int Node::Line() const {
  if (node_ == nullptr) return 0;
  // libxml2 answers -1 when it knows no line; that becomes 0.
  const long line = xmlGetLineNo(node_);
  return line > 0 ? static_cast<int>(line) : 0;
}

Status Node::SetAttribute(std::string_view name, std::string_view value) {
  if (node_ == nullptr) return kErrorInvalidHandle;
  // A NUL in the value is refused because libxml2 takes C strings and would silently cut the value
  // there.
  if (!IsElement(node_) || !IsValidName(name) || value.find('\0') != std::string_view::npos) {
    return kErrorInvalidParameter;
  }
  const std::string text(value);
  xmlAttrPtr existing = FindAttribute(node_, name);
  // An existing attribute is set through its own namespace and local name, so "x:type" is replaced
  // rather than added a second time. The temporary string made for a new name lives until the
  // whole expression ends, so its pointer holds during the call.
  xmlAttrPtr set =
      existing != nullptr
          ? xmlSetNsProp(node_, existing->ns, existing->name, BAD_CAST text.c_str())
          : xmlSetProp(node_, BAD_CAST std::string(name).c_str(), BAD_CAST text.c_str());
  return set != nullptr ? Status::Ok() : Status(kErrorNotEnoughMemory);
}

Status Node::SetText(std::string_view text) {
  if (node_ == nullptr) return kErrorInvalidHandle;
  if (text.find('\0') != std::string_view::npos) return kErrorInvalidParameter;
  const std::string content(text);
  switch (node_->type) {
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
      // For these kinds the content is stored as it is. For an element the same call would parse
      // entity references in it, which is why elements get a text node built below.
      xmlNodeSetContent(node_, BAD_CAST content.c_str());
      return Status::Ok();
    case XML_ELEMENT_NODE:
      break;
    default:
      return kErrorInvalidParameter;
  }
  // Has to come before the free, since ForgetSubtree walks the children.
  if (auto* orphans = OrphansOf(node_)) {
    for (xmlNodePtr child = node_->children; child != nullptr; child = child->next) {
      ForgetSubtree(child, *orphans);
    }
  }
  xmlFreeNodeList(node_->children);
  // Cleared before the allocation, so that a failure leaves an element without children and not
  // one pointing at freed nodes.
  node_->children = node_->last = nullptr;
  if (!content.empty()) {
    xmlNodePtr text_node =
        xmlNewDocTextLen(node_->doc, BAD_CAST content.data(), static_cast<int>(content.size()));
    if (text_node == nullptr) return kErrorNotEnoughMemory;
    LinkLast(node_, text_node);
  }
  return Status::Ok();
}

Status Node::Remove() {
  if (node_ == nullptr) return kErrorInvalidHandle;
  const bool removable = node_->type == XML_ELEMENT_NODE || node_->type == XML_TEXT_NODE ||
                         node_->type == XML_CDATA_SECTION_NODE || node_->type == XML_COMMENT_NODE ||
                         node_->type == XML_PI_NODE;
  if (!removable) return kErrorInvalidParameter;
  if (auto* orphans = OrphansOf(node_)) ForgetSubtree(node_, *orphans);
  // xmlFreeNode does not detach a node, so without the unlink the parent and siblings would keep
  // pointers to freed memory.
  xmlUnlinkNode(node_);
  xmlFreeNode(node_);
  node_ = nullptr;
  return Status::Ok();
}

Status Node::AppendChild(Node child) {
  if (node_ == nullptr || child.node_ == nullptr) return kErrorInvalidHandle;
  xmlNodePtr moved = child.node_;
  const bool container = IsElement(node_) || node_->type == XML_DOCUMENT_NODE;
  const bool movable = moved->type == XML_ELEMENT_NODE || moved->type == XML_TEXT_NODE ||
                       moved->type == XML_CDATA_SECTION_NODE || moved->type == XML_COMMENT_NODE ||
                       moved->type == XML_PI_NODE;
  // Linking a node under itself or its own descendant would close a cycle, and every walk over the
  // tree relies on there being none.
  if (!container || !movable || moved->doc != node_->doc || IsAncestorOrSelf(moved, node_)) {
    return kErrorInvalidParameter;
  }
  if (node_->type == XML_DOCUMENT_NODE && IsElement(moved) &&
      xmlDocGetRootElement(node_->doc) != nullptr) {
    return kErrorInvalidParameter;  // a document has one root element
  }
  if (node_->type == XML_DOCUMENT_NODE && moved->type == XML_TEXT_NODE) {
    return kErrorInvalidParameter;
  }
  // Unlinking first matters when `moved` is already the last child: LinkLast would otherwise take
  // it for its own previous sibling.
  xmlUnlinkNode(moved);
  LinkLast(node_, moved);
  return Status::Ok();
}

std::string Node::Xml() const {
  if (node_ == nullptr) return {};
  xmlBufferPtr buffer = xmlBufferCreate();
  if (buffer == nullptr) return {};
  if (node_->type == XML_DOCUMENT_NODE) {
    // Writing a document child by child leaves out the XML declaration. The zeros ask for
    // indentation level 0 and no added formatting.
    for (xmlNodePtr child = node_->children; child != nullptr; child = child->next) {
      xmlNodeDump(buffer, node_->doc, child, 0, 0);
    }
  } else {
    xmlNodeDump(buffer, node_->doc, node_, 0, 0);
  }
  // Copied out before the buffer, which owns the characters, is freed.
  std::string text = Copy(xmlBufferContent(buffer));
  xmlBufferFree(buffer);
  return text;
}

}  // namespace platform::xml
