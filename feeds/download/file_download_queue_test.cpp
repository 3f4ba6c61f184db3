/*
 * Tests the queue from three sides: the parser on literal texts, single operations on a file in a
 * sandbox, and several processes writing to one file at once. Two parameter tables pair a starting
 * state with the status and list expected after it. Most tests read the file back after an
 * operation, because the returned status alone does not show what was written. The process tests
 * start the child functions defined beside them and judge them by exit code and by the number of
 * batches left in the file.
 */
#include "feeds/download/file_download_queue.h"

#include <signal.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/named_objects.h"
#include "feeds/download/download_queue_document.h"
#include "feeds/download/download_test_printers.h"
#include "feeds/list/file_mutex_name.h"
#include "platform/fs/file_system.h"
#include "platform/sync/sync_testing.h"
#include "resources/ostrin/strings.h"
#include "testing/child_process.h"
#include "testing/sandbox.h"

namespace {

// The defaults describe a feed download without a copy target, so most tests name only the address
// and the file.
CFileDownloadEntry Entry(std::string url, std::string filename, bool feed = true,
                         std::string copy_to = "") {
  return {std::move(url), std::move(filename), feed, std::move(copy_to)};
}

// The fixed version is the one the XML literals below carry, so batches parsed from them can
// compare equal to batches built here.
CFileDownloadBatch Batch(std::vector<CFileDownloadEntry> entries, std::string stamp = "") {
  return {std::move(entries), "1.2.3.4", std::move(stamp)};
}

std::unique_ptr<CFileDownloadQueue> MakeQueue(const std::string& path) {
  auto queue = CFileDownloadQueue::Create(path);
  // A failed expectation does not end the test, so callers must still assert that the pointer is
  // not null.
  EXPECT_TRUE(queue.ok());
  return queue.ok() ? std::move(*queue) : nullptr;
}

// kA and kB share neither address nor file name, so neither keeps the other out of a queue.
const CFileDownloadBatch kA = Batch({Entry("http://a/", "/d/A")});
const CFileDownloadBatch kB = Batch({Entry("http://b/", "/d/B")});
// Two entries with copy targets and a time stamp: the fields a plain feed batch leaves empty.
const CFileDownloadBatch kPair =
    Batch({Entry("http://s/settings.xml", "/d/S", false, "/d/settings.xml"),
           Entry("http://s/menu.xml", "/d/M", false, "/d/mainmenu.xml")},
          "20261222");

// Well-formed XML whose only entry lacks CopyToFilename. That makes it kFailed, where broken XML
// would be kAborted and count as an empty queue.
const char* const kIncomplete =
    "<FileDownloadQueue><Batch ToolbarVersion='1.2.3.4'><Entry><Url>http://a/</Url>"
    "<Filename>/d/A</Filename><RequireValidXmlFeed>true</RequireValidXmlFeed></Entry></Batch>"
    "</FileDownloadQueue>";

// AddBatch on a queue file in a given state: what it answers and what the file holds afterwards.
struct AddCase {
  const char* label;
  std::optional<std::string> file;         // nullopt: no file; else written as is
  std::vector<CFileDownloadBatch> queued;  // written through WriteAll when `file` is nullopt
  CFileDownloadBatch added;
  QueueStatus result;
  // Not looked at in rows that expect kFailed; there the file text itself is compared.
  std::vector<CFileDownloadBatch> after;  // the queue read back
};

// gtest finds this by argument-dependent lookup and prints the label instead of the raw bytes of
// the struct.
void PrintTo(const AddCase& c, std::ostream* out) {
  *out << c.label;
}

class QueueAddTest : public testing::TestWithParam<AddCase> {};

// Runs each row twice from the same starting file, first through AddBatch and then through
// AddBatches with a list of one.
TEST_P(QueueAddTest, AddsUnlessAMatchingBatchIsQueued) {
  testing_support::Sandbox sandbox;
  const std::string path = sandbox.Path("downloadQueue.xml");
  auto queue = MakeQueue(path);
  ASSERT_TRUE(queue);
  const AddCase& c = GetParam();
  if (c.file) {
    testing_support::WriteFile(path, *c.file);
  } else if (!c.queued.empty()) {
    ASSERT_EQ(queue->WriteAll(c.queued), QueueStatus::kOk);
  }
  // AddBatches of the one batch must do just what AddBatch does.
  const bool existed = std::filesystem::exists(path);
  // Taken before the first round adds anything. Without restoring it, the second round would find
  // the batch already queued and never test the adding itself.
  const std::string before = existed ? testing_support::ReadFile(path) : "";
  for (const bool as_list : {false, true}) {
    SCOPED_TRACE(as_list ? "AddBatches" : "AddBatch");
    if (as_list && existed) testing_support::WriteFile(path, before);
    // Rows that began without a file must begin without one again, as the first round has usually
    // created it.
    if (as_list && !existed) std::filesystem::remove(path);
    EXPECT_EQ(as_list ? queue->AddBatches({c.added}) : queue->AddBatch(c.added), c.result);
    // A row expecting kFailed must supply `file`, since the optional is dereferenced here
    // unchecked.
    if (c.result == QueueStatus::kFailed) {
      EXPECT_EQ(testing_support::ReadFile(path), *c.file);  // a damaged entry is never overwritten
      // The queue cannot be read back in this state, so the list comparison below is skipped.
      continue;
    }
    CFileDownloadBatchList list;
    ASSERT_EQ(queue->ReadAll(list), QueueStatus::kOk);
    EXPECT_EQ(list, c.after);
  }
}

TEST(QueueAddBatchesTest, SkipsWhatIsQueuedOrAddedBeforeAndWritesOnlyWhenSomethingIsNew) {
  testing_support::Sandbox sandbox;
  const std::string path = sandbox.Path("downloadQueue.xml");
  auto queue = MakeQueue(path);
  ASSERT_TRUE(queue);
  ASSERT_EQ(queue->WriteAll({kA, kPair}), QueueStatus::kOk);
  const CFileDownloadBatch same_file_as_b = Batch({Entry("http://b2/", "/d/B")});
  const CFileDownloadBatch c = Batch({Entry("http://c/", "/d/C")});
  // Of these six only kB and c get in. The second shares its address with the queued kA, the third
  // its file name with the kB added just before it, the fourth is kPair with its entries swapped,
  // and the last repeats kB.
  ASSERT_EQ(queue->AddBatches({kB, Batch({Entry("http://a/", "/d/A2")}), same_file_as_b,
                               Batch({kPair.Entries[1], kPair.Entries[0]}), c, kB}),
            QueueStatus::kOk);
  CFileDownloadBatchList list;
  ASSERT_EQ(queue->ReadAll(list), QueueStatus::kOk);
  // New batches follow the queued ones in the order they were passed.
  EXPECT_EQ(list, (CFileDownloadBatchList{kA, kPair, kB, c}));

  // Nothing new: the file is left as it is, byte for byte.
  const std::string text = testing_support::ReadFile(path) + "\n<!-- as written -->\n";
  // The appended XML comment is no part of the list, so a rewrite would lose it even if the
  // batches came out the same. Its survival shows that nothing was written.
  testing_support::WriteFile(path, text);
  ASSERT_EQ(queue->AddBatches({kA, c}), QueueStatus::kOk);
  EXPECT_EQ(testing_support::ReadFile(path), text);
}

// Each row gives label, file text, queued batches, added batch, status and resulting queue. In
// TwoEntriesNeverMatchOne the new batch contains kA's very entry, yet the counts 2 and 1 differ,
// so it is appended. In PairMatchesInAnyOrder each entry finds its partner whatever its position,
// so nothing is added. VersionAndStampNotCompared keeps the queued kA, with its old version and
// stamp, and not the newer one.
INSTANTIATE_TEST_SUITE_P(
    Cases, QueueAddTest,
    testing::Values(AddCase{"NoFile", std::nullopt, {}, kA, QueueStatus::kOk, {kA}},
                    AddCase{"AppendsAtTheEnd", std::nullopt, {kA}, kB, QueueStatus::kOk, {kA, kB}},
                    AddCase{"SameUrlOtherFilename",
                            std::nullopt,
                            {kA},
                            Batch({Entry("http://a/", "/d/other")}),
                            QueueStatus::kOk,
                            {kA}},
                    AddCase{"SameFilenameOtherUrl",
                            std::nullopt,
                            {kA},
                            Batch({Entry("http://other/", "/d/A")}),
                            QueueStatus::kOk,
                            {kA}},
                    AddCase{"VersionAndStampNotCompared",
                            std::nullopt,
                            {kA},
                            CFileDownloadBatch{kA.Entries, "9.9.9.9", "stamp"},
                            QueueStatus::kOk,
                            {kA}},
                    AddCase{"TwoEntriesNeverMatchOne",
                            std::nullopt,
                            {kA},
                            Batch({Entry("http://a/", "/d/A"), Entry("http://b/", "/d/B")}),
                            QueueStatus::kOk,
                            {kA, Batch({Entry("http://a/", "/d/A"), Entry("http://b/", "/d/B")})}},
                    AddCase{"PairMatchesInAnyOrder",
                            std::nullopt,
                            {kPair},
                            Batch({kPair.Entries[1], kPair.Entries[0]}),
                            QueueStatus::kOk,
                            {kPair}},
                    AddCase{"NotWellFormedCountsAsEmpty",
                            "<FileDownloadQueue><Batch>",
                            {},
                            kB,
                            QueueStatus::kOk,
                            {kB}},
                    AddCase{"IncompleteEntryFails", kIncomplete, {}, kB, QueueStatus::kFailed, {}}),
    [](const auto& param_info) { return std::string(param_info.param.label); });

// ReadAll on texts as another writer (or a damaged disk) may leave them.
struct ReadCase {
  const char* label;
  const char* text;
  QueueStatus result;
  // The whole list after the call, which starts out holding kEarlier.
  std::vector<CFileDownloadBatch> list;
};

void PrintTo(const ReadCase& c, std::ostream* out) {
  *out << c.label;
}

class QueueReadTest : public testing::TestWithParam<ReadCase> {};

// Placed in the list before parsing to show what becomes of earlier content: it survives kAborted,
// but is gone after kOk and kFailed.
const CFileDownloadBatch kEarlier = Batch({Entry("http://earlier/", "/d/E")});

// Calls the parser directly, so no file, size limit or mutex plays a part.
TEST_P(QueueReadTest, ReadsTheFormat) {
  CFileDownloadBatchList list = {kEarlier};
  EXPECT_EQ(ParseDownloadQueue(GetParam().text, list), GetParam().result);
  EXPECT_EQ(list, GetParam().list);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QueueReadTest,
    testing::Values(
        ReadCase{"ChildrenInAnyOrderMissingAttributesEmpty",
                 "<FileDownloadQueue><Batch><Entry><CopyToFilename/><RequireValidXmlFeed>true"
                 "</RequireValidXmlFeed><Filename>/d/A</Filename><Url>http://a/</Url></Entry>"
                 "</Batch></FileDownloadQueue>",
                 QueueStatus::kOk,
                 {CFileDownloadBatch{{Entry("http://a/", "/d/A")}, "", ""}}},
        ReadCase{"FeedFlagOnlyForExactTrue",
                 "<FileDownloadQueue><Batch ToolbarVersion='1.2.3.4' LastUpdateCheck=''>"
                 "<Entry><Url>u1</Url><Filename>f1</Filename><RequireValidXmlFeed>TRUE"
                 "</RequireValidXmlFeed><CopyToFilename>c</CopyToFilename></Entry>"
                 "<Entry><Url>u2</Url><Filename>f2</Filename><RequireValidXmlFeed>1"
                 "</RequireValidXmlFeed><CopyToFilename/></Entry></Batch></FileDownloadQueue>",
                 QueueStatus::kOk,
                 {Batch({Entry("u1", "f1", false, "c"), Entry("u2", "f2", false)})}},
        ReadCase{"OtherRootIsAnEmptyQueue", "<Queue><Batch/></Queue>", QueueStatus::kOk, {}},
        ReadCase{
            "NotXmlLeavesTheListAlone", "FileDownloadQueue", QueueStatus::kAborted, {kEarlier}},
        ReadCase{"IncompleteEntryKeepsTheBatchesBeforeIt",
                 "<FileDownloadQueue><Batch ToolbarVersion='1.2.3.4'><Entry><Url>http://a/</Url>"
                 "<Filename>/d/A</Filename><RequireValidXmlFeed>true</RequireValidXmlFeed>"
                 "<CopyToFilename/></Entry></Batch><Batch><Entry><Url>x</Url></Entry></Batch>"
                 "<Batch ToolbarVersion='1.2.3.4'/></FileDownloadQueue>",
                 QueueStatus::kFailed,
                 {kA}}),
    [](const auto& param_info) { return std::string(param_info.param.label); });

TEST(QueueWriteTest, WritesEveryFieldInItsOrderAndReadsItBack) {
  testing_support::Sandbox sandbox;
  const std::string path = sandbox.Path("downloadQueue.xml");
  auto queue = MakeQueue(path);
  ASSERT_TRUE(queue);
  // The last address contains & and < and >, which come back intact only if they are escaped on
  // writing.
  const CFileDownloadBatchList list = {kA, kPair, Batch({Entry("http://x/?a=1&b=<2>", "/d/X")})};
  ASSERT_EQ(queue->WriteAll(list), QueueStatus::kOk);
  const std::string text = testing_support::ReadFile(path);
  // Pins the exact order of attributes and children. Reading back could not notice a change there,
  // since the parser finds children by name.
  EXPECT_NE(text.find("<Batch ToolbarVersion=\"1.2.3.4\" LastUpdateCheck=\"\"><Entry><Url>"
                      "http://a/</Url><Filename>/d/A</Filename><RequireValidXmlFeed>true"
                      "</RequireValidXmlFeed><CopyToFilename/></Entry></Batch>"),
            std::string::npos)
      << text;
  CFileDownloadBatchList back;
  ASSERT_EQ(queue->ReadAll(back), QueueStatus::kOk);
  EXPECT_EQ(back, list);
}

TEST(QueueOrderTest, PeekAndRemoveWorkFromTheFront) {
  testing_support::Sandbox sandbox;
  auto queue = MakeQueue(sandbox.Path("downloadQueue.xml"));
  ASSERT_TRUE(queue);
  CFileDownloadBatch first;
  EXPECT_EQ(queue->PeekFirst(first), QueueStatus::kAborted);  // no file yet
  // Asserting each add matters, as a batch skipped or lost here would make the later steps fail
  // for a misleading reason.
  for (const auto& batch : {kA, kB, kPair}) ASSERT_EQ(queue->AddBatch(batch), QueueStatus::kOk);
  ASSERT_EQ(queue->PeekFirst(first), QueueStatus::kOk);
  EXPECT_EQ(first, kA);
  // A removal takes the first batch that matches, not the front.
  ASSERT_EQ(queue->RemoveBatch(kB), QueueStatus::kOk);
  // Removing a batch that is not queued counts as success and leaves the list as it was.
  ASSERT_EQ(queue->RemoveBatch(Batch({Entry("http://nothing/", "/d/none")})), QueueStatus::kOk);
  CFileDownloadBatchList list;
  ASSERT_EQ(queue->ReadAll(list), QueueStatus::kOk);
  EXPECT_EQ(list, (CFileDownloadBatchList{kA, kPair}));
  ASSERT_EQ(queue->RemoveBatch(kA), QueueStatus::kOk);
  ASSERT_EQ(queue->RemoveBatch(kPair), QueueStatus::kOk);
  // The file still exists but holds no batches now, hence kEmpty and not the kAborted seen at the
  // start.
  EXPECT_EQ(queue->PeekFirst(first), QueueStatus::kEmpty);
  EXPECT_EQ(first, kA);  // untouched when there is nothing to peek
}

TEST(QueueOrderTest, AddFileQueuesOneEntryOfTheRunningVersion) {
  testing_support::Sandbox sandbox;
  auto queue = MakeQueue(sandbox.Path("downloadQueue.xml"));
  ASSERT_TRUE(queue);
  ASSERT_EQ(queue->AddFile("http://f/", "/d/F", false), QueueStatus::kOk);
  CFileDownloadBatch first;
  ASSERT_EQ(queue->PeekFirst(first), QueueStatus::kOk);
  EXPECT_EQ(first,
            (CFileDownloadBatch{{Entry("http://f/", "/d/F", false)},
                                resources::ostrin::ResourceString(resources::ostrin::kIdsVersion),
                                ""}));
}

TEST(QueueOrderTest, DamagedEntryStopsEveryOperation) {
  testing_support::Sandbox sandbox;
  const std::string path = sandbox.Path("downloadQueue.xml");
  testing_support::WriteFile(path, kIncomplete);
  auto queue = MakeQueue(path);
  ASSERT_TRUE(queue);
  CFileDownloadBatch first;
  EXPECT_EQ(queue->PeekFirst(first), QueueStatus::kFailed);
  // kA has the same address and file name as the damaged entry, but the read fails before any
  // matching is done.
  EXPECT_EQ(queue->RemoveBatch(kA), QueueStatus::kFailed);
  EXPECT_EQ(queue->AddFile("http://f/", "/d/F", true), QueueStatus::kFailed);
  // AddFile in particular must not treat this file as empty and write over it.
  EXPECT_EQ(testing_support::ReadFile(path), kIncomplete);
}

// Writers in separate processes each add their own batches at once; the lock must keep every one.
OSTRIN_TEST_CHILD(AddManyBatches) {
  // argv holds the queue path and a writer name. The exit code tells the parent what went wrong: 2
  // for no queue, 3 for a failed add.
  auto queue = CFileDownloadQueue::Create(argv[1]);
  if (!queue) return 2;
  for (int i = 0; i < 25; ++i) {
    // Ids such as "w1-0" and "w4-24" differ in address and file name, so no batch is skipped as a
    // match of another.
    std::string id = std::string(argv[2]) + "-" + std::to_string(i);
    if ((*queue)->AddFile("http://" + id + "/", "/d/" + id, true) != QueueStatus::kOk) return 3;
  }
  return 0;
}

TEST(QueueProcessTest, ConcurrentWritersInOtherProcessesLoseNoBatch) {
  testing_support::Sandbox sandbox;
  const std::string path = sandbox.Path("downloadQueue.xml");
  std::vector<testing_support::ChildProcess> children;
  // All four children are started before the first is waited for, so that their writes can
  // overlap.
  for (const char* writer : {"w1", "w2", "w3", "w4"}) {
    children.push_back(testing_support::ChildProcess::Start("AddManyBatches", {path, writer}));
  }
  for (auto& child : children) EXPECT_EQ(child.Wait(60000), 0);
  auto queue = MakeQueue(path);
  ASSERT_TRUE(queue);
  CFileDownloadBatchList list;
  ASSERT_EQ(queue->ReadAll(list), QueueStatus::kOk);
  // 4 writers with 25 batches each. Two writers reading the same old list would leave fewer.
  EXPECT_EQ(list.size(), 100u);
}

// argv: queue path, ready file. Takes the queue's mutex as a writer does and dies holding it.
OSTRIN_TEST_CHILD(HoldQueueMutexUntilKilled) {
  // Uses the same name function as CFileDownloadQueue::Create, so this is the very mutex the
  // writers wait for.
  auto mutex = CreateNamedMutex(FileMutexName(argv[1]));
  if (!mutex || mutex->Wait(platform::sync::kWaitForever) != platform::sync::MutexWait::kAcquired) {
    return 2;
  }
  // Comes after the wait, so the file's existence tells the parent that the mutex is held.
  platform::sync::testing::Touch(argv[2]);
  ::pause();
  // Reached only if a handled signal ends the pause; SIGKILL does not let the child get this far.
  return 3;
}

// A writer that died holding the queue's mutex must not let the writers after it overlap: the
// first one after it still holds the mutex for its whole read-modify-write.
TEST(QueueProcessTest, WritersAfterOneKilledHoldingTheLockLoseNoBatch) {
  testing_support::Sandbox sandbox;
  const std::string path = sandbox.Path("downloadQueue.xml");
  // Kept open, as other browsers keep it: a mutex nobody has open any more starts fresh.
  auto mutex = CreateNamedMutex(FileMutexName(path));
  ASSERT_TRUE(mutex);
  auto dead = testing_support::ChildProcess::Start("HoldQueueMutexUntilKilled",
                                                   {path, sandbox.Path("held")});
  // Killing the child any earlier could hit it before it owns the mutex, and the test would then
  // prove nothing.
  ASSERT_TRUE(platform::sync::testing::WaitForFile(sandbox.Path("held")));
  dead.Kill(SIGKILL);
  // Makes sure the holder is dead before the first writer starts.
  dead.Wait();
  std::vector<testing_support::ChildProcess> children;
  for (const char* writer : {"w1", "w2", "w3", "w4"}) {
    children.push_back(testing_support::ChildProcess::Start("AddManyBatches", {path, writer}));
  }
  for (auto& child : children) EXPECT_EQ(child.Wait(60000), 0);
  auto queue = MakeQueue(path);
  ASSERT_TRUE(queue);
  CFileDownloadBatchList list;
  ASSERT_EQ(queue->ReadAll(list), QueueStatus::kOk);
  // A batch would be missing if two writers had been let in together after the holder's death.
  EXPECT_EQ(list.size(), 100u);
  // A zero wait does not block, so it succeeds only if the mutex is free once all writers have
  // exited.
  EXPECT_EQ(mutex->Wait(std::chrono::milliseconds(0)), platform::sync::MutexWait::kAcquired)
      << "handed on by the last writer";
  EXPECT_TRUE(mutex->Release().ok());
}

}  // namespace
