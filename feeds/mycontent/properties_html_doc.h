#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/browser/web_browser.h"
#include "platform/com/com_ptr.h"
#include "support/html/html_document.h"
#include "support/html/html_element.h"

// The page commands of a toolbar page: elements with the ids below send their command to the
// toolbar window when clicked.
//
// A page can carry these ids whoever wrote it, so a click counts only while `trusted_page`
// accepts the document's address at the moment of the click (the My Content page: exactly our
// own file); any other click, and any failure while handling one, does nothing.
//
// Ownership: made with `new` and held through ComPtr by the toolbar window, one per browser;
// the one made for a new document replaces the previous one. Threads: the browser window's.
class cPropertiesHtmlDoc : public cHtmlDocument {
 public:
  struct PageCommand {
    const char* element_id;
    std::uint32_t command;
  };
  // In the order they are looked up and compared.
  static const std::array<PageCommand, 4> kPageCommands;

  using PostCommand = std::function<void(std::uint32_t command)>;
  using TrustedPage = std::function<bool(std::string_view address)>;

  // Finds the elements of the browser's current document and subscribes to their clicks.
  cPropertiesHtmlDoc(platform::browser::WebBrowser* browser, PostCommand post_command,
                     TrustedPage trusted_page);

  void OnClick(cHtmlEvent& event) override;

  // How many of the four elements the page has (and were subscribed).
  int subscribed() const;

 protected:
  ~cPropertiesHtmlDoc() override;

 private:
  void HandleClick(cHtmlEvent& event);

  PostCommand post_command_;
  TrustedPage trusted_page_;
  std::array<platform::com::ComPtr<cHtmlElement>, 4> elements_;
};
