#include <libxml/tree.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <memory>

#include "platform/xml/document.h"
#include "platform/xml/document_function.h"
#include "platform/xml/style_sheet_loader.h"

namespace platform::xml {
namespace {

struct StyleSheetDeleter {
  void operator()(xsltStylesheetPtr style) const { xsltFreeStylesheet(style); }
};
struct DocDeleter {
  void operator()(xmlDocPtr doc) const { xmlFreeDoc(doc); }
};
struct ContextDeleter {
  void operator()(xsltTransformContextPtr context) const { xsltFreeTransformContext(context); }
};
struct PrefsDeleter {
  void operator()(xsltSecurityPrefsPtr prefs) const { xsltFreeSecurityPrefs(prefs); }
};

using StyleSheet = std::unique_ptr<xsltStylesheet, StyleSheetDeleter>;
using Doc = std::unique_ptr<xmlDoc, DocDeleter>;

void Quiet(void*, const char*, ...) {}

// Marks the transform as having tried something refused, so that it fails as a whole.
int Refuse(xsltSecurityPrefsPtr, xsltTransformContextPtr context, const char*) {
  if (context != nullptr && context->_private != nullptr) {
    static_cast<internal::TransformState*>(context->_private)->refused = true;
  }
  return 0;
}

// Reading local files stays allowed (document() of cached feeds); everything that writes or
// reaches the network is refused.
std::unique_ptr<xsltSecurityPrefs, PrefsDeleter> RestrictivePrefs() {
  std::unique_ptr<xsltSecurityPrefs, PrefsDeleter> prefs(xsltNewSecurityPrefs());
  if (prefs == nullptr) return prefs;
  for (xsltSecurityOption option : {XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY,
                                    XSLT_SECPREF_WRITE_NETWORK, XSLT_SECPREF_READ_NETWORK}) {
    if (xsltSetSecurityPrefs(prefs.get(), option, Refuse) != 0) return nullptr;
  }
  return prefs;
}

// The result is handed back as UTF-8 text whatever encoding <xsl:output> names.
void ForceUtf8Output(xsltStylesheetPtr style) {
  if (style->encoding == nullptr) return;
  xmlFree(const_cast<xmlChar*>(style->encoding));
  style->encoding = xmlStrdup(BAD_CAST "UTF-8");
}

}  // namespace

platform::Result<std::string> Document::Transform(const Document& style_sheet,
                                                  const ReadDocumentFilter& read_documents) const {
  if (IsEmpty() || style_sheet.IsEmpty()) return kErrorInvalidHandle;
  // libxslt takes ownership of the style-sheet tree and may strip white space in the source, so
  // both work on copies and the caller's documents stay as they are.
  Doc style_copy(xmlCopyDoc(style_sheet.doc_, 1));
  Doc source(xmlCopyDoc(doc_, 1));
  if (style_copy == nullptr || source == nullptr) return kErrorNotEnoughMemory;
  StyleSheet style(xsltParseStylesheetDoc(style_copy.get()));
  if (style == nullptr) return kErrorInvalidData;
  style_copy.release();  // owned by `style` now
  if (style->errors != 0) return kErrorInvalidData;
  ForceUtf8Output(style.get());

  auto prefs = RestrictivePrefs();
  std::unique_ptr<xsltTransformContext, ContextDeleter> context(
      xsltNewTransformContext(style.get(), source.get()));
  if (prefs == nullptr || context == nullptr) return kErrorNotEnoughMemory;
  if (xsltSetCtxtSecurityPrefs(prefs.get(), context.get()) != 0) return kErrorNotEnoughMemory;
  if (!internal::InstallDocumentFunction(context.get())) return kErrorNotEnoughMemory;
  xsltSetTransformErrorFunc(context.get(), nullptr, Quiet);
  internal::TransformState state{false, &read_documents};
  context->_private = &state;

  Doc result(
      xsltApplyStylesheetUser(style.get(), source.get(), nullptr, nullptr, nullptr, context.get()));
  if (state.refused) return kErrorAccessDenied;
  if (result == nullptr || context->state != XSLT_STATE_OK) return kErrorInvalidData;

  xmlChar* text = nullptr;
  int size = 0;
  if (xsltSaveResultToString(&text, &size, result.get(), style.get()) != 0) {
    return kErrorInvalidData;
  }
  std::string output = text != nullptr ? std::string(reinterpret_cast<char*>(text), size) : "";
  xmlFree(text);
  return output;
}

}  // namespace platform::xml
