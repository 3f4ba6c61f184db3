#pragma once

#include <libxml/tree.h>

#include <string>
#include <string_view>

namespace platform::xml::internal {

// Sets up libxml2, libxslt and the safe style-sheet loader once per process; any thread.
void EnsureLibrariesReady();

// Parses `bytes` with the service's safe settings (no DTD or external entity read, no network,
// libxml2's expansion limits kept), then drops whitespace-only text nodes. `url` becomes the
// document's base address (may be empty); `dict`, when given, is shared with the document (the
// style-sheet loader needs that). Answers nullptr unless the bytes are well-formed XML with
// well-formed namespaces, and within the bounds of document_limits.h. The caller owns the result
// (xmlFreeDoc).
xmlDocPtr ParseBytes(std::string_view bytes, const std::string& url, xmlDictPtr dict = nullptr);

// Removes text nodes holding only white space under `node`, except where white space is
// significant: inside xsl:text and under xml:space="preserve".
void DropBlankText(xmlNodePtr node);

}  // namespace platform::xml::internal
