/*
 * Runs the toolbar's own readers over a brand's XML files while a ReadRecorder observes them, then
 * adds checks the readers do not make. CheckBrandFolder hands the folder to a BrandChecker, whose
 * Run goes through the files one after another and collects everything in one report. For
 * settings, engines and main menu the path is the same: Load parses the file, the reader runs
 * under observation, and Report passes values on to CheckValue and ids to CheckIds. The sample
 * feed and the settings come first because later steps use what they leave in the members.
 */
#include "brand/kit/brand_check.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <set>

#include "brand/kit/read_recorder.h"
#include "config/brand_configuration.h"
#include "feeds/mycontent/my_content_index.h"
#include "platform/ui/image.h"
#include "platform/ui/sound.h"
#include "platform/xml/document.h"
#include "search/engine_catalogue.h"
#include "support/unsigned_text.h"

namespace {

namespace fs = std::filesystem;
using platform::xml::Document;
using platform::xml::Node;
namespace attr = brand_attributes;

constexpr const char* kSampleFeed = "feednotavailable.xml";

// Placeholders the toolbar fills in every address whatever the engine's fields are.
const std::set<std::string> kToolbarPlaceholders = {"%TOOLBAR_ID%",
                                                    "%TOOLBAR_ZIPCODE%",
                                                    "%TOOLBAR_ZODIAC_SIGN%",
                                                    "%TOOLBAR_SEARCH_FIELD%",
                                                    "%VERSION%",
                                                    "%LASTUPDATE%",
                                                    "%PAGEURL%",
                                                    "%PAGETITLE%"};

// Attributes that name a file of the brand folder, and what kind of file.
enum class FileKind { kPicture, kSound, kCursor, kPage, kStyleSheet };
// The keys are lower case and are compared exactly with the attribute name in CheckValue. An entry
// here makes the file's presence checked; its kind chooses the further test in CheckFile.
const std::map<std::string, FileKind> kFileAttributes = {
    {"logobitmap", FileKind::kPicture},
    {"logobitmapmask", FileKind::kPicture},
    {"bitmap", FileKind::kPicture},
    {"bitmapmask", FileKind::kPicture},
    {"icon", FileKind::kPicture},
    {"image", FileKind::kPicture},
    {"popupblockerenabledicon", FileKind::kPicture},
    {"popupblockerdisabledicon", FileKind::kPicture},
    {"popupblockedicon", FileKind::kPicture},
    {"popupallowedicon", FileKind::kPicture},
    {"blockedpopupdefaultsound", FileKind::kSound},
    {"blockedpopupdefaultcursor", FileKind::kCursor},
    {"offline", FileKind::kPage},
    {"cachexslt", FileKind::kStyleSheet},
};

// Attributes holding a width in pixels.
const std::set<std::pair<std::string, std::string>> kWidthAttributes = {
    {"contentbutton", "size"}, {"field", "size"}, {"menuitem", "gobuttonsize"}};

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which
// bytes of UTF-8 text can be where char is signed.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool IsWebAddress(const std::string& value) {
  const std::string lower = Lower(value);
  return lower.starts_with("http://") || lower.starts_with("https://");
}

// The ending of the name decides, in any case: "People.ICO" is an icon, and a name with neither
// ending is tried as a bitmap.
platform::ui::ImageKind PictureKindOf(const std::string& name) {
  const std::string lower = Lower(name);
  if (lower.ends_with(".ico")) return platform::ui::ImageKind::kIcon;
  if (lower.ends_with(".cur")) return platform::ui::ImageKind::kCursor;
  return platform::ui::ImageKind::kBitmap;
}

// One check of one folder. The folder name must end in "/", since file names are appended to it
// directly. Run moves the report out, so an object serves for one run.
class BrandChecker {
 public:
  explicit BrandChecker(std::string folder) : folder_(std::move(folder)) {}

  // The order matters: LoadSample fills sample_, without which CheckSettings would skip trying the
  // style sheets, and CheckSettings fills defaults_ and default_search_line_, which CheckEngines
  // compares with the engines.
  BrandCheckReport Run() {
    if (!fs::is_directory(folder_)) {
      // A folder that cannot be read is told by this flag and text, with no finding, so an empty
      // list of findings alone does not mean a good brand.
      report_.readable = false;
      report_.unreadable = folder_ + " is not a folder that can be read";
      return report_;
    }
    LoadSample();
    CheckSettings();
    CheckEngines();
    CheckMainMenu();
    CheckMyContentStyleSheet();
    RequireFile("contextsearch.htm", "the page the browser's right-click search opens");
    return std::move(report_);
  }

 private:
  // An empty Node stands for the file as a whole: the finding then has an empty element name.
  void Add(const std::string& file, const Node& element, std::string attribute, std::string problem,
           std::string fix) {
    report_.findings.push_back({file, element.Line(), element ? element.Name() : "",
                                std::move(attribute), std::move(problem), std::move(fix)});
  }

  // The document, or null with a finding when it is missing or not well formed.
  std::unique_ptr<Document> Load(const std::string& name, const std::string& consequence) {
    if (!fs::is_regular_file(folder_ + name)) {
      Add(name, Node(), "", "the file is missing: " + consequence, "add " + name);
      return nullptr;
    }
    auto document = Document::Create();
    if (!document.ok() || !(*document)->Load(folder_ + name)) {
      Add(name, Node(), "", "the file is not well-formed XML: " + consequence,
          "check it with an XML validator");
      return nullptr;
    }
    return std::move(*document);
  }

  // A missing or malformed sample gives its finding here and leaves sample_ null; the style sheet
  // trials are then skipped, so the one cause is not reported again for each sheet.
  void LoadSample() {
    if (!fs::is_regular_file(folder_ + kSampleFeed)) {
      RequireFile(kSampleFeed, "the page shown while a feed is still downloading");
      return;
    }
    sample_ = Load(kSampleFeed, "it stands in for feeds not downloaded yet");
  }

  // Tests presence only; the content of the file is not looked at.
  void RequireFile(const std::string& name, const std::string& what) {
    if (fs::is_regular_file(folder_ + name)) return;
    Add(name, Node(), "", "the file is missing: " + what + " has nothing to show", "add " + name);
  }

  void CheckSettings() {
    auto document = Load("settings.xml",
                         "the toolbar shows none of the brand's buttons, feeds "
                         "or menus and uses built-in defaults");
    if (!document) return;
    BrandConfiguration configuration(folder_);
    ReadRecorder recorder;
    {
      // The braces end the observer's life as soon as the reader returns, before the recorder is
      // evaluated and the checks below read the document themselves.
      attr::ScopedReadObserver observing(&recorder);
      configuration.ReadDocument(document->DocumentElement(), &defaults_);
    }
    Report(recorder, *document, "settings.xml");
    default_search_line_ = DefaultsLine(*document);
  }

  // The line of the first defaults element, kept because the document is gone when CheckEngines
  // needs it; 0 when there is no such element.
  static int DefaultsLine(const Document& document) {
    auto found = document.DocumentElement().GetElementsByTagName("defaults");
    return found.empty() ? 0 : found.front().Line();
  }

  void CheckEngines() {
    auto document = Load("searchengines.xml", "the toolbar has no search engine");
    if (!document) return;
    ReadRecorder recorder;
    std::vector<SearchEngine> engines;
    {
      attr::ScopedReadObserver observing(&recorder);
      engines = EngineCatalogue::ReadEngines(*document);
    }
    Report(recorder, *document, "searchengines.xml");
    std::vector<Node> elements;  // the non-separator menuitems, as the reader numbers them
    for (const Node& element : document->GetElementsByTagName("menuitem")) {
      // Leaving separators out keeps the positions in step with the command ids: with an engine, a
      // separator and an engine, the second engine has offset 1 and must meet elements[1], not
      // elements[2].
      if (element.GetAttribute("separator").value_or("").starts_with("1")) continue;
      elements.push_back(element);
    }
    // A brand that names no default engine has nothing to look up, so the search starts as already
    // satisfied.
    bool default_found = defaults_.DefaultSearchId.empty();
    for (const SearchEngine& engine : engines) {
      if (engine.separator) continue;
      // As an unsigned number, an id below kFirstEngineCommandId becomes huge and fails the bound
      // test, like one past the end.
      const auto index = static_cast<std::size_t>(engine.commandId - kFirstEngineCommandId);
      if (index < elements.size()) CheckPlaceholders(engine, elements[index]);
      if (engine.id == defaults_.DefaultSearchId && engine.canbedefault) default_found = true;
    }
    if (!default_found) {
      // Filled in by hand instead of through Add, because the finding belongs to settings.xml,
      // whose nodes no longer exist here; only the line was kept.
      report_.findings.push_back(
          {"settings.xml", default_search_line_, "defaults", "defaultsearchid",
           "no engine with the id " + Quoted(defaults_.DefaultSearchId) +
               " and canbedefault=\"1\" is in searchengines.xml: the toolbar starts on the first "
               "engine instead",
           "name an engine that can be the default"});
    }
  }

  // The placeholders of the engine's address against the fields that fill them.
  void CheckPlaceholders(const SearchEngine& engine, const Node& element) {
    const std::vector<Node> field_elements = element.GetElementsByTagName("field");
    for (std::size_t i = 0; i < engine.fields.size(); ++i) {
      const SearchFieldSpec& field = engine.fields[i];
      // The finding should point at the field's own element, which is found by name. Without a
      // match it points at the engine's menuitem; among equal names the last one wins.
      Node at = element;
      for (const Node& candidate : field_elements) {
        if (candidate.GetAttribute("name") == field.name) at = candidate;
      }
      CheckFieldUsed(engine, field, at);
    }
    // The closing "%" is optional, so "%s" and "%PAGEURL%" are each one token. A token cannot
    // begin with a digit, so the escape %20 is not matched at all, while %E4 is and needs the test
    // for hex digits below.
    static const std::regex kToken("%[A-Za-z_][A-Za-z0-9_]*%?");
    std::set<std::string> reported;
    for (std::sregex_iterator it(engine.url.begin(), engine.url.end(), kToken), end; it != end;
         ++it) {
      const std::string token = it->str();
      if (kToolbarPlaceholders.count(token) != 0 || Filled(engine, token)) continue;
      if (token.size() >= 3 && std::isxdigit(static_cast<unsigned char>(token[1])) &&
          std::isxdigit(static_cast<unsigned char>(token[2]))) {
        continue;  // an escape such as %E4
      }
      // A token used several times in one address is reported once per engine.
      if (!reported.insert(token).second) continue;
      Add("searchengines.xml", element, "url",
          "the address uses " + token + ", which no field of engine " + Quoted(engine.id) +
              " fills: it is sent as written",
          "add a field with urlsubstitute=" + Quoted(token) + ", or take it out of the url");
    }
  }

  // Whether a field's placeholder is the start of `token` (a plain field replaces every
  // occurrence of its placeholder, so "%q" fills "%query" too).
  static bool Filled(const SearchEngine& engine, const std::string& token) {
    for (const SearchFieldSpec& field : engine.fields) {
      const std::string& base = field.urlsubstitute;
      // Every string starts with the empty one, so a field without a placeholder would otherwise
      // seem to fill every token.
      if (base.empty()) continue;
      // A name field's bare placeholder is its own finding (CheckFieldUsed), not this one.
      if (token.starts_with(base)) return true;
    }
    return false;
  }

  // The reverse of the token check: this one starts from a field and asks whether the address uses
  // it. A plain field needs its placeholder anywhere in the address, and a last-comma-first field
  // needs one of its two parts.
  void CheckFieldUsed(const SearchEngine& engine, const SearchFieldSpec& field, const Node& at) {
    const std::string& base = field.urlsubstitute;
    const std::string& url = engine.url;
    const bool bare = url.find(base) != std::string::npos;
    if (field.flags & kFieldLastCommaFirst) {
      // One part is enough. For the placeholder "%name", an address with "%name_last" passes,
      // while "name=%name" gives a finding that also says the bare "%name" is sent as written.
      const bool split = url.find(base + "_first") != std::string::npos ||
                         url.find(base + "_last") != std::string::npos;
      if (split) return;
      Add("searchengines.xml", at, "lastcommafirst",
          "with lastcommafirst=\"1\" the toolbar fills " + base + "_first and " + base +
              "_last, and the address has neither" +
              (bare ? " (its " + base + " is sent as written)" : "") + ": what is typed in field " +
              Quoted(field.name) + " is never searched",
          "write " + base + "_last and " + base +
              "_first in the engine's url, or remove "
              "lastcommafirst");
      return;
    }
    if (bare) return;
    Add("searchengines.xml", at, "urlsubstitute",
        "engine " + Quoted(engine.id) + "'s address never uses " + base +
            ": what is typed in field " + Quoted(field.name) + " is never searched",
        "put " + base + " in the engine's url, or remove the field");
  }

  void CheckMainMenu() {
    auto document = Load("mainmenu.xml", "the logo button has no menu");
    if (!document) return;
    ReadRecorder recorder;
    {
      attr::ScopedReadObserver observing(&recorder);
      // The menu this returns is not used; the call is made for the reads it causes while the
      // recorder observes.
      BrandConfiguration::ReadMainMenu(document->DocumentElement());
    }
    Report(recorder, *document, "mainmenu.xml");
  }

  void CheckMyContentStyleSheet() {
    const std::string name = "mycontent.xslt";
    if (!fs::is_regular_file(folder_ + name)) {
      RequireFile(name, "the My Content page");
      return;
    }
    // Without a sample there is nothing to transform, and the sample's own finding is already in
    // the report.
    if (!sample_) return;
    auto index = Document::Create();
    if (!index.ok()) return;
    // The trial input is an index made in memory that lists the sample as its only feed, because
    // this sheet gets an index of feeds and not a feed.
    const std::string xml = MyContentIndexXml({folder_ + kSampleFeed});
    if (!(*index)->LoadBytes(xml, folder_ + "mycontent.xml")) return;
    // The empty Node makes a failed trial a finding about the style sheet file itself, not about
    // an element that names it.
    CheckTransform(**index, name, Node(), name);
  }

  // Runs a style sheet of the brand on `input` as the toolbar would.
  void CheckTransform(const Document& input, const std::string& sheet_name, const Node& element,
                      const std::string& file) {
    // A sheet that is missing or malformed is reported by Load under the sheet's own name; only
    // the outcome of the transformation goes to `file` and `element`.
    auto sheet = Load(sheet_name, "the pages made with it stay empty");
    if (!sheet) return;
    auto result = input.Transform(*sheet);
    if (!result.ok()) {
      Add(file, element, element ? "cachexslt" : "",
          sheet_name + " does not transform the brand's sample feed (" + kSampleFeed +
              "): the page made with it keeps its old content",
          "fix the style sheet so that it transforms an RSS feed");
    } else if (result->empty()) {
      Add(file, element, element ? "cachexslt" : "",
          sheet_name + " makes an empty page of the brand's sample feed (" + kSampleFeed + ")",
          "check what the style sheet matches");
    }
  }

  void Report(const ReadRecorder& recorder, const Document& document, const std::string& file) {
    // The recorder and the callback both append to report_.findings during this one call, so
    // neither may keep a reference or iterator into the list while the other can add to it.
    recorder.Report(
        document.DocumentElement(), file,
        [&](const Node& element, const std::string& attribute, const std::string& value) {
          CheckValue(file, element, attribute, value);
        },
        &report_.findings);
    CheckIds(document, file);
  }

  void CheckValue(const std::string& file, const Node& element, const std::string& attribute,
                  const std::string& value) {
    // The test goes by the ending, so it covers "url" and any longer name that ends in it. An
    // empty value is passed over.
    if (attribute.ends_with("url") && !value.empty() && !IsWebAddress(value)) {
      Add(file, element, attribute,
          Quoted(value) + " is not an http or https address" +
              (element.Name() == "feed" ? ": the toolbar puts \"http://\" in front of it" : ""),
          "write the whole address, beginning with https:// or http://");
    }
    if (kWidthAttributes.count({element.Name(), attribute}) != 0) {
      // A value that is not a number gives no width and is passed over here; 1000 is accepted and
      // 1001 is a finding.
      auto width = support::ParseUnsigned(value);
      if (width && *width > kWidestBrandControl) {
        Add(file, element, attribute, value + " pixels is wider than a toolbar can show",
            "use at most " + std::to_string(kWidestBrandControl) + " pixels");
      }
    }
    auto kind = kFileAttributes.find(attribute);
    // An empty value would make the path the brand folder itself, which is no regular file, and so
    // give a false finding.
    if (kind != kFileAttributes.end() && !value.empty()) {
      CheckFile(file, element, attribute, value, kind->second);
    }
  }

  void CheckFile(const std::string& file, const Node& element, const std::string& attribute,
                 const std::string& value, FileKind kind) {
    const std::string path = folder_ + value;
    if (!fs::is_regular_file(path)) {
      Add(file, element, attribute, Quoted(value) + " is not in the brand folder",
          "add the file, or correct the name (names are case-sensitive)");
      return;
    }
    switch (kind) {
      case FileKind::kPicture:
      case FileKind::kCursor: {
        auto picture_kind =
            kind == FileKind::kCursor ? platform::ui::ImageKind::kCursor : PictureKindOf(value);
        if (!platform::ui::LoadImageFile(path, picture_kind)) {
          Add(file, element, attribute, Quoted(value) + " cannot be read as a picture",
              "save it as a .bmp, .ico or .cur file");
        }
        break;
      }
      case FileKind::kSound:
        if (!platform::ui::IsPlayableSoundFile(path)) {
          Add(file, element, attribute, Quoted(value) + " is not a playable .wav sound",
              "save it as a RIFF/WAVE file");
        }
        break;
      case FileKind::kStyleSheet:
        // With no sample, the presence of the sheet is all that can be checked.
        if (sample_) CheckTransform(*sample_, value, element, file);
        break;
      // For a page, being there is the whole test.
      case FileKind::kPage:
        break;
    }
  }

  // Two elements of one kind with the same id: the later is shadowed by the earlier.
  void CheckIds(const Document& document, const std::string& file) {
    struct Kind {
      const char* element;
      const char* attribute;
    };
    // A feed is identified by its address, the other two by id. The map below is new for each
    // kind, so a content button and a menuitem may share an id.
    for (const Kind& kind :
         {Kind{"contentbutton", "id"}, Kind{"menuitem", "id"}, Kind{"feed", "url"}}) {
      std::map<std::string, int> first_line;
      for (const Node& element : document.GetElementsByTagName(kind.element)) {
        auto id = element.GetAttribute(kind.attribute);
        if (!id || id->empty()) continue;
        auto [at, inserted] = first_line.emplace(Lower(*id), element.Line());
        if (inserted) continue;
        Add(file, element, kind.attribute,
            Quoted(*id) + " is already used on line " + std::to_string(at->second) +
                ": the toolbar finds only the first of the two",
            std::string("give each ") + kind.element + " its own " + kind.attribute);
      }
    }
  }

  std::string folder_;
  BrandCheckReport report_;
  // Null when the sample feed is missing or malformed; users test it first.
  std::unique_ptr<Document> sample_;
  // What the settings reader filled in; CheckEngines takes DefaultSearchId from it.
  Options defaults_;
  int default_search_line_ = 0;
};

}  // namespace

BrandCheckReport CheckBrandFolder(const std::string& folder) {
  std::string path = folder;
  // Adds the "/" that BrandChecker relies on. An empty name stays empty and is reported as
  // unreadable, where "/" would have meant the root folder.
  if (!path.empty() && path.back() != '/') path += '/';
  return BrandChecker(path).Run();
}
