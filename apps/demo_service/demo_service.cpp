/*
 * Builds the brand's service and sends each request to the code that answers it. Create opens the
 * ping log and reads the brand files first, then builds the object, and binds the port last, so no
 * request meets a half-built service. A single handler passes every request to Answer, which
 * decides by method, then by path, and then asks the page families in turn. Requests run on
 * several threads at once: the options and brand files stay as they were at construction, and what
 * pings and admin calls change is kept in PingLog and UpdateState.
 */
#include "apps/demo_service/demo_service.h"

#include <fstream>
#include <sstream>

#include "apps/demo_service/brand_pages.h"
#include "apps/demo_service/feed_documents.h"
#include "apps/demo_service/feed_pages.h"
#include "apps/demo_service/page_layout.h"
#include "apps/demo_service/personal_pages.h"
#include "apps/demo_service/ping_log.h"
#include "apps/demo_service/popup_pages.h"
#include "apps/demo_service/query_text.h"
#include "apps/demo_service/search_pages.h"
#include "apps/demo_service/update_state.h"
#include "apps/demo_service/word_search_pages.h"
#include "testing/http_server/http_server.h"

namespace demo_service {
namespace {

using testing_support::HttpRequest;
using testing_support::HttpResponse;

// The brand files an update announcement can name; nothing else of the folder is ever served.
constexpr std::string_view kBrandFileNames[] = {"settings.xml", "mainmenu.xml",
                                                "searchengines.xml"};
constexpr std::string_view kBrandPrefix = "/brand/";
constexpr std::size_t kMaxVersionLength = 32;

// An empty folder name gives an empty map, which Admin later reads as no brand folder given. With
// a folder, one file that cannot be opened fails the whole start. The contents are kept in memory,
// so later edits on disk are not served until a restart.
platform::Result<std::map<std::string, std::string>> ReadBrandFiles(const std::string& folder) {
  std::map<std::string, std::string> files;
  if (folder.empty()) return files;
  for (std::string_view name : kBrandFileNames) {
    std::ifstream file(folder + "/" + std::string(name), std::ios::binary);
    if (!file) return platform::kErrorFileNotFound;
    std::ostringstream content;
    content << file.rdbuf();
    files.emplace(name, std::move(content).str());
  }
  return files;
}

// Versions and hotfix words end up inside the update document's attributes and addresses, so only
// the characters a version number is written with are taken.
bool IsVersionText(std::string_view text) {
  // Empty text passes, because an empty version is how /admin/offer withdraws an offer. 32
  // characters are accepted and 33 refused.
  if (text.size() > kMaxVersionLength) return false;
  for (char c : text) {
    bool allowed = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                   c == '.' || c == '-' || c == '_';
    if (!allowed) return false;
  }
  return true;
}

// Eighteen digits at most keep the value below 10^18, which fits a signed 64-bit integer; nineteen
// digits might not.
bool IsStamp(std::string_view text) {
  return !text.empty() && text.size() <= 18 &&
         text.find_first_not_of("0123456789") == std::string_view::npos;
}

HttpResponse NotFound() {
  return HttpResponse::Text(404, "No page at this address.\n");
}

}  // namespace

platform::Result<std::unique_ptr<DemoService>> DemoService::Create(DemoServiceOptions options) {
  auto pings = PingLog::Create(options.log_path);
  if (!pings.ok()) return pings.status();
  auto brand_files = ReadBrandFiles(options.brand_dir);
  if (!brand_files.ok()) return brand_files.status();
  // The constructor is private, so make_unique cannot call it. The log path and brand folder were
  // read above, before the options are moved away; from here on only the service's own copy is
  // used.
  std::unique_ptr<DemoService> service(new DemoService(std::move(options), std::move(pings).value(),
                                                       std::move(brand_files).value()));
  // On failure the returned error drops the service, and its destructor stops the server. Whatever
  // made Start fail is reported as a taken port.
  if (!service->server_->Start(service->options_.port)) return platform::kErrorAlreadyExists;
  return service;
}

// Members are initialised in the order the class declares them, so update_ and feeds_ can read
// options_, while the parameter it came from is already moved out. The server is declared last and
// therefore destroyed first.
DemoService::DemoService(DemoServiceOptions options, std::unique_ptr<PingLog> pings,
                         std::map<std::string, std::string> brand_files)
    : options_(std::move(options)),
      pings_(std::move(pings)),
      brand_files_(std::move(brand_files)),
      update_(std::make_unique<UpdateState>(
          UpdateAnnouncement{options_.offered_version, "false", {}, {}})),
      feeds_(std::make_unique<FeedPages>(options_.clock)),
      server_(std::make_unique<testing_support::HttpServer>()) {
  // One handler for every path, so that the fixture server's own test routes stay unreachable.
  server_->RoutePrefix("/", [this](const HttpRequest& request) { return Answer(request); });
}

// The handler holds a bare this, so the server is stopped before the members it uses are
// destroyed. After an explicit Stop this is a second call.
DemoService::~DemoService() {
  Stop();
}

int DemoService::port() const {
  return server_->port();
}

std::string DemoService::BaseUrl() const {
  return server_->Url("/");
}

void DemoService::TrimRequestRecord() {
  server_->ClearRequests();
}

void DemoService::Stop() {
  server_->Stop();
}

// The order matters where prefixes are near each other: /log/install is recorded as a ping, while
// /log alone shows the list. HEAD takes the same way as GET, so a HEAD request to a ping address
// is recorded too.
HttpResponse DemoService::Answer(const HttpRequest& request) {
  const std::string& path = request.path;
  if (request.method != "GET" && request.method != "HEAD") {
    return HttpResponse::Text(405, "Only GET is answered here.\n");
  }
  if (path.starts_with("/log/") || path == "/set-search-cookie") return RecordPing(request);
  if (path == "/log") return PingListPage();
  if (path.starts_with("/admin/")) return Admin(request);
  if (path == "/update.xml") {
    // BaseUrl carries the port really bound, so addresses built from it lead back here even when
    // port 0 was asked for.
    return TypedResponse(UpdateDocument(update_->Current(), request.QueryValue("last"), BaseUrl()),
                         "application/xml");
  }
  if (path == "/update/installer") {
    return TypedResponse(InstallerProgram(update_->Current()), "application/octet-stream");
  }
  if (path.starts_with(kBrandPrefix)) return BrandFile(path);
  if (IsSearchPath(path)) return SearchResultsPage(request);
  if (path == "/searchbar") return SearchPanePage();
  // Each family returns a page or nothing, and the first that returns one wins.
  if (auto page = BrandPage(request)) return std::move(*page);
  if (auto page = PersonalPage(request)) return std::move(*page);
  if (auto page = feeds_->Answer(request, BaseUrl())) return std::move(*page);
  if (auto page = PopupPage(request)) return std::move(*page);
  if (auto page = WordSearchPage(request, BaseUrl())) return std::move(*page);
  return NotFound();
}

// Path and query are recorded as they came, without decoding, so %7B stays %7B in the log.
HttpResponse DemoService::RecordPing(const HttpRequest& request) {
  pings_->Record(Rfc3339Time(options_.clock()), request.path, request.query);
  HttpResponse response = HttpResponse::Text(200, "recorded\n");
  if (request.path == "/set-search-cookie") {
    response.headers.emplace_back("Set-Cookie", "search=addressbar; Path=/; HttpOnly");
  }
  return response;
}

HttpResponse DemoService::PingListPage() const {
  // The count and the lines come from one local list, so they agree even if another ping arrives
  // meanwhile.
  std::vector<std::string> lines = pings_->Lines();
  std::string text = "Log pings received: " + std::to_string(lines.size()) + "\n\n";
  for (const std::string& line : lines) text += line + "\n";
  return HttpResponse::Text(200, std::move(text), "text/plain; charset=utf-8");
}

HttpResponse DemoService::Admin(const HttpRequest& request) {
  if (request.path == "/admin/reset") {
    update_->Reset();
    return HttpResponse::Text(200, "update document reset\n");
  }
  if (request.path == "/admin/offer") {
    std::string version = DecodeQueryComponent(request.QueryValue("version"));
    // The check runs on the decoded text, since that is what goes into the update document: 2%22
    // is refused for its quotation mark.
    if (!IsVersionText(version)) return HttpResponse::Text(400, "version: digits and dots\n");
    std::string hotfix = DecodeQueryComponent(request.QueryValue("hotfix", "false"));
    if (!IsVersionText(hotfix)) return HttpResponse::Text(400, "hotfix: a word\n");
    update_->Offer(version, std::move(hotfix));
    return HttpResponse::Text(
        200, version.empty() ? "no update offered\n" : "offering " + version + "\n");
  }
  if (request.path == "/admin/config") {
    // The stamp is not decoded, as plain digits need no encoding. A bad stamp gives 400 even when
    // no brand folder was given; 409 comes only after a good one.
    std::string stamp = request.QueryValue("lastupdated");
    if (!IsStamp(stamp)) return HttpResponse::Text(400, "lastupdated: a decimal number\n");
    if (brand_files_.empty()) return HttpResponse::Text(409, "no brand folder given\n");
    std::vector<std::string> names;
    for (const auto& [name, content] : brand_files_) names.push_back(name);
    update_->Announce(stamp, std::move(names));
    return HttpResponse::Text(200, "announcing the brand files at " + stamp + "\n");
  }
  return NotFound();
}

HttpResponse DemoService::BrandFile(const std::string& path) const {
  // The rest of the path is only a key into the map and is not used to open a file, so a name with
  // ../ in front is simply not found.
  auto file = brand_files_.find(path.substr(kBrandPrefix.size()));
  if (file == brand_files_.end()) return NotFound();
  return TypedResponse(file->second, "application/xml");
}

}  // namespace demo_service
