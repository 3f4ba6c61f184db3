#pragma once

#include <libxml/HTMLparser.h>

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/browser/html_event.h"
#include "platform/browser/sink_list.h"

namespace platform::browser::fake {

// One loaded document of the fake: the parsed tree (libxml2's HTML parser) and the state the
// document model keeps beside it. Shared by the document, window, element and range objects of
// this load; `alive` turns false when its frame navigates away, after which they all fail.
class DomState {
 public:
  // Parses `body` (HTML; for XML content types the text is kept but there is no element tree,
  // as an engine that shows a feed as text). Never fails: a page that does not parse is empty.
  DomState(std::string url, std::string content_type, const std::string& body);
  ~DomState();
  DomState(const DomState&) = delete;
  DomState& operator=(const DomState&) = delete;

  const std::string& url() const { return url_; }
  const std::string& content_type() const { return content_type_; }
  const std::string& mime_description() const { return mime_description_; }
  std::string Title() const;
  xmlNode* Root() const;
  xmlNode* Body() const;
  // Elements in document order.
  std::vector<xmlNode*> Elements() const;
  xmlNode* ElementById(std::string_view id) const;

  // The body's rendered text, one entry per character, with the background colour set on it.
  const std::u32string& text() const { return text_; }
  std::vector<std::string>& colours() { return colours_; }
  std::optional<std::pair<std::size_t, std::size_t>>& selection() { return selection_; }

  SinkList<HtmlEventSink>& document_sinks() { return document_sinks_; }
  SinkList<HtmlEventSink>& window_sinks() { return window_sinks_; }
  // Click subscriptions per element.
  std::map<const xmlNode*, std::vector<com::ComPtr<HtmlEventSink>>>& click_sinks() {
    return click_sinks_;
  }

  bool alive = true;
  std::size_t scroll_position = 0;

 private:
  void CollectText(const xmlNode* node);

  std::string url_;
  std::string content_type_;
  std::string mime_description_;
  htmlDocPtr doc_ = nullptr;
  std::u32string text_;
  std::vector<std::string> colours_;
  std::optional<std::pair<std::size_t, std::size_t>> selection_;
  SinkList<HtmlEventSink> document_sinks_;
  SinkList<HtmlEventSink> window_sinks_;
  std::map<const xmlNode*, std::vector<com::ComPtr<HtmlEventSink>>> click_sinks_;
};

// Upper-case tag name of an element node.
std::string TagOf(const xmlNode* node);
std::string AttributeOf(const xmlNode* node, std::string_view name, bool* present = nullptr);

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace platform::browser::fake
