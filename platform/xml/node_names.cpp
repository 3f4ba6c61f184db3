/*
 * Compares and builds qualified names from the prefix and local name that libxml2 stores apart.
 */
#include "platform/xml/node_names.h"

#include <cstring>

namespace platform::xml::internal {
namespace {

std::string_view View(const xmlChar* text) {
  return text == nullptr ? std::string_view()
                         : std::string_view(reinterpret_cast<const char*>(text));
}

}  // namespace

bool ElementNamed(const xmlNode* node, std::string_view name) {
  if (node == nullptr || node->type != XML_ELEMENT_NODE) return false;
  const std::string_view local = View(node->name);
  const std::string_view prefix = node->ns != nullptr ? View(node->ns->prefix) : std::string_view();
  if (prefix.empty()) return local == name;
  // Compares in place, without building a string. For "dc:date" the length must be 2 + 1 + 4 = 7;
  // testing it first keeps the index in range and the prefix and local part from overlapping.
  return name.size() == prefix.size() + 1 + local.size() && name.starts_with(prefix) &&
         name[prefix.size()] == ':' && name.ends_with(local);
}

std::string QualifiedName(const xmlNode* node) {
  std::string name;
  if (node->ns != nullptr && node->ns->prefix != nullptr) {
    name.append(View(node->ns->prefix)).push_back(':');
  }
  name.append(View(node->name));
  return name;
}

}  // namespace platform::xml::internal
