/*
 * Selects nodes of a libxml2 tree by walking a slash-separated child path one step at a time. The
 * path is split and checked as a whole first, so a bad step anywhere gives an empty result before
 * a node is visited. A step other than "." then replaces the current list of nodes with their
 * matching children, and the last list is the answer.
 */
#include "platform/xml/path_evaluator.h"

#include <libxml/tree.h>

#include <optional>

#include "platform/xml/node_names.h"

namespace platform::xml::internal {
namespace {

bool IsNameChar(char c) {
  // Bytes from 0x80 up belong to UTF-8 sequences of non-ASCII name characters.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == '.' || static_cast<unsigned char>(c) >= 0x80;
}

bool IsNameStart(char c) {
  return IsNameChar(c) && c != '-' && c != '.' && !(c >= '0' && c <= '9');
}

bool IsNcName(std::string_view part) {
  if (part.empty() || !IsNameStart(part.front())) return false;
  for (char c : part) {
    if (!IsNameChar(c)) return false;
  }
  return true;
}

bool IsStep(std::string_view step) {
  if (step == "*" || step == ".") return true;
  const auto colon = step.find(':');
  if (colon == std::string_view::npos) return IsNcName(step);
  // The first colon parts prefix from local name. A second one is refused: "a:b:c" leaves "b:c",
  // and a colon is no name character.
  return IsNcName(step.substr(0, colon)) && IsNcName(step.substr(colon + 1));
}

// Splits the path into its steps; nullopt when any step is outside the language.
std::optional<std::vector<std::string_view>> Steps(std::string_view path) {
  std::vector<std::string_view> steps;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    // An empty step fails here, so "//a" (its first slash already removed) and "a//b" match
    // nothing.
    if (!IsStep(step)) return std::nullopt;
    steps.push_back(step);
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
    if (path.empty()) return std::nullopt;  // a trailing "/"
  }
  return steps;
}

bool StepMatches(const xmlNode* node, std::string_view step) {
  if (node->type != XML_ELEMENT_NODE) return false;
  return step == "*" || ElementNamed(node, step);
}

std::vector<xmlNodePtr> ApplyStep(const std::vector<xmlNodePtr>& context, std::string_view step) {
  if (step == ".") return context;
  std::vector<xmlNodePtr> next;
  for (xmlNodePtr parent : context) {
    for (xmlNodePtr child = parent->children; child != nullptr; child = child->next) {
      // The parents sit at one depth in document order, so appending children parent by parent
      // keeps that order without duplicates.
      if (StepMatches(child, step)) next.push_back(child);
    }
  }
  return next;
}

xmlNodePtr DocumentNodeOf(xmlNodePtr node) {
  if (node->doc != nullptr) return reinterpret_cast<xmlNodePtr>(node->doc);
  return node->type == XML_DOCUMENT_NODE ? node : nullptr;
}

}  // namespace

std::vector<xmlNodePtr> EvaluatePath(xmlNodePtr context, std::string_view path, bool first_only) {
  if (context == nullptr || path.empty()) return {};
  const bool absolute = path.front() == '/';
  if (absolute) path.remove_prefix(1);
  // Starting at the document node makes "/a" test the root element's own name.
  xmlNodePtr start = absolute ? DocumentNodeOf(context) : context;
  if (start == nullptr) return {};
  if (absolute && path.empty()) return {start};
  const auto steps = Steps(path);
  if (!steps) return {};
  std::vector<xmlNodePtr> nodes{start};
  for (std::size_t i = 0; i < steps->size() && !nodes.empty(); ++i) {
    nodes = ApplyStep(nodes, (*steps)[i]);
  }
  // The cut waits for the last step: in "a/b" the first a may hold no b while a later one does.
  if (first_only && nodes.size() > 1) nodes.resize(1);
  return nodes;
}

}  // namespace platform::xml::internal
