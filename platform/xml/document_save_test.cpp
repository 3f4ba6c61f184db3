#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/xml/document.h"
#include "platform/xml/test_documents.h"
#include "testing/child_process.h"
#include "testing/sandbox.h"

// Every umask() call of this program comes here, so that a test can tell whether a save touched
// the process's umask (which changes it for every thread at once).
std::atomic<int> umask_calls{0};
extern "C" mode_t umask(mode_t mask) noexcept {
  umask_calls.fetch_add(1);
  return static_cast<mode_t>(::syscall(SYS_umask, mask));
}

namespace platform::xml {
namespace {

using testing_docs::NewDocument;

// Builds the feed list shape: a root with entries carrying attributes and text.
std::unique_ptr<Document> BuiltFeedList(int entries) {
  auto document = NewDocument();
  Node root = document->CreateElement("feedlist");
  EXPECT_TRUE(document->SetDocumentElement(root));
  for (int i = 0; i < entries; ++i) {
    Node feed = document->CreateElement("feed");
    EXPECT_TRUE(feed.SetAttribute("id", std::to_string(i)));
    Node url = document->CreateElement("url");
    EXPECT_TRUE(url.SetText("http://example.org/" + std::to_string(i) + "?a=1&b=<2>"));
    EXPECT_TRUE(feed.AppendChild(url));
    EXPECT_TRUE(root.AppendChild(feed));
  }
  return document;
}

std::size_t EntriesIn(const std::string& folder) {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
  return count;
}

TEST(DocumentSave, CreateSaveReloadRoundTrip) {
  testing_support::Sandbox sandbox;
  const std::string path = sandbox.Path("feedlist.xml");
  ASSERT_TRUE(BuiltFeedList(3)->Save(path));
  const std::size_t entries = EntriesIn(sandbox.root());
  const std::string bytes = testing_support::ReadFile(path);
  EXPECT_TRUE(bytes.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << bytes;
  EXPECT_EQ(bytes.find("><feed "), bytes.find("<feed ") - 1) << "no layout between elements";

  auto reloaded = NewDocument();
  ASSERT_TRUE(reloaded->Load(path));
  EXPECT_EQ(reloaded->Location(), path);
  const NodeList feeds = reloaded->SelectNodes("feedlist/feed");
  ASSERT_EQ(feeds.size(), 3u);
  EXPECT_EQ(feeds[2].GetAttribute("id"), "2");
  EXPECT_EQ(feeds[2].SelectSingleNode("url").Text(), "http://example.org/2?a=1&b=<2>");

  // Changing a loaded document and saving rewrites the whole file.
  EXPECT_TRUE(feeds[0].SelectSingleNode("url").SetText("changed"));
  ASSERT_TRUE(reloaded->Save(path));
  auto third = NewDocument();
  ASSERT_TRUE(third->Load(path));
  EXPECT_EQ(third->SelectSingleNode("/feedlist/feed/url").Text(), "changed");
  EXPECT_EQ(third->SelectNodes("/feedlist/feed").size(), 3u);
  EXPECT_EQ(EntriesIn(sandbox.root()), entries) << "no temporary file left beside it";
}

TEST(DocumentSave, NonAsciiTextSurvivesAsUtf8) {
  testing_support::Sandbox sandbox;
  auto document = NewDocument();
  ASSERT_TRUE(document->Load(testing_docs::CraftedFeed("rss20_utf-16le_bom.xml")));
  ASSERT_TRUE(document->Save(sandbox.Path("copy.xml")));
  const std::string bytes = testing_support::ReadFile(sandbox.Path("copy.xml"));
  EXPECT_NE(bytes.find("\u65e5\u672c\u8a9e"), std::string::npos);
  auto copy = NewDocument();
  ASSERT_TRUE(copy->Load(sandbox.Path("copy.xml")));
  EXPECT_EQ(copy->SelectSingleNode("/rss/channel/item/title").Text(),
            "\u0417\u0434\u0440\u0430\u0432\u0441\u0442\u0432\u0443\u0439");
}

TEST(DocumentSave, FailuresLeaveTheOldFile) {
  testing_support::Sandbox sandbox;
  const std::string path = sandbox.Path("keep.xml");
  testing_support::WriteFile(path, "<old/>");
  auto empty = NewDocument();
  EXPECT_EQ(empty->Save(path), Status(kErrorInvalidHandle));
  EXPECT_EQ(BuiltFeedList(1)->Save(sandbox.Path("missing/dir/x.xml")), Status(kErrorPathNotFound));
  EXPECT_EQ(testing_support::ReadFile(path), "<old/>");
}

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

// A new file gets what the umask leaves of 0666 and an old one keeps its bits, and the umask
// itself is only ever read: setting it, even for a moment, would give files that other threads
// create meanwhile the wrong mode.
TEST(DocumentSave, ModeComesFromTheOldFileOrTheUmaskWhichIsNeverSet) {
  testing_support::Sandbox sandbox;
  const mode_t saved_mask = static_cast<mode_t>(::syscall(SYS_umask, 027));
  umask_calls = 0;
  ASSERT_TRUE(BuiltFeedList(1)->Save(sandbox.Path("new.xml")));
  EXPECT_EQ(ModeOf(sandbox.Path("new.xml")), 0640);
  testing_support::WriteFile(sandbox.Path("old.xml"), "<old/>");
  ASSERT_EQ(::chmod(sandbox.Path("old.xml").c_str(), 0604), 0);
  ASSERT_TRUE(BuiltFeedList(1)->Save(sandbox.Path("old.xml")));
  EXPECT_EQ(ModeOf(sandbox.Path("old.xml")), 0604);
  EXPECT_EQ(umask_calls.load(), 0);
  ::syscall(SYS_umask, saved_mask);
}

// What a save killed before its rename leaves beside the file (its temporary file, no longer
// held by anyone) goes with the next save of that file.
TEST(DocumentSave, TheNextSaveRemovesAKilledSavesTemporaryFile) {
  testing_support::Sandbox sandbox;
  const std::string path = sandbox.Path("feedlist.xml");
  testing_support::WriteFile(path, "<feedlist/>");
  testing_support::WriteFile(sandbox.Path(".feedlist.xml.k1LLed"), "<feedlist><fe");
  testing_support::WriteFile(sandbox.Path(".cache.xml.k1LLed"), "another file's");
  ASSERT_TRUE(BuiltFeedList(2)->Save(path));
  EXPECT_FALSE(std::filesystem::exists(sandbox.Path(".feedlist.xml.k1LLed")));
  EXPECT_TRUE(std::filesystem::exists(sandbox.Path(".cache.xml.k1LLed")));
}

// Saves a large document over argv[1] with the file size capped, so the write fails midway.
OSTRIN_TEST_CHILD(SaveBeyondSizeLimit) {
  ::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{4096, 4096};
  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
  auto document = BuiltFeedList(2000);
  const Status saved = document->Save(argv[1]);
  return saved.ok() ? 0 : (saved.code() == kErrorWriteFault ? 1 : 2);
}

TEST(DocumentSave, WriteFailureMidwayLeavesTheOldFileWhole) {
  testing_support::Sandbox sandbox;
  const std::string path = sandbox.Path("feedlist.xml");
  const std::string old_content = "<feedlist><feed id=\"old\"/></feedlist>";
  testing_support::WriteFile(path, old_content);
  const std::size_t entries = EntriesIn(sandbox.root());
  auto child = testing_support::ChildProcess::Start("SaveBeyondSizeLimit", {path});
  EXPECT_EQ(child.Wait(30000), 1);
  EXPECT_EQ(testing_support::ReadFile(path), old_content);
  EXPECT_EQ(EntriesIn(sandbox.root()), entries) << "the temporary file is removed";
}

TEST(DocumentSave, TreeEditingRules) {
  auto document = NewDocument();
  EXPECT_TRUE(document->CreateElement("bad name").IsNull());
  EXPECT_TRUE(document->CreateElement("").IsNull());
  Node root = document->CreateElement("root");
  Node child = document->CreateElement("dc:child");
  EXPECT_TRUE(root.AppendChild(child));
  EXPECT_EQ(child.AppendChild(root), Status(kErrorInvalidParameter));  // a cycle
  EXPECT_EQ(child.AppendChild(child), Status(kErrorInvalidParameter));
  auto other = NewDocument();
  EXPECT_EQ(root.AppendChild(other->CreateElement("foreign")), Status(kErrorInvalidParameter));
  EXPECT_TRUE(document->SetDocumentElement(root));
  EXPECT_EQ(document->AsNode().AppendChild(document->CreateElement("second")),
            Status(kErrorInvalidParameter));
  EXPECT_EQ(document->SelectSingleNode("/root/dc:child").Name(), "dc:child");

  // A displaced root stays usable; a replaced text child is gone from the tree.
  Node replacement = document->CreateElement("replacement");
  EXPECT_TRUE(document->SetDocumentElement(replacement));
  EXPECT_EQ(document->DocumentElement().Name(), "replacement");
  EXPECT_EQ(root.SelectSingleNode("dc:child").Name(), "dc:child");
  EXPECT_TRUE(replacement.AppendChild(root));
  EXPECT_TRUE(root.SetText("only text"));
  EXPECT_EQ(root.Xml(), "<root>only text</root>");
  EXPECT_TRUE(root.SetText(""));
  EXPECT_TRUE(root.FirstChild().IsNull());
  EXPECT_EQ(Node().SetText("x"), Status(kErrorInvalidHandle));
}

}  // namespace
}  // namespace platform::xml
