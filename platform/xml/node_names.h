#pragma once

#include <libxml/tree.h>

#include <string>
#include <string_view>

namespace platform::xml::internal {

// True when `node` is an element whose qualified name, as written in the document, is `name`.
bool ElementNamed(const xmlNode* node, std::string_view name);

// The qualified name of an element or attribute as written: "prefix:local" or "local".
std::string QualifiedName(const xmlNode* node);

}  // namespace platform::xml::internal
