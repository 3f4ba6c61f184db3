#include "platform/shell/module.h"

#include <unistd.h>

#include <cstdio>

#include <gtest/gtest.h>

#include "testing/child_process.h"

namespace platform::shell {
namespace {

int FunctionOfThisProgram() {
  return 1;
}

TEST(Module, NamesTheFileThatHoldsAnAddress) {
  char real[4096];
  ASSERT_NE(::realpath(testing_support::SelfExecutable().c_str(), real), nullptr);
  EXPECT_EQ(ExecutableFileName().value_or(""), real);
  EXPECT_EQ(ModuleFileName(reinterpret_cast<const void*>(&FunctionOfThisProgram)).value_or(""),
            real);
  const std::string folder =
      ModuleFolder(reinterpret_cast<const void*>(&FunctionOfThisProgram)).value_or("");
  EXPECT_EQ(folder + "/platform_shell_test", real);
  EXPECT_EQ(ExecutableFolder().value_or(""), folder);

  // An address in a shared library (the C library, or a sanitizer's stand-in for its function)
  // names that library, not the program.
  auto library = ModuleFileName(reinterpret_cast<const void*>(&std::fopen));
  ASSERT_TRUE(library);
  EXPECT_NE(*library, real);
  EXPECT_NE(library->find(".so"), std::string::npos) << *library;
  EXPECT_EQ(library->front(), '/') << *library;

  EXPECT_EQ(ModuleFileName(nullptr).code(), kErrorInvalidParameter);
  EXPECT_EQ(CurrentProgramName(), "platform_shell_test");
}

}  // namespace
}  // namespace platform::shell
