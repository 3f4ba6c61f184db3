#pragma once

#include <string>

#include "platform/xml/document.h"

namespace platform::xml::internal {

// What one transform keeps in its context's private pointer: whether it tried something refused,
// and what sees the documents document() reads.
struct TransformState {
  bool refused = false;
  const ReadDocumentFilter* read_documents = nullptr;
};

// Replaces libxslt's document loader (used by document(), xsl:import and xsl:include) with one
// that reads local files only, parsed with the service's safe settings, and hands what
// document() reads to the transform's filter. Called once, from
// EnsureLibrariesReady.
void InstallStyleSheetLoader();

// The local file path that a document address names: a plain path, or a file: address
// (percent escapes undone). Empty for any other scheme (http, https, ftp, ...).
std::string LocalPathOf(const std::string& address);

}  // namespace platform::xml::internal
