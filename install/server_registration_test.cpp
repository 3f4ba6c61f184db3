#include "install/server_registration.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "config/data_folders.h"
#include "install/install_layout.h"
#include "install/install_test_support.h"
#include "platform/fs/file_system.h"
#include "resources/ostrin/strings.h"
#include "search/word_search_entry.h"

namespace {

using install_testing::HasLine;
using install_testing::KeyExists;
using install_testing::LogLines;
using install_testing::Snapshot;
using platform::com::S_OK;
using platform::registry::Hive;
using platform::registry::Value;
using platform::registry::ValueType;

const std::string kClsid =
    std::string("{") + resources::ostrin::ResourceString(resources::ostrin::kIdsBandClsid) + "}";
const std::string kClassKey = "CLSID\\" + kClsid;
const std::string kBarKey = "Software\\Microsoft\\Internet Explorer\\Explorer Bars\\" + kClsid;
const std::string kUninstallKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\TrevantToolbar";
const std::string kToolbarList = "Software\\Microsoft\\Internet Explorer\\Toolbar";
const std::string kPostSetup =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Discardable\\PostSetup\\Component "
    "Categories\\";
const char* kCategories[] = {"{00021493-0000-0000-C000-000000000046}",
                             "{00021494-0000-0000-C000-000000000046}"};

Value Sz(const std::string& text) {
  Value value{ValueType::kString, {text.begin(), text.end()}};
  value.data.push_back(0);
  return value;
}
Value Dword(std::uint32_t number) {
  return {ValueType::kDword,
          {static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8),
           static_cast<std::uint8_t>(number >> 16), static_cast<std::uint8_t>(number >> 24)}};
}

class ServerRegistration : public ::testing::Test {
 protected:
  void SetUp() override { PlaceModule(sandbox_.Path("opt/ostrin")); }

  // The module file and the data files the setup program leaves beside it.
  void PlaceModule(const std::string& folder) {
    module_folder_ = folder;
    module_path_ = folder + "/ostrin.so";
    testing_support::WriteFile(module_path_, "module");
    testing_support::WriteFile(folder + "/settings.xml", "<settings/>");
    testing_support::WriteFile(folder + "/images/logo.bmp", "BM");
  }
  std::string Common() const { return CommonDataFolder().value_or("?"); }
  std::string User() const { return UserDataFolder().value_or("?"); }
  std::vector<std::string> InstallLog() const {
    return LogLines(module_folder_ + "/tbinstall.log");
  }
  std::vector<std::string> UninstallLog() const {
    return LogLines(module_folder_ + "/tbuninstall.log");
  }
  // Everything registration writes, across the stores.
  std::map<std::string, install_testing::StoredValue> Registered() const {
    auto all = Snapshot(Hive::kClassesRoot, kClassKey);
    all.merge(Snapshot(Hive::kLocalMachine, kBarKey));
    all.merge(Snapshot(Hive::kLocalMachine, kUninstallKey));
    all.merge(Snapshot(Hive::kLocalMachine, kToolbarList));
    all.merge(Snapshot(Hive::kCurrentUser, WordSearchEntryKeyPath()));
    return all;
  }

  testing_support::Sandbox sandbox_;
  install_testing::RecordedBoxes boxes_;
  platform::ui::ScopedModalHandler handler_{install_testing::Recorder(&boxes_)};
  std::string module_folder_;
  std::string module_path_;
};

TEST_F(ServerRegistration, RegisterWritesEveryKeyAndValue) {
  ASSERT_EQ(RegisterToolbarServer(module_path_), S_OK);
  struct Expected {
    Hive hive;
    std::string path;
    std::string name;
    Value value;
  };
  const std::string version = resources::ostrin::ResourceString(resources::ostrin::kIdsVersion);
  const Expected table[] = {
      {Hive::kClassesRoot, kClassKey, "", Sz("Trevant Toolbar")},
      {Hive::kClassesRoot, kClassKey, "HelpText", Sz("Displays the Trevant Toolbar.")},
      {Hive::kClassesRoot, kClassKey + "\\InprocServer32", "", Sz(module_path_)},
      {Hive::kClassesRoot, kClassKey + "\\InprocServer32", "ThreadingModel", Sz("Apartment")},
      {Hive::kClassesRoot, kClassKey + "\\TypeLib", "",
       Sz("{B77FC6A1-6250-4CF1-B5CB-8ADA14D6D657}")},
      {Hive::kLocalMachine,
       kBarKey,
       "BarSize",
       {ValueType::kBinary, {0x20, 0x03, 0, 0, 0, 0, 0, 0}}},
      {Hive::kLocalMachine, kUninstallKey, "DisplayName", Sz("Trevant Toolbar (remove only)")},
      {Hive::kLocalMachine, kUninstallKey, "DisplayVersion", Sz(version)},
      {Hive::kLocalMachine, kUninstallKey, "UninstallString",
       Sz("\"" + RegistrationProgramPath(module_folder_) + "\" /u /s \"" + module_path_ + "\"")},
      {Hive::kLocalMachine, kUninstallKey, "DisplayIcon", Sz(module_path_ + ",-203")},
      {Hive::kLocalMachine, kUninstallKey, "HelpLink", Sz("http://127.0.0.1:8631/help")},
      {Hive::kLocalMachine, kUninstallKey, "NoModify", Dword(1)},
      {Hive::kLocalMachine, kUninstallKey, "NoRepair", Dword(1)},
      {Hive::kLocalMachine, kUninstallKey, "Publisher", Sz("Nexaro, Inc.")},
      {Hive::kLocalMachine, kUninstallKey, "URLInfoAbout", Sz("http://127.0.0.1:8631/about")},
      {Hive::kLocalMachine, kUninstallKey, "URLUpdateInfo", Sz("http://127.0.0.1:8631/about")},
      {Hive::kLocalMachine, kToolbarList, kClsid, Sz("TrevantToolbar")},
      {Hive::kCurrentUser, WordSearchEntryKeyPath(), "Contexts", Dword(0x30)},
  };
  for (const Expected& e : table) {
    const auto stored = Snapshot(e.hive, e.path);
    const auto found = stored.find(e.path + "|" + e.name);
    ASSERT_NE(found, stored.end()) << e.path << " " << e.name;
    EXPECT_EQ(found->second.first, e.value.type) << e.path << " " << e.name;
    EXPECT_EQ(found->second.second, e.value.data) << e.path << " " << e.name;
  }
  EXPECT_TRUE(
      KeyExists(Hive::kClassesRoot, kClassKey + "\\Implemented Categories\\" + kCategories[1]));
  EXPECT_TRUE(KeyExists(Hive::kClassesRoot, kClassKey + "\\Instance\\InitPropertyBag"));
  EXPECT_TRUE(IsWordSearchEntryPresent());
  // The shipped files went to the common data folder; the module stayed.
  EXPECT_TRUE(platform::fs::IsFile(Common() + "settings.xml"));
  EXPECT_TRUE(platform::fs::IsFile(Common() + "images/logo.bmp"));
  EXPECT_TRUE(platform::fs::IsFile(module_path_));
  EXPECT_TRUE(
      HasLine(InstallLog(), "_Module.RegisterServer() returned 0.  Registration complete."));
  EXPECT_TRUE(boxes_.boxes.empty());
}

TEST_F(ServerRegistration, RegisteringTwiceReplacesTheKeysWithTheSameResult) {
  ASSERT_EQ(RegisterToolbarServer(module_path_), S_OK);
  const auto first = Registered();
  ASSERT_TRUE(platform::registry::Key::Create(Hive::kClassesRoot, kClassKey + "\\Stale",
                                              platform::registry::Access::kWrite)
                  .ok());
  ASSERT_TRUE(platform::registry::Key::Create(Hive::kLocalMachine, kUninstallKey + "\\Stale",
                                              platform::registry::Access::kWrite)
                  .ok());
  ASSERT_EQ(RegisterToolbarServer(module_path_), S_OK);
  EXPECT_EQ(Registered(), first);
  // The log holds both runs, each framed.
  int starts = 0;
  int ends = 0;
  for (const auto& line : InstallLog()) {
    starts += line.starts_with("***** Log started ");
    ends += line.starts_with("***** Log ended ");
  }
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(ends, 2);
}

TEST_F(ServerRegistration, RegistrationDropsTheBrowsersBandCaches) {
  for (const char* category : kCategories) {
    const std::string classes = std::string("Component Categories\\") + category;
    ASSERT_TRUE(platform::registry::Key::Create(Hive::kClassesRoot, classes + "\\Enum\\Cached",
                                                platform::registry::Access::kWrite)
                    .ok());
    ASSERT_TRUE(platform::registry::Key::Create(Hive::kCurrentUser,
                                                kPostSetup + category + "\\Enum",
                                                platform::registry::Access::kWrite)
                    .ok());
  }
  ASSERT_EQ(RegisterToolbarServer(module_path_), S_OK);
  for (const char* category : kCategories) {
    const std::string classes = std::string("Component Categories\\") + category;
    EXPECT_FALSE(KeyExists(Hive::kClassesRoot, classes + "\\Enum")) << category;
    EXPECT_TRUE(KeyExists(Hive::kClassesRoot, classes)) << category;
    EXPECT_FALSE(KeyExists(Hive::kCurrentUser, kPostSetup + category + "\\Enum")) << category;
    EXPECT_TRUE(KeyExists(Hive::kCurrentUser, kPostSetup + category)) << category;
  }
}

TEST_F(ServerRegistration, UnregisterRemovesEverythingButTheParentKeys) {
  ASSERT_EQ(RegisterToolbarServer(module_path_), S_OK);
  auto options = platform::registry::Key::Create(Hive::kCurrentUser,
                                                 "Software\\Nexaro\\TrevantToolbar\\Options",
                                                 platform::registry::Access::kWrite);
  ASSERT_TRUE(options.ok());
  ASSERT_TRUE(options->WriteDword("ShowButtonText", 0).ok());
  ASSERT_TRUE(platform::registry::Key::Create(Hive::kCurrentUser, "Software\\Nexaro\\Other",
                                              platform::registry::Access::kWrite)
                  .ok());
  testing_support::WriteFile(User() + "feedlist.xml", "<feeds/>");

  std::vector<std::string> pings;
  UnregistrationHooks hooks;
  hooks.load_shared_state = [] { return std::string("http://127.0.0.1:8631/log/uninstall"); };
  hooks.send_log_ping = [&pings](const std::string& url) { pings.push_back(url); };
  EXPECT_EQ(UnregisterToolbarServer(module_path_, hooks), S_OK);

  EXPECT_EQ(pings, std::vector<std::string>{"http://127.0.0.1:8631/log/uninstall"});
  for (const auto& [hive, gone, parent] : {
           std::tuple{Hive::kClassesRoot, kClassKey, std::string("CLSID")},
           std::tuple{Hive::kLocalMachine, kBarKey,
                      std::string("Software\\Microsoft\\Internet Explorer\\Explorer Bars")},
           std::tuple{Hive::kLocalMachine, kUninstallKey,
                      std::string("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall")},
           std::tuple{Hive::kCurrentUser, std::string("Software\\Nexaro\\TrevantToolbar"),
                      std::string("Software\\Nexaro\\Other")},
           std::tuple{Hive::kCurrentUser, WordSearchEntryKeyPath(),
                      std::string("Software\\Microsoft\\Internet Explorer\\MenuExt")},
       }) {
    EXPECT_FALSE(KeyExists(hive, gone)) << gone;
    EXPECT_TRUE(KeyExists(hive, parent)) << parent;
  }
  const auto toolbar_list = Snapshot(Hive::kLocalMachine, kToolbarList);
  EXPECT_EQ(toolbar_list.count(kToolbarList + "|"), 1u);
  EXPECT_EQ(toolbar_list.count(kToolbarList + "|" + kClsid), 0u);
  EXPECT_FALSE(platform::fs::Exists(Common()));
  EXPECT_FALSE(platform::fs::Exists(User()));
  EXPECT_TRUE(platform::fs::IsFile(module_path_));
  const auto log = UninstallLog();
  EXPECT_TRUE(HasLine(log, "_Module.UnregisterServer() returned 0"));
  EXPECT_TRUE(HasLine(log, "Deleting <" + Common() + "*.*>"));
  EXPECT_TRUE(HasLine(log, "Deleting <" + User() + "*.*>"));
}

TEST_F(ServerRegistration, UnregisterWhenNeverRegisteredSucceedsQuietly) {
  int pings = 0;
  UnregistrationHooks hooks;
  hooks.load_shared_state = [] { return std::string(); };
  hooks.send_log_ping = [&pings](const std::string&) { ++pings; };
  EXPECT_EQ(UnregisterToolbarServer(module_path_, hooks), S_OK);
  EXPECT_EQ(pings, 0);
  EXPECT_TRUE(Registered().empty());
  EXPECT_TRUE(HasLine(UninstallLog(), "_Module.UnregisterServer() returned 0"));
  EXPECT_TRUE(boxes_.boxes.empty());
}

TEST_F(ServerRegistration, ModuleInABuildFolderKeepsItsFilesAndRegisters) {
  PlaceModule(sandbox_.Path("src/out/debug"));
  ASSERT_EQ(RegisterToolbarServer(module_path_), S_OK);
  EXPECT_TRUE(platform::fs::IsFile(module_folder_ + "/settings.xml"));
  EXPECT_FALSE(platform::fs::Exists(Common()));
  EXPECT_TRUE(
      HasLine(InstallLog(), "DLL appears to be in a build directory.  Skipping data file move"));
  EXPECT_TRUE(KeyExists(Hive::kClassesRoot, kClassKey));
}

TEST_F(ServerRegistration, FailedDataFileMoveStopsBeforeAnyRegistryChange) {
  // A file where the company folder belongs: the common data folder cannot be made.
  const std::string common = Common();
  const std::string company = common.substr(0, common.rfind('/', common.size() - 2));
  testing_support::WriteFile(company, "in the way");
  EXPECT_EQ(RegisterToolbarServer(module_path_), platform::com::E_FAIL);
  ASSERT_EQ(boxes_.boxes.size(), 1u);
  const auto& box = boxes_.boxes[0];
  EXPECT_EQ(box.caption, "Trevant Toolbar");
  EXPECT_EQ(box.icon, platform::ui::MessageBoxIcon::kError);
  EXPECT_EQ(box.text,
            "An error occured while installing the Trevant Toolbar data files.  You may need to "
            "uninstall and reinstall Trevant Toolbar to fix this problem.");
  EXPECT_TRUE(Registered().empty());
  EXPECT_FALSE(IsWordSearchEntryPresent());
}

TEST_F(ServerRegistration, UnwritableToolbarListAbortsWithItsError) {
  ASSERT_TRUE(platform::registry::Key::Create(Hive::kLocalMachine, "Seed",
                                              platform::registry::Access::kWrite)
                  .ok());
  const std::string store = platform::registry::StoreFile(Hive::kLocalMachine);
  ASSERT_EQ(::chmod(store.c_str(), 0444), 0);
  EXPECT_EQ(RegisterToolbarServer(module_path_),
            platform::com::HResultFromError(platform::kErrorAccessDenied));
  ::chmod(store.c_str(), 0644);
  EXPECT_TRUE(HasLine(InstallLog(), "Creating the key HKLM\\" + kToolbarList + " failed, error 5"));
  EXPECT_FALSE(IsWordSearchEntryPresent());
  EXPECT_FALSE(KeyExists(Hive::kClassesRoot, kClassKey));
}

}  // namespace
