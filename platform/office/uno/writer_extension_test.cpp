// The add-in in LibreOffice Writer: the extension installed with unopkg into a profile of the
// test's own, the add-in registered in the test's sandbox, and LibreOffice itself driven over
// its UNO socket. The platform browser is a script of the test that records its arguments.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/util/URLTransformer.hpp>
#include <com/sun/star/util/XSearchable.hpp>
#include <com/sun/star/view/XSelectionSupplier.hpp>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/office/uno/command_address.h"
#include "platform/office/uno/libreoffice_session.h"
#include "platform/registry/registry.h"
#include "resources/glimmetword/strings.h"
#include "testing/child_process.h"
#include "testing/sandbox.h"

namespace {

using css::uno::Reference;
using css::uno::UNO_QUERY;
using office_uno_testing::LibreOfficeSession;

// The key the toolbar writes for the browser's right-click search; the add-in is on while it
// exists.
constexpr char kBrowserEntry[] = "Software\\Microsoft\\Internet Explorer\\MenuExt\\Trevant Glimmet";
// Has to equal the caption of the add-in's control, because EntryDispatch builds the command
// address from it.
constexpr char kCaption[] = "Trevant Glimmet";

rtl::OUString Utf16(const std::string& text) {
  return rtl::OUString(text.data(), static_cast<sal_Int32>(text.size()), RTL_TEXTENCODING_UTF8);
}

class WriterExtensionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(
        testing_support::ChildProcess::StartProgram(REGSVR_PROGRAM, {"/s", GLIMMETWORD_MODULE})
            .Wait(30000),
        0)
        << "the add-in did not register";
    const std::string browser = sandbox_.Path("browser.sh");
    // The script writes one argument per line into a ".part" file and renames it when done. The
    // file at opened_ therefore appears complete, and a test that polls for it cannot read half of
    // it.
    testing_support::WriteFile(browser, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + opened_ +
                                            ".part\" && mv \"" + opened_ + ".part\" \"" + opened_ +
                                            "\"\n");
    ASSERT_EQ(chmod(browser.c_str(), 0755), 0);
    testing_support::WriteFile(sandbox_.MachineDir() + "/platform.conf",
                               "browser_program=" + browser + "\n");
  }

  // The tests call this before StartOffice, so the key is there by the time the add-ins are
  // connected.
  static void EnableBrowserEntry() {
    using platform::registry::Access;
    using platform::registry::Hive;
    auto key = platform::registry::Key::Create(Hive::kCurrentUser, kBrowserEntry, Access::kAll);
    ASSERT_TRUE(key);
    ASSERT_TRUE(key->WriteDword("Contexts", 0x30));
  }

  std::unique_ptr<LibreOfficeSession> StartOffice() {
    return std::make_unique<LibreOfficeSession>(
        LibreOfficeSession::Options{sandbox_.Path("libreoffice"), OSTRIN_OFFICE_OXT, {}});
  }

  // A new Writer document holding `text`.
  static Reference<css::frame::XModel> NewDocument(LibreOfficeSession& office,
                                                   const std::string& text) {
    // The document is loaded visible; Select and EntryDispatch work through its controller and
    // that controller's frame.
    css::beans::PropertyValue hidden;
    hidden.Name = "Hidden";
    hidden.Value <<= false;
    Reference<css::text::XTextDocument> document(
        office.desktop()->loadComponentFromURL(
            "private:factory/swriter", "_blank", 0,
            css::uno::Sequence<css::beans::PropertyValue>(&hidden, 1)),
        UNO_QUERY);
    if (!document.is()) return {};
    document->getText()->setString(Utf16(text));
    return Reference<css::frame::XModel>(document, UNO_QUERY);
  }

  // Selects the first occurrence of `words` in the document's view; false when there is none.
  static bool Select(const Reference<css::frame::XModel>& document, const std::string& words) {
    Reference<css::util::XSearchable> searchable(document, UNO_QUERY);
    auto query = searchable->createSearchDescriptor();
    query->setSearchString(Utf16(words));
    Reference<css::text::XTextRange> found(searchable->findFirst(query), UNO_QUERY);
    Reference<css::view::XSelectionSupplier> view(document->getCurrentController(), UNO_QUERY);
    // findFirst gives an empty reference when the words are missing, so the checks before select
    // turn that into false.
    return found.is() && view.is() && view->select(css::uno::Any(found));
  }

  // The dispatch of the entry's command in the document's frame, as its menu would ask for it.
  static Reference<css::frame::XDispatch> EntryDispatch(
      LibreOfficeSession& office, const Reference<css::frame::XModel>& document,
      css::util::URL* command) {
    // Only Complete is set here; parseStrict fills in the other parts of the URL in place. The
    // caller gets the parsed URL back through `command` because dispatch needs the same one again.
    command->Complete = Utf16(platform::office::uno::CommandAddress({"Text", kCaption}));
    css::util::URLTransformer::create(office.office())->parseStrict(*command);
    Reference<css::frame::XDispatchProvider> frame(document->getCurrentController()->getFrame(),
                                                   UNO_QUERY);
    // Empty when nothing in the frame handles the command, which is how a test sees that the entry
    // is absent.
    return frame->queryDispatch(*command, "", 0);
  }

  // The platform browser's arguments once it has been started, then forgotten; "" when it was
  // not started within `timeout`.
  std::string TakeBrowserArguments(std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (access(opened_.c_str(), F_OK) != 0 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The file decides, not the clock: one that appears just as the time runs out still counts.
    if (access(opened_.c_str(), F_OK) != 0) return "";
    std::string arguments = testing_support::ReadFile(opened_);
    // Removed so that the next case waits for its own browser start instead of reading these
    // arguments again.
    unlink(opened_.c_str());
    return arguments;
  }

  static std::string SearchAddress() {
    return resources::glimmetword::ResourceString(resources::glimmetword::kIdsSearchAddress);
  }

  // Declared before opened_, whose initializer takes its path from the sandbox; members are
  // initialized in this order.
  testing_support::Sandbox sandbox_;
  const std::string opened_ = sandbox_.Path("opened.txt");
};

TEST_F(WriterExtensionTest, TheEntrySearchesTheSelectedWordsInThePlatformBrowser) {
  EnableBrowserEntry();
  auto office = StartOffice();
  ASSERT_TRUE(office->ok()) << office->error();

  std::string many_words;
  // 300 times 4 characters makes 1200, well over the 1000 at which the text is cut.
  for (int i = 0; i < 300; ++i) many_words += "tea ";
  std::string cut;
  while (cut.size() < 1000) cut += "tea%2B";
  // The 1000 characters are counted in the encoded text, where each "tea " takes the six of
  // "tea%2B". The loop stops at 167 * 6 = 1002; cutting back leaves 166 whole words and "tea%", so
  // the expected end lies inside an escape.
  cut.resize(1000);
  struct Case {
    const char* name;
    std::string document;
    std::string selection;
    // What is expected to follow the search address.
    std::string appended;
  };
  // The expected texts are escaped twice. A space becomes "+" and then "%2B"; "ü" is C3 BC in
  // UTF-8, so it becomes "%C3%BC" and then "%25C3%25BC".
  const Case cases[] = {
      {"two words", "I like green tea in the morning.", "green tea", "green%2Btea"},
      {"non-ASCII words travel as UTF-8", "Ein grüner Tee am Morgen.", "grüner Tee",
       "gr%25C3%25BCner%2BTee"},
      {"a selection of more than 1000 characters is cut", many_words + "end.", many_words, cut},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Documents of earlier cases are not closed, so the search has to use the selection of the
    // frame the command is dispatched in, not that of another open document.
    const auto document = NewDocument(*office, c.document);
    ASSERT_TRUE(document.is()) << "Writer made no document";
    ASSERT_TRUE(Select(document, c.selection))
        << "no selection: \"" << c.selection << "\" was not found in the document";
    css::util::URL command;
    const auto entry = EntryDispatch(*office, document, &command);
    ASSERT_TRUE(entry.is()) << "the document's frame offers no command for the entry";
    // The only effect the test can observe is the file the browser script writes, hence the wait
    // below.
    entry->dispatch(command, {});
    // The newline comes from the script, which ends each argument with one. Comparing the whole
    // text also shows that the browser got exactly one argument.
    EXPECT_EQ(TakeBrowserArguments(std::chrono::seconds(10)), SearchAddress() + c.appended + "\n");
  }
  EXPECT_EQ(office->Terminate(), 0);
}

TEST_F(WriterExtensionTest, WithoutTheBrowsersRightClickSearchTheEntryIsAbsent) {
  // The add-in is registered by SetUp as in the other test, but EnableBrowserEntry is not called:
  // the missing key is what should keep the entry away.
  auto office = StartOffice();
  ASSERT_TRUE(office->ok()) << office->error();
  const auto document = NewDocument(*office, "I like green tea in the morning.");
  ASSERT_TRUE(document.is()) << "Writer made no document";
  // The words are selected here too, so a missing selection cannot be the reason for the missing
  // entry.
  ASSERT_TRUE(Select(document, "green tea")) << "no selection";
  css::util::URL command;
  EXPECT_FALSE(EntryDispatch(*office, document, &command).is())
      << "the add-in put its button on the bar although the browser's entry is missing";
  EXPECT_EQ(office->Terminate(), 0);
}

}  // namespace
