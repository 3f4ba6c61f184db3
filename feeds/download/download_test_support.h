#pragma once

#include <string>

#include <gtest/gtest.h>

#include "config/data_folders.h"
#include "platform/fs/file_system.h"
#include "testing/http_server/http_server.h"
#include "testing/sandbox.h"

// A sandbox with the toolbar's user data folder and a fixture server that answers feeds, other
// documents and the server's built-in failures.
namespace download_testing {

inline const std::string kRss =
    "<?xml version='1.0'?><rss version='2.0'><channel><title>News</title><link>http://n/</link>"
    "<item><title>One</title><link>http://n/1</link></item></channel></rss>";
inline const std::string kAtom =
    "<feed xmlns='http://www.w3.org/2005/Atom'><title>A</title><entry><title>E</title>"
    "<link href='http://a/e'/></entry></feed>";
inline const std::string kPlainXml = "<settings><name>not a feed</name></settings>";
inline const std::string kGarbage = "<rss><channel><title>cut off";
inline const std::string kStandIn = "<rss><channel><title>unavailable</title></channel></rss>";

class DataFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    auto folder = UserDataFolder();
    ASSERT_TRUE(folder.ok());
    folder_ = *folder;
    ASSERT_TRUE(platform::fs::CreateFolders(folder_).ok());
    server_.Route("/feed.rss", [](const auto&) {
      return testing_support::HttpResponse::Text(200, kRss, "application/rss+xml");
    });
    server_.Route("/atom", [](const auto&) {
      return testing_support::HttpResponse::Text(200, kAtom, "application/atom+xml");
    });
    server_.Route("/plain.xml", [](const auto&) {
      return testing_support::HttpResponse::Text(200, kPlainXml, "text/xml");
    });
    server_.Route("/garbage", [](const auto&) {
      return testing_support::HttpResponse::Text(200, kGarbage, "text/xml");
    });
    // 110 KB that would expand to 200 MB of text in one title.
    server_.Route("/entity-bomb", [](const auto&) {
      std::string feed = "<!DOCTYPE rss [<!ENTITY a \"" + std::string(10000, 'x') +
                         "\">]><rss><channel><item><title>";
      for (int i = 0; i < 20000; ++i) feed += "&a;";
      return testing_support::HttpResponse::Text(200, feed + "</title></item></channel></rss>",
                                                 "application/rss+xml");
    });
    server_.Route("/moved", [](const auto&) {
      testing_support::HttpResponse moved = testing_support::HttpResponse::Text(302, "moved");
      moved.headers.push_back({"Location", "/atom"});
      return moved;
    });
    ASSERT_TRUE(server_.Start());
  }

  // Paths in the user data folder.
  std::string Data(const std::string& name) const { return folder_ + name; }
  std::string Url(const std::string& path) const { return server_.Url(path); }
  // How often the server was asked for `path`; with a query, for exactly that path and query.
  int RequestsFor(const std::string& path) const {
    const bool with_query = path.find('?') != std::string::npos;
    int count = 0;
    for (const auto& request : server_.Requests()) {
      count += (with_query ? request.target : request.path) == path;
    }
    return count;
  }

  testing_support::Sandbox sandbox_;
  testing_support::HttpServer server_;
  std::string folder_;
};

}  // namespace download_testing
