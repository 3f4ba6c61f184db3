#include "toolbar/search_bar_ipc.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <QApplication>
#include <gtest/gtest.h>

#include "config/options.h"
#include "platform/registry/registry.h"
#include "platform/sync/sync_testing.h"
#include "platform/ui/test_support.h"
#include "platform/ui/testing/qt_application_environment.h"
#include "platform/ui/window.h"
#include "testing/child_process.h"
#include "testing/sandbox.h"

namespace {

using platform::registry::Access;
using platform::registry::Hive;
using platform::registry::Key;
using platform::sync::testing::Touch;
using platform::sync::testing::WaitForFile;
using std::chrono::milliseconds;

constexpr milliseconds kPatience{20000};
constexpr std::uint32_t kPopupBlockerNotice = 0x8009;
constexpr std::uint32_t kTickerToggled = 0x8007;
constexpr std::uint32_t kRefreshContent = 0x800A;
// Sent last, so that a listener that has it has had every notice sent before.
constexpr std::uint32_t kLast = 0xBEEF;

// A hidden window standing for a toolbar window, with its channel. The channel goes first, so
// that its listener has ended before the window does.
struct Listener {
  Listener() {
    auto opened = CSearchBarIPC::Create(window.handle());
    if (opened.ok()) channel = std::move(*opened);
  }

  // The notices this window received: its messages in the toolbar's own range.
  std::vector<std::uint32_t> Notices() const {
    std::vector<std::uint32_t> codes;
    for (const auto& message : handler.messages) {
      if (message.id >= platform::ui::msg::kApp) codes.push_back(message.id);
    }
    return codes;
  }
  // Code 0 only wakes listeners; as a window message it would be a message of number 0.
  bool GotMessageZero() const {
    return std::any_of(handler.messages.begin(), handler.messages.end(),
                       [](const auto& message) { return message.id == 0; });
  }
  bool Has(std::uint32_t code) const {
    const auto codes = Notices();
    return std::find(codes.begin(), codes.end(), code) != codes.end();
  }

  platform::ui::test::RecordingHandler handler;
  platform::ui::test::ScopedWindow window{platform::ui::test::MakeFrame(&handler)};
  std::unique_ptr<CSearchBarIPC> channel;
};

bool UntilAllHave(const std::vector<const Listener*>& listeners, std::uint32_t code) {
  return platform::ui::RunMessageLoopUntil(
      [&] {
        return std::all_of(listeners.begin(), listeners.end(),
                           [&](const Listener* l) { return l->Has(code); });
      },
      kPatience);
}

std::uint32_t IpcMessageId() {
  const auto key = Key::Open(Hive::kCurrentUser, OptionsKeyPath("Options"), Access::kQueryValue);
  std::uint32_t code = 0xFFFFFFFF;
  if (key.ok()) (void)key->ReadDword("IpcMessageId", &code);
  return code;
}

// Destroys the channel on another thread and answers whether that finished in time; a listener
// that never ends must fail the test, not hang it.
bool DestroyedInTime(std::unique_ptr<CSearchBarIPC>& channel) {
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> finished = done->get_future();
  std::thread([&channel, done] {
    channel.reset();
    done->set_value();
  }).detach();
  return finished.wait_for(kPatience) == std::future_status::ready;
}

class SearchBarIPCTest : public ::testing::Test {
 protected:
  testing_support::Sandbox sandbox_;
};

TEST_F(SearchBarIPCTest, EveryWindowTheSenderIncludedGetsEachNoticeOnceInOrder) {
  Listener first, second, third;
  ASSERT_TRUE(first.channel && second.channel && third.channel);

  ASSERT_TRUE(first.channel->SendNotice(kPopupBlockerNotice));
  ASSERT_TRUE(second.channel->SendNotice(kTickerToggled));
  ASSERT_TRUE(first.channel->SendNotice(kLast));
  ASSERT_TRUE(UntilAllHave({&first, &second, &third}, kLast));

  const std::vector<std::uint32_t> expected = {kPopupBlockerNotice, kTickerToggled, kLast};
  EXPECT_EQ(first.Notices(), expected);
  EXPECT_EQ(second.Notices(), expected);
  EXPECT_EQ(third.Notices(), expected);
  for (const auto& message : first.handler.messages) {
    if (message.id < platform::ui::msg::kApp) continue;
    EXPECT_EQ(message.wparam, 0u);
    EXPECT_EQ(message.lparam, 0);
  }
  EXPECT_EQ(IpcMessageId(), kLast);
}

TEST_F(SearchBarIPCTest, ClosingOneChannelEndsOnlyItsListener) {
  Listener first, closing, third;
  ASSERT_TRUE(first.channel && closing.channel && third.channel);

  ASSERT_TRUE(DestroyedInTime(closing.channel));
  // The stop sent code 0, which no window gets as a message.
  EXPECT_EQ(IpcMessageId(), 0u);
  ASSERT_TRUE(first.channel->SendNotice(kRefreshContent));
  ASSERT_TRUE(UntilAllHave({&first, &third}, kRefreshContent));
  platform::ui::ProcessPendingMessages();

  const std::vector<std::uint32_t> expected = {kRefreshContent};
  EXPECT_EQ(first.Notices(), expected);
  EXPECT_EQ(third.Notices(), expected);
  EXPECT_FALSE(first.GotMessageZero());
  EXPECT_FALSE(third.GotMessageZero());
  EXPECT_TRUE(closing.Notices().empty());
}

TEST_F(SearchBarIPCTest, NewChannelStartsAfterTheLastCodeWhichStaysInTheRegistry) {
  Listener early;
  ASSERT_TRUE(early.channel);
  ASSERT_TRUE(early.channel->SendNotice(kTickerToggled));
  ASSERT_TRUE(UntilAllHave({&early}, kTickerToggled));
  EXPECT_EQ(IpcMessageId(), kTickerToggled);

  Listener late;
  ASSERT_TRUE(late.channel);
  ASSERT_TRUE(early.channel->SendNotice(kLast));
  ASSERT_TRUE(UntilAllHave({&early, &late}, kLast));
  EXPECT_EQ(late.Notices(), std::vector<std::uint32_t>{kLast});
  EXPECT_EQ(early.Notices(), (std::vector<std::uint32_t>{kTickerToggled, kLast}));
  EXPECT_EQ(IpcMessageId(), kLast);
}

TEST_F(SearchBarIPCTest, RemovedLogMakesListenersReloadEverythingFirst) {
  Listener listener;
  ASSERT_TRUE(listener.channel);
  ASSERT_TRUE(listener.channel->SendNotice(kTickerToggled));
  ASSERT_TRUE(UntilAllHave({&listener}, kTickerToggled));

  // As when the user's options are removed while toolbars run: whatever was sent since the
  // listener last looked is unknown, and the new log numbers from the start again.
  auto key = Key::Open(Hive::kCurrentUser, OptionsKeyPath("Options"), Access::kAll);
  ASSERT_TRUE(key.ok());
  ASSERT_TRUE(key->DeleteValue("IpcNoticeLog").ok());
  ASSERT_TRUE(listener.channel->SendNotice(kLast));
  ASSERT_TRUE(UntilAllHave({&listener}, kLast));
  EXPECT_EQ(listener.Notices(),
            (std::vector<std::uint32_t>{kTickerToggled, CSearchBarIPC::kCatchUpCode, kLast}));
}

TEST_F(SearchBarIPCTest, UnwritableStoreDeliversNothingAndStillLetsTheListenerEnd) {
  Listener listener;
  ASSERT_TRUE(listener.channel);
  ASSERT_TRUE(listener.channel->SendNotice(kTickerToggled));
  ASSERT_TRUE(UntilAllHave({&listener}, kTickerToggled));

  const std::string store = platform::registry::StoreFile(Hive::kCurrentUser);
  ASSERT_EQ(::chmod(store.c_str(), 0444), 0);
  EXPECT_FALSE(listener.channel->SendNotice(kRefreshContent));
  // The stop notice cannot be written either; the listener must notice the stop by itself.
  EXPECT_TRUE(DestroyedInTime(listener.channel));
  ASSERT_EQ(::chmod(store.c_str(), 0644), 0);

  platform::ui::ProcessPendingMessages();
  EXPECT_EQ(listener.Notices(), std::vector<std::uint32_t>{kTickerToggled});
  EXPECT_EQ(IpcMessageId(), kTickerToggled);
}

// Several processes at once: each child has a window with a channel, sends its share when told
// to, and writes down every notice its window received once the last one has come.
// Arguments: step folder, name, how many to send, first code.
OSTRIN_TEST_CHILD(NoticeWindow) {
  if (argc < 5) return 10;
  const std::string steps = argv[1];
  const std::string name = argv[2];
  const int count = std::atoi(argv[3]);
  const auto first_code = static_cast<std::uint32_t>(std::strtoul(argv[4], nullptr, 0));

  platform::ui::testing::QtApplicationEnvironment application;
  application.SetUp();
  int result = 0;
  {
    Listener listener;
    if (!listener.channel) return 11;
    Touch(steps + "/ready-" + name);
    if (!WaitForFile(steps + "/go", kPatience)) return 12;
    for (int i = 0; i < count; ++i) {
      if (!listener.channel->SendNotice(first_code + static_cast<std::uint32_t>(i))) return 13;
    }
    Touch(steps + "/sent-" + name);
    if (UntilAllHave({&listener}, kLast)) {
      std::ofstream out(steps + "/got-" + name + ".tmp");
      for (std::uint32_t code : listener.Notices()) out << code << '\n';
      out.close();
      std::filesystem::rename(steps + "/got-" + name + ".tmp", steps + "/got-" + name);
    } else {
      result = 14;
    }
  }
  application.TearDown();
  return result;
}

std::vector<std::uint32_t> ReadCodes(const std::string& path) {
  std::vector<std::uint32_t> codes;
  std::ifstream in(path);
  for (std::uint32_t code = 0; in >> code;) codes.push_back(code);
  return codes;
}

struct Sender {
  int count;
  std::uint32_t first_code;
};

struct ProcessCase {
  const char* label;
  std::vector<Sender> children;  // one child process each; count 0 only listens
};

void PrintTo(const ProcessCase& c, std::ostream* out) {
  *out << c.label;
}

class SearchBarIPCProcessTest : public ::testing::TestWithParam<ProcessCase> {
 protected:
  testing_support::Sandbox sandbox_;
};

TEST_P(SearchBarIPCProcessTest, EveryWindowOfEveryProcessGetsEveryNoticeOnceInOneOrder) {
  const std::string steps = sandbox_.Path("steps");
  std::filesystem::create_directories(steps);
  Listener parent;
  ASSERT_TRUE(parent.channel);

  const auto& senders = GetParam().children;
  std::vector<testing_support::ChildProcess> children;
  for (std::size_t i = 0; i < senders.size(); ++i) {
    children.push_back(testing_support::ChildProcess::Start(
        "NoticeWindow", {steps, std::to_string(i), std::to_string(senders[i].count),
                         std::to_string(senders[i].first_code)}));
  }
  for (std::size_t i = 0; i < senders.size(); ++i) {
    ASSERT_TRUE(WaitForFile(steps + "/ready-" + std::to_string(i), kPatience)) << i;
  }
  Touch(steps + "/go");
  for (std::size_t i = 0; i < senders.size(); ++i) {
    ASSERT_TRUE(WaitForFile(steps + "/sent-" + std::to_string(i), kPatience)) << i;
  }
  ASSERT_TRUE(parent.channel->SendNotice(kLast));
  ASSERT_TRUE(UntilAllHave({&parent}, kLast));
  for (auto& child : children) EXPECT_EQ(child.Wait(static_cast<int>(kPatience.count())), 0);

  // Every process saw the same sequence: each sender's notices in its order, none twice, none
  // left out, the last one last.
  const std::vector<std::uint32_t> seen = parent.Notices();
  std::size_t total = 1;
  for (const Sender& sender : senders) {
    total += static_cast<std::size_t>(sender.count);
    std::vector<std::uint32_t> own;
    for (std::uint32_t code : seen) {
      if (code >= sender.first_code && code < sender.first_code + 0x100) own.push_back(code);
    }
    std::vector<std::uint32_t> expected;
    for (int i = 0; i < sender.count; ++i) expected.push_back(sender.first_code + i);
    EXPECT_EQ(own, expected) << sender.first_code;
  }
  EXPECT_EQ(seen.size(), total);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), kLast);
  for (std::size_t i = 0; i < senders.size(); ++i) {
    EXPECT_EQ(ReadCodes(steps + "/got-" + std::to_string(i)), seen) << "child " << i;
  }
  // Each child's channel sent the stop code 0 after the last notice had reached it.
  EXPECT_EQ(IpcMessageId(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Senders, SearchBarIPCProcessTest,
    ::testing::Values(ProcessCase{"FiftyEachFromTwoProcesses",
                                  {{50, 0x9000}, {50, 0xA000}, {0, 0}}},
                      ProcessCase{"SixtyEachFromFourProcesses",
                                  {{60, 0x9000}, {60, 0xA000}, {60, 0xC000}, {60, 0xD000}}},
                      ProcessCase{"OneToggle", {{1, kPopupBlockerNotice}, {0, 0}, {0, 0}}}),
    [](const auto& test_info) { return std::string(test_info.param.label); });

}  // namespace
