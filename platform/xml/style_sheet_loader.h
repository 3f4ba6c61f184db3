#pragma once

#include <string>

namespace platform::xml::internal {

// Replaces libxslt's document loader (used by document(), xsl:import and xsl:include) with one
// that reads local files only, parsed with the service's safe settings. Called once, from
// EnsureLibrariesReady.
void InstallStyleSheetLoader();

// The local file path that a document address names: a plain path, or a file: address
// (percent escapes undone). Empty for any other scheme (http, https, ftp, ...).
std::string LocalPathOf(const std::string& address);

}  // namespace platform::xml::internal
