#pragma once

#include <libxslt/xsltInternals.h>

namespace platform::xml::internal {

// Replaces document() in one transform with a form that also takes plain file paths holding
// spaces or non-ASCII letters (libxslt accepts only well-formed URI references, so such paths
// would silently read nothing). Loading itself stays with libxslt's checked loader.
// Answers false when the function could not be installed.
bool InstallDocumentFunction(xsltTransformContextPtr context);

}  // namespace platform::xml::internal
