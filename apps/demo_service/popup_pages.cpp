/*
 * Serves three pages that open windows with and without a click. The main page combines
 * kPopupScript and kPopupBody and embeds the frame page; windows opened from either load
 * /popups/target with a `from` value that names their case. That value is the only query input
 * used.
 */
#include "apps/demo_service/popup_pages.h"

#include <string>

#include "apps/demo_service/page_layout.h"
#include "apps/demo_service/query_text.h"

namespace demo_service {
namespace {

using testing_support::HttpResponse;

// Passed as head markup, so openPopup is defined before a link in the body can be clicked. The
// load and timer calls run without a user action. `from` joins the address unencoded, so case
// names must stay plain words.
constexpr std::string_view kPopupScript =
    "<script>\n"
    "function openPopup(from) {\n"
    "  return window.open('/popups/target?from=' + from, '_blank', 'width=320,height=200');\n"
    "}\n"
    "window.addEventListener('load', function () { openPopup('load'); });\n"
    "setTimeout(function () { openPopup('timer'); }, 2000);\n"
    "</script>\n";

// "return false" keeps a click from also following "#". In the span case the click lands on the
// span while the handler sits on the link around it.
constexpr std::string_view kPopupBody =
    "<h1>Popup test page</h1>\n"
    "<p>This page opened a window while loading and opens another after two seconds.</p>\n"
    "<ul>\n"
    "<li><a id=\"link\" href=\"/popups/target?from=link\" target=\"_blank\">A link that opens "
    "a window</a></li>\n"
    "<li><a id=\"onclick\" href=\"#\" onclick=\"openPopup('onclick'); return false;\">A link "
    "whose click script opens a window</a></li>\n"
    "<li><a id=\"span-link\" href=\"#\" onclick=\"openPopup('span'); return false;\">"
    "<span id=\"span\">A span inside a link</span></a></li>\n"
    "<li><a id=\"twice\" href=\"#\" onclick=\"openPopup('first'); openPopup('second'); "
    "return false;\">One click, two windows</a></li>\n"
    "<li><a id=\"javascript\" href=\"javascript:openPopup('javascript')\">A javascript: "
    "link</a></li>\n"
    "<li><a id=\"javascript-mixed\" href=\"JavaScript:openPopup('javascript-mixed')\">"
    "A JavaScript: link in mixed case</a></li>\n"
    "</ul>\n"
    "<p id=\"plain\">Plain text: clicking here opens nothing.</p>\n"
    "<iframe id=\"frame\" src=\"/popups/frame\" width=\"400\" height=\"120\"></iframe>\n";

// The frame is a separate document without openPopup, so it calls window.open itself. Its script
// runs during parsing, not on the load event.
constexpr std::string_view kFrameBody =
    "<p>Inside the frame.</p>\n"
    "<a id=\"frame-link\" href=\"#\" onclick=\"window.open('/popups/target?from=frame-link', "
    "'_blank', 'width=320,height=200'); return false;\">A link in the frame</a>\n"
    "<script>window.open('/popups/target?from=frame-load', '_blank', "
    "'width=320,height=200');</script>\n";

}  // namespace

std::optional<HttpResponse> PopupPage(const testing_support::HttpRequest& request) {
  if (request.path == "/popups") {
    return HtmlResponse(HtmlPage("Popup test page", kPopupBody, kPopupScript));
  }
  if (request.path == "/popups/frame") return HtmlResponse(HtmlPage("Popup frame", kFrameBody));
  if (request.path == "/popups/target") {
    // Decoding comes first: escaping first would let "%3C" turn into "<" afterwards.
    std::string from = EscapeHtml(DecodeQueryComponent(request.QueryValue("from")));
    return HtmlResponse(
        HtmlPage("Popup window",
                 "<h1>A popup window</h1>\n<p>Opened by: <b id=\"from\">" + from + "</b></p>"));
  }
  return std::nullopt;
}

}  // namespace demo_service
