// Responses the engine cannot show, as a person meets them: a feed of any dialect shows as its
// text at its own address, a file is saved to the download folder with its progress and the
// saved path in the status bar, a download can be cancelled, and a window whose first address is
// a download says so instead of staying blank.
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <tuple>

#include <gtest/gtest.h>

#include "testing/e2e/browser_session.h"
#include "testing/http_server/http_server.h"
#include "testing/sandbox.h"

namespace {

namespace fs = std::filesystem;
using testing_support::BrowserSession;
using testing_support::HttpResponse;

constexpr char kLinks[] = R"html(<html><head><title>Links</title></head><body>
<p><a id="rdf" href="/feed.rdf">an RDF feed</a></p>
<p><a id="xrss" href="/feed.xrss">an RSS feed under its old name</a></p>
<p><a id="file" href="/report.bin">a file</a></p>
<p><a id="slow" href="/slow.bin">a slow file</a></p>
<p><a id="save-feed" href="/feed.rdf" download>save the RDF feed</a></p>
<p><a id="big-feed" href="/big.rdf">a feed too big to show</a></p>
</body></html>)html";

std::string Corpus(const std::string& name) {
  return testing_support::ReadFile(testing_support::SharedDir() +
                                   "/corpus/feeds/feedparser/tests/" + name);
}

class DownloadsEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    // The user's download folder, as the desktop names it.
    fs::create_directories(sandbox_.ConfigDir());
    testing_support::WriteFile(sandbox_.ConfigDir() + "/user-dirs.dirs",
                               "XDG_DOWNLOAD_DIR=\"" + downloads_ + "\"\n");
    server_.Route("/links.html",
                  [](const auto&) { return HttpResponse::Text(200, kLinks, "text/html"); });
    // Two feeds of the shared corpus, served under the types the engine would save.
    const std::string rdf = Corpus("wellformed/rdf/rdf_channel_title.xml");
    const std::string rss = Corpus("wellformed/rss/channel_title.xml");
    server_.Route("/feed.rdf", [rdf](const auto&) {
      return HttpResponse::Text(200, rdf, "application/rdf+xml");
    });
    server_.Route("/feed.xrss", [rss](const auto&) {
      return HttpResponse::Text(200, rss, "application/x-rss+xml");
    });
    // Larger than a page can take, without saying so beforehand.
    server_.Route("/big.rdf", [](const auto&) {
      HttpResponse response;
      response.headers.emplace_back("Content-Type", "application/rdf+xml");
      response.stream = [](testing_support::HttpStreamWriter& out) {
        if (!out.Write("<?xml version=\"1.0\"?>\n<rdf:RDF>\n")) return;
        for (int piece = 0; piece < 3 * 1024; ++piece) {
          if (!out.Write("<!--" + std::string(1016, 'x') + "-->\n")) return;
        }
        (void)out.Write("</rdf:RDF>\n");
      };
      return response;
    });
    server_.Route("/report.bin", [](const auto&) {
      HttpResponse response =
          HttpResponse::Text(200, std::string(50000, 'r'), "application/octet-stream");
      response.headers.emplace_back("Content-Disposition", "attachment; filename=\"report.bin\"");
      return response;
    });
    server_.Route("/slow.bin", [](const auto&) {
      HttpResponse response;
      response.headers.emplace_back("Content-Type", "application/octet-stream");
      response.stream_length = 1 << 20;
      response.stream = [](testing_support::HttpStreamWriter& out) {
        for (int piece = 0; piece < 1024; ++piece) {
          if (!out.Write(std::string(1024, 's')) || !out.Pause(100)) return;
        }
      };
      return response;
    });
    ASSERT_TRUE(server_.Start());
  }

  // Waits until the status bar's download note reads something that starts with `prefix`.
  static std::string WaitForNote(BrowserSession& browser, const std::string& prefix) {
    std::string note;
    for (int attempt = 0; attempt < 150; ++attempt) {
      note = browser.Send("text DownloadText").value_or("");
      if (note.rfind(prefix, 0) == 0) return note;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return note;
  }

  static void ClickElement(BrowserSession& browser, const std::string& id) {
    const auto center = browser.ElementCenter(id);
    ASSERT_TRUE(center) << id << ": " << browser.last_error();
    ASSERT_TRUE(browser.Click(center->first, center->second)) << browser.last_error();
  }

  testing_support::Sandbox sandbox_;
  const std::string downloads_ = sandbox_.Path("Downloads");
  testing_support::HttpServer server_;
};

TEST_F(DownloadsEndToEnd, FeedsOfEveryDialectShowAsTextAtTheirAddress) {
  BrowserSession browser({OSTRIN_BROWSER_PROGRAM, server_.Url("/links.html")});
  for (const auto& [link, path, root] :
       {std::tuple{"rdf", "/feed.rdf", "<rdf:RDF"}, std::tuple{"xrss", "/feed.xrss", "<rss"}}) {
    ASSERT_TRUE(browser.WaitForTitle("Links")) << browser.last_error();
    ClickElement(browser, link);
    EXPECT_TRUE(browser.Send("wait-url " + server_.Url(path) + " 10000")) << link;
    ASSERT_TRUE(browser.Send("wait-ready 10000")) << browser.last_error();
    const std::string text = browser.Send("page-text").value_or("");
    EXPECT_NE(text.find(root), std::string::npos) << link << ": " << text;
    EXPECT_NE(text.find("Example feed"), std::string::npos) << link << ": " << text;
    const auto address = browser.Send("widget AddressBar");
    EXPECT_EQ(browser.Send("url").value_or(""), server_.Url(path));
    EXPECT_FALSE(fs::exists(downloads_) && !fs::is_empty(downloads_)) << "nothing is saved";
    ASSERT_TRUE(browser.Screenshot(std::string("browser_feed_as_text_") + link));
    ASSERT_TRUE(browser.Send("click " + address.value_or("0 0")));
    ASSERT_TRUE(browser.Send("key Ctrl+A"));
    ASSERT_TRUE(browser.Send("type " + server_.Url("/links.html")));
    ASSERT_TRUE(browser.Send("key Return"));
  }
  EXPECT_EQ(browser.Quit(), 0);
}

TEST_F(DownloadsEndToEnd, FilesAreSavedToTheDownloadFolderAndCanBeCancelled) {
  BrowserSession browser({OSTRIN_BROWSER_PROGRAM, server_.Url("/links.html")});
  ASSERT_TRUE(browser.WaitForTitle("Links")) << browser.last_error();
  ClickElement(browser, "file");
  const std::string saved = downloads_ + "/report.bin";
  EXPECT_EQ(WaitForNote(browser, "Saved"), "Saved " + saved);
  ASSERT_TRUE(fs::exists(saved));
  EXPECT_EQ(testing_support::ReadFile(saved), std::string(50000, 'r'));
  // The page stays, with its address.
  EXPECT_EQ(browser.Send("url").value_or(""), server_.Url("/links.html"));
  EXPECT_TRUE(browser.Screenshot("browser_download_saved"));
  const auto close = browser.Send("widget DownloadClose");
  ASSERT_TRUE(close) << browser.last_error();
  ASSERT_TRUE(browser.Send("click " + *close));

  // A feed behind a link that asks for it to be saved is saved, not shown.
  ClickElement(browser, "save-feed");
  EXPECT_EQ(WaitForNote(browser, "Saved"), "Saved " + downloads_ + "/feed.rdf");
  EXPECT_EQ(browser.Send("url").value_or(""), server_.Url("/links.html"));
  ASSERT_TRUE(browser.Send("click " + browser.Send("widget DownloadClose").value_or("0 0")));

  // A feed too big to show is saved.
  ClickElement(browser, "big-feed");
  EXPECT_EQ(WaitForNote(browser, "Saved"), "Saved " + downloads_ + "/big.rdf");
  EXPECT_GT(fs::file_size(downloads_ + "/big.rdf"), 3u << 20);
  EXPECT_EQ(browser.Send("url").value_or(""), server_.Url("/links.html"));
  ASSERT_TRUE(browser.Send("click " + browser.Send("widget DownloadClose").value_or("0 0")));

  // A second download of the same name does not overwrite the first.
  ClickElement(browser, "file");
  EXPECT_NE(WaitForNote(browser, "Saved").find(" (1).bin"), std::string::npos);
  ASSERT_TRUE(browser.Send("click " + browser.Send("widget DownloadClose").value_or("0 0")));

  // A slow one shows its progress until it is cancelled; nothing of it stays.
  ClickElement(browser, "slow");
  EXPECT_EQ(WaitForNote(browser, "Saving"), "Saving slow.bin to " + downloads_);
  EXPECT_TRUE(browser.Send("widget DownloadProgress"));
  EXPECT_TRUE(browser.Screenshot("browser_download_progress"));
  const auto cancel = browser.Send("widget DownloadCancel");
  ASSERT_TRUE(cancel) << browser.last_error();
  ASSERT_TRUE(browser.Send("click " + *cancel));
  EXPECT_EQ(WaitForNote(browser, "Cancelled"), "Cancelled: slow.bin was not saved");
  // The engine removes its partial file from a thread of its own, a moment later.
  auto partial_left = [this] {
    for (const auto& entry : fs::directory_iterator(downloads_)) {
      if (entry.path().filename().string().find("slow") != std::string::npos) return true;
    }
    return false;
  };
  for (int attempt = 0; attempt < 50 && partial_left(); ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_FALSE(partial_left());
  EXPECT_EQ(browser.Quit(), 0);
}

TEST_F(DownloadsEndToEnd, AWindowWhoseFirstAddressIsAFileNamesIt) {
  BrowserSession browser({OSTRIN_BROWSER_PROGRAM, server_.Url("/report.bin")});
  EXPECT_EQ(WaitForNote(browser, "Saved"), "Saved " + downloads_ + "/report.bin");
  ASSERT_TRUE(browser.Send("wait-ready 10000")) << browser.last_error();
  const std::string text = browser.Send("page-text").value_or("");
  EXPECT_NE(text.find(server_.Url("/report.bin")), std::string::npos) << text;
  EXPECT_NE(text.find(downloads_ + "/report.bin"), std::string::npos) << text;
  EXPECT_EQ(browser.Send("text AddressBar").value_or(""), server_.Url("/report.bin"));
  EXPECT_TRUE(browser.Screenshot("browser_download_first_address"));
  EXPECT_EQ(browser.Quit(), 0);
}

}  // namespace
