/*
 * Tests what a process holds once: the brand, the options and the options mutex, plus the filling
 * of brand placeholders in text. The main test seeds settings and a registry value, then lets a
 * child process do the reading and saving, because a fresh process starts with nothing read. The
 * child reports through its exit code, and the parent then looks in the registry for what the
 * child saved.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "config/apply_brand_text.h"
#include "config/brand_configuration.h"
#include "config/brand_test_support.h"
#include "platform/registry/registry.h"
#include "platform/sync/named_mutex.h"
#include "resources/ostrin/strings.h"
#include "testing/child_process.h"

namespace {

namespace reg = platform::registry;

// A browser process: two bands start, the first reads the brand, the second finds it read even
// though settings.xml is gone by then; both load the options. Exit code 0 when all held.
OSTRIN_TEST_CHILD(BrowserProcess) {
  ReadBrandConfiguration();
  LoadOptions();
  // Removed between the two reads, so the second can succeed only from what the first kept in
  // memory.
  std::filesystem::remove(ProcessBrandConfiguration().user_data_folder() + "settings.xml");
  ReadBrandConfiguration();
  LoadOptions();
  const BrandConfiguration& brand = ProcessBrandConfiguration();
  Options options = ProcessOptions().Snapshot();
  if (brand.content_buttons().size() != 1) return 1;
  if (brand.settings().brandhomepageurl != "http://home/") return 2;
  if (options.TickerSize != 3) return 3;         // brand default
  if (options.MyZip != "10001") return 4;        // the user's stored value
  if (!options.IsButtonShown("news")) return 5;  // showbydefault
  SaveOptions();
  return 0;
}

TEST(ProcessState, ABrowserProcessReadsTheBrandOnceThenLoadsAndSavesOptions) {
  BrandSandbox files;
  files.WriteSettings(
      "<defaults tickersize=\"large\"/><contentbutton id=\"news\" url=\"http://n/\" "
      "buttontext=\"N\" flybyhelp=\"h\" icon=\"n.ico\" showbydefault=\"1\"/>",
      "brandhomepageurl=\"http://home/\"");
  auto key =
      reg::Key::Create(reg::Hive::kCurrentUser, OptionsKeyPath("Options"), reg::Access::kAll);
  ASSERT_TRUE(key.ok());
  ASSERT_TRUE(key->WriteString("MyZip", "10001").ok());
  auto child = testing_support::ChildProcess::Start("BrowserProcess");
  // An exit code from 1 to 5 tells which check in the child failed.
  ASSERT_EQ(child.Wait(30000), 0);
  // The parent stored only MyZip, so TickerSize and Version must come from the child. The brand's
  // "large" comes back as 3.
  std::uint32_t size = 0;
  EXPECT_TRUE(key->ReadDword("TickerSize", &size).ok());
  EXPECT_EQ(size, 3u);
  EXPECT_EQ(key->ReadString("Version").value_or(""),
            resources::ostrin::ResourceString(resources::ostrin::kIdsVersion));
}

TEST(ProcessState, OptionsMutexIsTheBandsNamedMutex) {
  testing_support::Sandbox sandbox;
  platform::sync::NamedMutex* mutex = OptionsMutex();
  ASSERT_NE(mutex, nullptr);
  EXPECT_EQ(OptionsMutex(), mutex);
  // Opening by name works only while the mutex exists, so it comes after OptionsMutex().
  auto same = platform::sync::NamedMutex::OpenExisting(
      std::string(resources::ostrin::ResourceString(resources::ostrin::kIdsBandClsid)) +
      "_Options");
  EXPECT_TRUE(same.ok());
}

TEST(ApplyBrandText, ReplacesEveryPlaceholder) {
  using namespace resources::ostrin;
  const std::string name = ResourceString(kIdsToolbarName);
  const std::string version = ResourceString(kIdsVersion);
  const std::string brand = ResourceString(kIdsBrandName);
  EXPECT_EQ(ApplyBrandText("About %TOOLBARNAME% %VERSION%, a %BRANDNAME% product by %BRANDNAME%"),
            "About " + name + " " + version + ", a " + brand + " product by " + brand);
  // Adjacent placeholders: the closing percent sign of the first must not be taken as the opening
  // one of the second.
  EXPECT_EQ(ApplyBrandText("%TOOLBARNAME%%TOOLBARNAME%"), name + name);
  // Matching is case-sensitive and needs the closing percent sign; other text passes through
  // unchanged.
  EXPECT_EQ(ApplyBrandText("%toolbarname% %VERSION"), "%toolbarname% %VERSION");
}

}  // namespace
