/*
 * Keeps one table of the brand folder's XML vocabulary and prints it as a Markdown page.
 * BrandFormat() builds the table on its first call and hands out the same object from then on;
 * BrandFormatMarkdown() walks it in order, so the order of entries is the order of the page. The
 * test compares the (file, element, attribute) triples with what the readers ask for, and the
 * printed text with docs/brand-format.md. Adding or renaming an attribute therefore means changing
 * reader, table and page together. The fallback and meaning texts are prose for people: no default
 * takes effect here.
 */
#include "brand/kit/brand_format.h"

namespace {

// These four texts fill the "When absent" column, shared so that the same case reads alike in each
// row. The table stores the bare pointers, which is fine for literals because they live as long as
// the program. Rewording one changes each row that uses it, and the page must then be printed
// anew.
constexpr const char* kRequired = "required: the element is left out without it";
// Nothing takes the attribute's place. A condition that spans several attributes goes into the
// meaning instead: a content button's icon and bitmap are both "none" here, though one of the two
// is required.
constexpr const char* kNone = "none";
// By the rule the page states, a flag is on when its text begins with "1": "1" and "10" turn it
// on, "true" does not.
constexpr const char* kOff = "0 (off)";
// For flags that are on when absent, so an author switches one off by writing a text that does not
// begin with "1", such as "0".
constexpr const char* kOn = "1 (on)";

// The menu items of settings.xml and mainmenu.xml share one reader.
std::vector<BrandAttributeFormat> MenuItemAttributes() {
  // Each call returns a fresh vector, so the two entries that use it hold equal but separate rows,
  // and a row changed here changes both sections of the page. The menuitem of searchengines.xml
  // shares the element's name but not these rows, as it describes an engine with its own
  // attributes. The file is part of the triple the test compares, so the equal names do not clash.
  return {
      {"separator", kOff, "1: a separator line; nothing else of the item is read"},
      {"feature", kNone,
       "a toolbar command name (e.g. SetHomePage, ToolbarSettings, AboutBox); an unknown name "
       "drops the item"},
      {"text", kRequired, "the item's caption (\"&\" shows as written)"},
      {"flybyhelp", kRequired, "the status-bar text while the item is highlighted"},
      {"url", kNone,
       "the address the item opens (http or https), read only when it has neither a feature nor "
       "menuitem children; an item with none of the three is left out"},
  };
}

}  // namespace

// The table is a function-local static: it is built once, even when two threads make the first
// call together, and it lives until the program ends. Callers may keep the reference and pointers
// into it, as the table is const and never grows.
const std::vector<BrandElementFormat>& BrandFormat() {
  // Entries are filled by position: file, element, where, meaning, attributes. The first four are
  // all plain strings, so two swapped ones still compile and show up on the page alone. Keep
  // entries of one file next to each other, because the page starts a new file heading whenever
  // the name changes. List a triple of file, element and attribute once, as the test refuses a
  // second. An element that may stand under several parents gets one entry that names them all in
  // "where", since the parent is not part of the triple.
  static const std::vector<BrandElementFormat> format = {
      {"settings.xml",
       "settings",
       "the document element",
       "the brand's addresses, pictures and switches",
       {
           {"logobitmap", kNone, "the logo button's picture (.bmp)"},
           {"logobitmapmask", kNone, "its mask (.bmp, black = shown)"},
           {"installcompleteurl", kNone, "opened once after a new install"},
           {"upgradecompleteurl", kNone, "opened once after an upgrade"},
           {"uninstallcompleteurl", kNone, "opened after the toolbar uninstalled itself"},
           {"brandhomepageurl", kNone, "the home page the SetHomePage command sets"},
           {"brandautosearchurl", kNone, "the address-bar search the SetAutoSearch command sets"},
           {"showautosearchoption", kOff, "1: first-run setup offers the address-bar search"},
           {"hidepersonalizationinstallscreens", kOff, "1: first-run setup asks nothing"},
           {"brandsearchbarurl", kNone, "the search pane page the SetSearchBar command sets"},
           {"brandversioncheckurl", kNone,
            "the automatic update check (%VERSION%, %LASTUPDATE% filled in)"},
           {"brandversioncheckmanualurl", kNone, "the update check of Check for updates"},
           {"emailpageurl", kNone, "the E-mail Page button (%PAGEURL%, %PAGETITLE%)"},
           {"autosearchsetcookieurl", kNone, "visited when the address-bar search is set"},
           {"blockedpopupdefaultsound", kNone, "the sound of a blocked popup (.wav)"},
           {"blockedpopupdefaultcursor", kNone, "the cursor shown after a blocked popup (.cur)"},
           {"popupblockerenabledicon", kNone, "the popup blocker button while on (.ico)"},
           {"popupblockerdisabledicon", kNone, "the popup blocker button while off (.ico)"},
           {"popupblockedicon", kNone, "the button a moment after a popup was blocked (.ico)"},
           {"popupallowedicon", kNone, "the button on a site whose popups are allowed (.ico)"},
           {"feedinfourl", kNone, "the page of the FeedInfoPage command"},
           {"loginstallurl", kNone, "pinged after a new install (%TOOLBAR_ID%, %VERSION%)"},
           {"logreinstallurl", kNone, "pinged after a reinstall"},
           {"logupgradeurl", kNone, "pinged after an upgrade"},
           {"loguninstallurl", kNone, "pinged at uninstall"},
           {"zipcodeoff", kOff, "1: no zip code is asked for or shown"},
           {"featureexcludepopupblocker", kOff, "1: the brand ships without the popup blocker"},
           {"featureexcludeticker", kOff, "1: the brand ships without the ticker"},
       }},
      {"settings.xml",
       "defaults",
       "a child of settings",
       "the options a new user starts with (each later a setting of the user)",
       {
           {"showbuttontext", kOn, "captions beside the buttons' pictures"},
           {"showhighlightbutton", kOn, "the highlight button"},
           {"showpopupblockerbutton", kOn, "the popup blocker button"},
           {"showsearchwords", kOn, "a button per search word"},
           {"keepsearchhistory", kOn, "the fields remember what was searched"},
           {"showemailpagebutton", kOn, "the E-mail Page button"},
           {"showseparators", kOn, "lines between groups of buttons"},
           {"defaultsearchid", "the first engine", "the id of the engine the toolbar starts on"},
           {"tickerasbuttononly", kOff, "1: the ticker is a plain button with a menu"},
           {"tickersize", "medium", "small, medium or large"},
           {"tickerspeed", "medium", "slow, medium or fast"},
           {"tickerdirection", "horizontal", "horizontal or vertical"},
           {"tickeropeninnewwindow", kOff, "1: ticker headlines open in a new window"},
           {"showheadlinedescriptions", kOn, "the My Content page shows descriptions"},
       }},
      {"settings.xml", "menuitem",
       "children of popupblockermenu (the popup blocker's menu) and of a contentbutton (its menu)",
       "one menu item; menuitem children make a submenu", MenuItemAttributes()},
      {"settings.xml",
       "feed",
       "children of newsfeeds",
       "a feed every user gets in their feed list (merged once)",
       {
           {"name", kRequired, "the feed's name in menus and on the My Content page"},
           {"url", kRequired, "the feed's address (http or https; anything else gets http://)"},
           {"ttl", "60", "minutes before the feed is fetched again"},
           {"disabled", kOff, "1: in the list but switched off"},
           {"image", kNone, "a picture for the feed in the ticker's menu (.ico)"},
       }},
      {"settings.xml",
       "contentbutton",
       "children of settings (any depth)",
       "a content button: a plain or drop-down button, or a small live page (the ticker, weather, "
       "horoscope)",
       {
           {"id", kRequired, "the button's name in the user's settings (ShowBtn<id>)"},
           {"feature", kNone,
            "a toolbar command name the button runs (MyNewsTicker makes it the ticker); unknown "
            "names are ignored"},
           {"url", kNone, "the address a click opens; a button needs a url or menu items"},
           {"offline", kNone, "the local page shown while working offline"},
           {"buttontext", kRequired, "the caption"},
           {"flybyhelp", kRequired, "the tooltip and status text"},
           {"icon", kNone, "the picture (.ico); an icon or a bitmap is required"},
           {"bitmap", kNone, "the picture (.bmp)"},
           {"bitmapmask", kNone, "the bitmap's mask (.bmp)"},
           {"showbydefault", kOff, "1: shown until the user hides it"},
           {"buttonstyle", "regular", "regular, wholedropdown, rightdropdown or browser"},
           {"size", "0", "a browser button's width in pixels (required for browser)"},
           {"buttoncontenturl", kNone,
            "the page a browser button shows (required for browser; %TOOLBAR_ZIPCODE%, "
            "%TOOLBAR_ZODIAC_SIGN%)"},
           {"cachelocal", kOff, "1: the page is downloaded and shown from the cache"},
           {"cachettl", "0", "minutes the cached page stays fresh (required with cachelocal)"},
           {"cachefilename", kNone, "the cached page's file name (required with cachelocal)"},
           {"cachexslt", kNone,
            "a style sheet that turns the downloaded feed into the page (the ticker's)"},
       }},
      {"settings.xml",
       "allow",
       "children of popupblockerwhitelist",
       "a site whose popups every user allows",
       {{"domain", kRequired, "the host name; its subdomains are allowed too"}}},
      {"searchengines.xml",
       "menuitem",
       "children of the document element, in menu order",
       "a search engine of the engine menu, or a separator",
       {
           {"separator", kOff, "1: a separator line; nothing else is read"},
           {"id", kRequired, "the engine's name in settings and histories"},
           {"text", kRequired, "the menu caption (\"&\" shows as written)"},
           {"buttontext", kRequired, "the engine button's caption while it is chosen"},
           {"flybyhelp", kRequired, "the engine button's tooltip"},
           {"url", kRequired, "the search address: each field's urlsubstitute is replaced"},
           {"icon", kNone, "the picture in the menu and on the button (.ico)"},
           {"bitmap", kNone, "the picture as a .bmp"},
           {"bitmapmask", kNone, "the bitmap's mask"},
           {"gobuttonsize", "30", "the Go button's width in pixels"},
           {"gobuttontext", "Go", "the Go button's caption"},
           {"canbedefault", kOff, "1: may be chosen as the default search"},
       }},
      {"searchengines.xml",
       "field",
       "children of an engine's menuitem",
       "a search field; an engine without one gets a text box that fills %s",
       {
           {"name", kRequired, "the field's name (histories are kept by it)"},
           {"type", kRequired, "textbox, combobox or droplist"},
           {"urlsubstitute", kRequired,
            "the placeholder the value replaces in the url (e.g. %q); with lastcommafirst its "
            "_first and _last forms"},
           {"defaultvalue", kNone, "the value a new field starts with"},
           {"size", "0", "the width in pixels (required above 0 for textbox and combobox)"},
           {"flybyhelp", kNone, "the tooltip"},
           {"historysize", "0", "how many past values a text box offers"},
           {"emptytext", kNone, "the grey prompt of an empty field"},
           {"required", kOff, "1: no search without a value"},
           {"primary", kOff, "1: the field that takes the focus and the search words"},
           {"persistlast", kOff, "1: the last value comes back next time"},
           {"lastcommafirst", kOff,
            "1: \"Last, First\" (or \"First Last\") fills <urlsubstitute>_last and _first"},
           {"nourlencode", kOff, "1: the value goes into the url as it is"},
       }},
      {"searchengines.xml",
       "comboitem",
       "children of a combobox field",
       "a choice of the combo box",
       {{"value", kRequired, "what goes into the url"},
        {"display", "the value", "what the list shows"}}},
      {"searchengines.xml",
       "droplistitem",
       "children of a droplist field",
       "a choice of the drop list",
       {{"value", kRequired, "what goes into the url"},
        {"text", kRequired, "the menu caption"},
        {"buttontext", kRequired, "the button's caption while chosen"},
        {"icon", kRequired, "the picture (.ico), not empty"}}},
      {"searchengines.xml",
       "smartmatch",
       "children of a field",
       "a pattern that reads the field's value back from a search page's address",
       {{"pattern", kRequired, "a regular expression whose first group is the value"},
        {"numdecodes", "0", "how many times the value is percent-decoded"}}},
      {"mainmenu.xml",
       "mainmenu",
       "the document element",
       "the logo button and its menu",
       {{"buttontext", kNone, "the logo button's caption"}}},
      {"mainmenu.xml", "menuitem", "children of mainmenu (menuitem children make a submenu)",
       "one item of the logo menu", MenuItemAttributes()},
  };
  return format;
}

// The text depends on nothing but the table and the literals below: no date, path or locale goes
// in. Two runs thus give the same bytes, which is what lets the test compare the page with a plain
// equality.
std::string BrandFormatMarkdown() {
  // Rules that hold across elements stand in this introduction, so that the rows need not repeat
  // them. The compiler joins the pieces as they are: a piece that ends in the middle of a sentence
  // needs its trailing space, and line breaks appear just where they are written out. The last
  // piece ends with one newline, and the first file heading brings the second, which makes the
  // blank line between them.
  std::string text =
      "# The brand folder\n\n"
      "<!-- Made by `ostrin-brand format` from the table the brand check keeps beside the "
      "toolbar's readers; a test fails when the two differ. -->\n\n"
      "A brand is one folder installed beside the toolbar module. `ostrin-brand check DIR` "
      "says what the toolbar would make of it; `ostrin-brand preview DIR OUTDIR` pictures it.\n\n"
      "Besides the three XML files below, the folder holds the pictures, sounds and cursor "
      "they name, `mycontent.xslt` (the My Content page, applied to the list of the user's "
      "feeds), the style sheets content buttons name, `feednotavailable.xml` (the feed shown "
      "while one is still downloading; the check tries every style sheet on it), "
      "`contextsearch.htm` (the browser's right-click search) and the offline pages content "
      "buttons name. Addresses are http or https; \"%TOOLBAR_ID%\", \"%TOOLBAR_ZIPCODE%\", "
      "\"%TOOLBAR_ZODIAC_SIGN%\" and \"%TOOLBAR_SEARCH_FIELD%\" are filled in every address. "
      "Flags are on when their text begins with \"1\". A page, or a page a style sheet makes, "
      "may carry a dark style under `@media (prefers-color-scheme: dark)`: the browser "
      "matches it while the desktop's palette is dark; a page without one is shown as it is.\n";
  // The file of the entry before; it starts empty, which differs from every file name in the
  // table, so the first entry gets a heading too.
  std::string file;
  for (const BrandElementFormat& element : BrandFormat()) {
    // One side is a std::string, so this compares characters and not pointers. With the 13 entries
    // grouped as they are, it is true three times: at the first entry of settings.xml, of
    // searchengines.xml and of mainmenu.xml.
    if (element.file != file) {
      file = element.file;
      text += "\n## " + file + "\n";
    }
    // The meaning comes before the place: for "allow" the sentence reads "a site whose popups
    // every user allows (children of popupblockerwhitelist)." The header and divider rows end with
    // a single newline, because a blank line would cut the attribute rows off from their table.
    text += "\n### `" + std::string(element.element) + "`\n\n" + element.meaning + " (" +
            element.where + ").\n\n| Attribute | When absent | Meaning |\n|---|---|---|\n";
    for (const BrandAttributeFormat& attribute : element.attributes) {
      // The three texts go in unescaped, so a vertical bar or a line break in one of them would
      // break the row into wrong cells. The Go button's width, for example, becomes a row with the
      // cells gobuttonsize, 30 and "the Go button's width in pixels".
      text += "| `" + std::string(attribute.name) + "` | " + attribute.fallback + " | " +
              attribute.meaning + " |\n";
    }
  }
  // The page ends with the newline of its last row and nothing after it; the stored page has to
  // end the same way.
  return text;
}
