/*
 * Turns a brand folder into PNG pictures by running the given browser with the toolbar installed
 * in a throwaway folder tree. PreviewBrand reads the brand's captions and engines, builds the
 * sandbox, then drives one browser at scale 1 and another at scale 2 with text commands over a
 * socket. The sandbox comes before the browsers because it sets the environment they are started
 * in. Helpers report trouble by throwing Failure, which PreviewBrand turns into the result's error
 * text.
 */
#include "apps/brand_tool/brand_preview.h"

#include <signal.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <thread>

#include <QImage>
#include <QString>

#include "apps/brand_tool/automation_client.h"
#include "apps/regsvr/regsvr_command.h"
#include "config/brand_configuration.h"
#include "config/options.h"
#include "platform/net/offline.h"
#include "platform/registry/registry.h"
#include "platform/shell/process.h"
#include "platform/xml/document.h"
#include "search/engine_catalogue.h"
#include "search/engine_menu.h"

namespace brand_tool {
namespace {

namespace fs = std::filesystem;
namespace reg = platform::registry;
using namespace std::chrono_literals;

// Thrown by the helpers below and caught in PreviewBrand, so it does not reach that function's
// caller.
struct Failure {
  std::string what;
};

// What the preview needs to know of the brand to find its buttons.
struct BrandFacts {
  // Empty when mainmenu.xml does not load; TakePictures then leaves out the logo menu.
  std::string logo_caption;
  std::vector<SearchEngine> engines;  // separators left out
  std::string first_engine_caption;
};

// Gives null both when no document can be made and when the file does not load, so a caller can
// treat a file as optional.
std::unique_ptr<platform::xml::Document> LoadBrandFile(const std::string& path) {
  auto document = platform::xml::Document::Create();
  if (!document.ok() || !(*document)->Load(path)) return nullptr;
  return std::move(*document);
}

// File names are appended directly, so `folder` must end in a slash. A main menu or settings file
// that does not load is passed over, but without the engine list there is nothing to preview.
BrandFacts ReadBrandFacts(const std::string& folder) {
  BrandFacts facts;
  if (auto menu = LoadBrandFile(folder + "mainmenu.xml")) {
    facts.logo_caption = BrandConfiguration::ReadMainMenu(menu->DocumentElement()).buttontext;
  }
  Options defaults;
  // If settings.xml does not load, the starting engine is chosen from the values a new Options
  // holds.
  if (auto settings = LoadBrandFile(folder + "settings.xml")) {
    BrandConfiguration(folder).ReadDocument(settings->DocumentElement(), &defaults);
  }
  auto engines_file = LoadBrandFile(folder + "searchengines.xml");
  if (!engines_file) throw Failure{"searchengines.xml of the brand does not load"};
  const std::vector<SearchEngine> all = EngineCatalogue::ReadEngines(*engines_file);
  EngineMenuData menu = MakeEngineMenuData(all);
  const std::int32_t first = ChooseStartingEngine(menu, defaults.DefaultSearchId);
  for (const SearchEngine& engine : all) {
    if (engine.separator) continue;
    facts.engines.push_back(engine);
    // TakePictures looks for the engine button under this caption on its first press, before it
    // has picked an engine itself.
    if (engine.commandId == first) facts.first_engine_caption = engine.buttontext;
  }
  if (facts.engines.empty()) throw Failure{"the brand has no search engine the toolbar takes"};
  return facts;
}

// A fresh platform root with the toolbar installed from the brand folder and registered.
class PreviewSandbox {
 public:
  PreviewSandbox(const std::string& brand_folder, const PreviewPrograms& programs) {
    std::string pattern = (fs::temp_directory_path() / "ostrin-brand-preview-XXXXXX").string();
    // mkdtemp writes the unique name over the X characters in place, so `pattern` has to be a
    // writable string and holds the real path afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) throw Failure{"cannot make a temporary folder"};
    root_ = pattern;
    for (const char* dir : {"config", "data", "runtime", "machine", "prefix"}) {
      fs::create_directories(root_ / dir);
    }
    // The XDG rules ask for a runtime folder that only its owner can use, which is mode 0700.
    fs::permissions(root_ / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    ::setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (root_ / "runtime").c_str(), 1);
    ::setenv("OSTRIN_MACHINE_DIR", (root_ / "machine").c_str(), 1);
    // Whatever the brand's addresses say, nothing leaves the machine.
    for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY"}) {
      ::setenv(name, "http://127.0.0.1:9", 1);
    }
    // An inherited no_proxy would exempt hosts from the proxies set above, and all_proxy could
    // name another one.
    for (const char* name : {"no_proxy", "NO_PROXY", "all_proxy", "ALL_PROXY"}) ::unsetenv(name);
    // Runs last, so that the registration and the settings it writes land under the roots set
    // above.
    Install(brand_folder, programs.module);
  }
  ~PreviewSandbox() {
    // The error_code form keeps remove_all from reporting by exception, since a throw out of a
    // destructor would end the program.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  std::string Path(const std::string& name) const { return (root_ / name).string(); }

 private:
  void Install(const std::string& brand_folder, const std::string& module) {
    const fs::path prefix = root_ / "prefix";
    // The prefix folder exists already, so the brand's files go straight into it and the module is
    // then placed beside them.
    fs::copy(brand_folder, prefix, fs::copy_options::recursive);
    const fs::path installed = prefix / fs::path(module).filename();
    fs::copy_file(module, installed);
    std::ostringstream out, err;
    regsvr::Command command{regsvr::Action::kRegister, regsvr::Reporting::kReport,
                            installed.string()};
    // The registration's messages go into strings instead of the terminal, so that the error text
    // can become part of the Failure.
    if (regsvr::Run(command, out, err) != regsvr::kExitSuccess) {
      throw Failure{"the toolbar module does not register: " + err.str()};
    }
    auto options =
        reg::Key::Create(reg::Hive::kCurrentUser, OptionsKeyPath("Options"), reg::Access::kAll);
    // The order of the tests matters: `options` may be dereferenced only after ok() has held, and
    // || stops at the first step that fails.
    if (!options.ok() || !options->WriteBool("RunInitialSetup", false).ok() ||
        !platform::net::SetWorkOffline(true).ok()) {
      throw Failure{"cannot write the sandbox's settings"};
    }
  }

  fs::path root_;
};

// One browser at one scale, driven through its automation socket.
class PreviewBrowser {
 public:
  // The scale is part of the socket's name, so the two browsers of one sandbox do not share a
  // socket, and it goes into QT_SCALE_FACTOR, which Qt reads at program start. Once the
  // constructor returns, the band is showing and its place is known, so Band may be called at
  // once.
  PreviewBrowser(const PreviewSandbox& sandbox, const std::string& program, int scale)
      : socket_(sandbox.Path("automation-" + std::to_string(scale) + ".sock")), scale_(scale) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("QT_SCALE_FACTOR", std::to_string(scale).c_str(), 1);
    auto started =
        platform::shell::Process::Start(program, {"--automation-socket", socket_, "about:blank"});
    if (!started.ok()) throw Failure{"cannot start the browser " + program};
    process_.emplace(std::move(*started));
    if (!client_.Connect(socket_, 60s)) throw Failure{"the browser did not open its socket"};
    Must("wait-ready 30000", 35s);
    WaitForBand();
  }

  ~PreviewBrowser() {
    if (!process_) return;
    // The reply to "quit" is not looked at; the Wait below decides, and a browser that has not
    // ended after 20 seconds is killed and then waited for again.
    client_.Send("quit", 5s);
    if (!process_->Wait(20s).ok()) {
      ::kill(process_->pid(), SIGKILL);
      (void)process_->Wait(5s);
    }
  }

  // Turns an error reply, a closed connection or a timeout into a Failure that names the command,
  // so callers can use the returned text without a check.
  std::string Must(const std::string& command,
                   std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
    auto reply = client_.Send(command, timeout);
    if (!reply) throw Failure{command + ": " + client_.last_error()};
    return *reply;
  }

  // Presses the toolbar button with this caption (it opens its menu, if it has one).
  void Press(const std::string& caption) {
    // The reply is passed on just as it came, as the argument of the press command.
    const std::string at = Must("toolbar-button " + caption);
    Must("press " + at);
    std::this_thread::sleep_for(400ms);
  }

  // Picks the item of the open menu that shows `text` (menus may indent their items, and show
  // a doubled "&" as one).
  void Pick(const std::string& text) {
    std::string shown = text;
    // Searching on from at + 1 steps over the "&" that was kept: "Q&&A" becomes "Q&A", and "&&&&"
    // becomes "&&" rather than a single "&".
    for (auto at = shown.find("&&"); at != std::string::npos; at = shown.find("&&", at + 1)) {
      shown.erase(at, 1);
    }
    // The plain text is tried first; the item list is taken apart only when the browser refuses
    // it.
    if (client_.Send("menu " + text)) return;
    // The error answer lists the items: "... in: A, B, C".
    const std::string& answer = client_.last_error();
    // `answer` refers to the client's own error string, which the next Send clears, so it must be
    // used before another command goes out.
    const auto list = answer.find(" in: ");
    if (list == std::string::npos) throw Failure{"menu " + text + ": " + answer};
    // The 5 is the length of " in: ". The added ", " ends the last item like the others, so "A, B"
    // becomes "A, B, " and the loop yields both A and B.
    const std::string items = answer.substr(list + 5) + ", ";
    for (std::size_t at = 0, end; (end = items.find(", ", at)) != std::string::npos; at = end + 2) {
      const std::string item = items.substr(at, end - at);
      const auto first = item.find_first_not_of(' ');
      const std::string bare = first == std::string::npos ? "" : item.substr(first);
      if (bare == text || bare == shown) {
        // Sends the item with its leading spaces, as the browser listed it; only the comparison
        // drops them.
        Must("menu " + item);
        return;
      }
    }
    throw Failure{"the menu has no item " + text + ": " + answer};
  }

  // The window as it is, with an open menu drawn in.
  void Window(const std::string& path) { Must("screenshot " + path); }

  // The band alone.
  void Band(const std::string& path) {
    const std::string whole = path + ".window.png";
    Window(whole);
    QImage picture(QString::fromStdString(whole));
    // For a missing file this returns false without throwing, so a screenshot that was not written
    // is reported by the isNull test below.
    fs::remove(whole);
    if (picture.isNull()) throw Failure{"the browser wrote no picture"};
    // The band's place is kept in unscaled units while the picture has device pixels: at scale 2,
    // a band at y 60 with height 30 is cut out from row 120, 60 rows high.
    const QImage band = picture.copy(band_.x * scale_, band_.y * scale_, band_.width * scale_,
                                     band_.height * scale_);
    if (!band.save(QString::fromStdString(path), "PNG")) throw Failure{"cannot write " + path};
  }

 private:
  struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
  };

  // Waits until the browser shows the band, and keeps its place in the window.
  void WaitForBand() {
    const auto until = std::chrono::steady_clock::now() + 30s;
    for (;;) {
      std::istringstream bands(Must("bands"));
      std::string clsid, shown;
      // Reads the start of the reply as an id, a state and four numbers: "X shown 0 60 800 30"
      // gives x 0, y 60, width 800 and height 30. Another state or too few numbers means another
      // try.
      if (bands >> clsid >> shown && shown == "shown" &&
          bands >> band_.x >> band_.y >> band_.width >> band_.height) {
        break;
      }
      if (std::chrono::steady_clock::now() > until) throw Failure{"the toolbar did not show"};
      std::this_thread::sleep_for(200ms);
    }
    // The content buttons come a moment after the first page.
    std::this_thread::sleep_for(3500ms);
  }

  std::string socket_;
  int scale_;
  std::optional<platform::shell::Process> process_;
  AutomationClient client_;
  Rect band_;
};

// Makes an engine id fit for a file name: "web/uk 2" becomes "web_uk_2", and an empty id becomes
// "engine".
std::string FileNamePart(const std::string& id) {
  std::string part;
  for (char c : id) part += std::isalnum(static_cast<unsigned char>(c)) || c == '-' ? c : '_';
  return part.empty() ? "engine" : part;
}

void TakePictures(const BrandFacts& facts, const PreviewSandbox& sandbox,
                  const PreviewPrograms& programs, const std::string& out,
                  std::vector<std::string>* pictures) {
  auto picture = [&](const std::string& name) {
    pictures->push_back(out + name);
    return pictures->back();
  };
  {
    // The inner block makes the first browser quit before the one at scale 2 starts on the same
    // sandbox.
    PreviewBrowser browser(sandbox, programs.browser, 1);
    browser.Band(picture("toolbar-1x.png"));
    if (!facts.logo_caption.empty()) {
      browser.Press(facts.logo_caption);
      browser.Window(picture("logo-menu.png"));
      browser.Must("key Escape");
    }
    std::string caption = facts.first_engine_caption;
    browser.Press(caption);
    browser.Window(picture("engine-menu.png"));
    browser.Must("key Escape");
    for (const SearchEngine& engine : facts.engines) {
      browser.Press(caption);
      browser.Pick(engine.text);
      std::this_thread::sleep_for(400ms);
      // The engine button takes the caption of the engine chosen, so the next round has to look
      // for it under this name.
      caption = engine.buttontext;
      browser.Band(picture("engine-" + FileNamePart(engine.id) + ".png"));
    }
  }
  PreviewBrowser sharp(sandbox, programs.browser, 2);
  sharp.Band(picture("toolbar-2x.png"));
}

}  // namespace

PreviewResult PreviewBrand(const std::string& brand_folder, const std::string& out_folder,
                           const PreviewPrograms& programs) {
  PreviewResult result;
  // The added slash lets the helpers join file names by plain concatenation.
  const std::string brand = fs::path(brand_folder).string() + "/";
  const std::string out = fs::path(out_folder).string() + "/";
  try {
    if (!fs::is_directory(brand)) throw Failure{brand_folder + " is not a folder"};
    fs::create_directories(out);
    // Comes before the sandbox, so a brand without usable engines fails before anything is
    // installed.
    const BrandFacts facts = ReadBrandFacts(brand);
    PreviewSandbox sandbox(brand, programs);
    // Both browsers are gone when this returns, so the sandbox, removed at the end of the try
    // block, is no longer in use by them.
    TakePictures(facts, sandbox, programs, out, &result.pictures);
    result.ok = true;
  } catch (const Failure& failure) {
    result.error = failure.what;
  } catch (const fs::filesystem_error& error) {
    // Filesystem calls made without an error_code throw this type themselves, so it needs a
    // handler beside Failure.
    result.error = error.what();
  }
  return result;
}

}  // namespace brand_tool
