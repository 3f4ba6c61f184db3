#pragma once

#include <string>
#include <string_view>

namespace platform::browser {

// The description a document reports as its MIME type, from the content type it is shown as.
// A feed that the engine shows as plain text is recognised by its root element, for which the
// start of the document's text (`text_start`, a few hundred bytes are enough) is looked at.
std::string MimeTypeDescription(std::string_view content_type, std::string_view text_start);

// The feed content type of an XML text by its root element ("rss" -> application/rss+xml,
// "rdf:RDF" -> application/rdf+xml, "feed" -> application/atom+xml); "" when it is not a feed.
std::string FeedContentTypeOf(std::string_view text_start);

}  // namespace platform::browser
