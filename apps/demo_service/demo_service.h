#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "apps/demo_service/service_clock.h"
#include "platform/base/result.h"

namespace testing_support {
class HttpServer;
struct HttpRequest;
struct HttpResponse;
}  // namespace testing_support

namespace demo_service {

class FeedPages;
class PingLog;
class UpdateState;

struct DemoServiceOptions {
  // 0 picks a free port; the brand files expect 8631.
  int port = 8631;
  // Folder of the brand's data files; when set, they are served at /brand/<name> and can be
  // announced as changed in the update document. Empty: no brand files to announce.
  std::string brand_dir;
  // Log pings are appended here, one line each; empty keeps them in memory only.
  std::string log_path;
  // The toolbar version the update document offers from the start; empty offers none.
  std::string offered_version;
  // Feeds change their newest item once a minute of this clock; tests inject their own.
  Clock clock = [] { return std::chrono::system_clock::now(); };
};

// The brand's web service for a machine without internet: answers every address the brand data
// points at on 127.0.0.1 (pages, search results, feeds, weather and horoscope, the update
// document, log pings, popup test pages) and 404 with a short text for anything else.
//
// Every page that shows request input shows it HTML-escaped. Log pings record the path and query
// of the ping only (no headers, no cookies).
//
// Routes (besides the brand's own addresses), for tests and demos:
//   /log                      the recorded pings, newest last, as a plain page
//   /admin/offer?version=V[&hotfix=H]      the update document offers V (empty V: no offer),
//                                          its hotfix attribute H as given ("false" if absent)
//   /admin/config?lastupdated=N            announces the brand files as changed at stamp N; a
//                                          check whose last=... is not lower sees no files
//   /admin/reset              back to the start-up offer and no announcement
//
// Threads: requests are answered on the server's connection threads, several at once; Stop and
// the destructor may be called from any one thread. Errors: Create fails with kErrorAccessDenied
// when the log file cannot be opened for appending, kErrorFileNotFound when a brand file cannot
// be read, and kErrorAlreadyExists when the port cannot be bound.
class DemoService {
 public:
  static platform::Result<std::unique_ptr<DemoService>> Create(DemoServiceOptions options);
  ~DemoService();
  DemoService(const DemoService&) = delete;
  DemoService& operator=(const DemoService&) = delete;

  int port() const;
  // "http://127.0.0.1:<port>/"
  std::string BaseUrl() const;
  // Forgets the server's own record of requests; a long-running service calls it now and then so
  // that memory stays bounded.
  void TrimRequestRecord();
  void Stop();

 private:
  DemoService(DemoServiceOptions options, std::unique_ptr<PingLog> pings,
              std::map<std::string, std::string> brand_files);
  testing_support::HttpResponse Answer(const testing_support::HttpRequest& request);
  testing_support::HttpResponse RecordPing(const testing_support::HttpRequest& request);
  testing_support::HttpResponse PingListPage() const;
  testing_support::HttpResponse Admin(const testing_support::HttpRequest& request);
  testing_support::HttpResponse BrandFile(const std::string& path) const;

  DemoServiceOptions options_;
  std::unique_ptr<PingLog> pings_;
  std::map<std::string, std::string> brand_files_;  // file name -> content, read at start
  std::unique_ptr<UpdateState> update_;
  std::unique_ptr<FeedPages> feeds_;
  std::unique_ptr<testing_support::HttpServer> server_;
};

}  // namespace demo_service
