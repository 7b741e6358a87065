// Libraries loaded by soname at first use, and what a missing library or function reports.
#include "platform/core/SharedLibrary.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace {

TEST(SharedLibrary, OpensBySonameAndTakesFunctionsByName) {
  plat::SharedLibrary libc("libc.so.6");
  ASSERT_TRUE(libc.IsOpen()) << libc.Reason();
  std::size_t (*length)(const char*) = nullptr;
  ASSERT_TRUE(libc.Bind("strlen", &length));
  EXPECT_EQ(length("seven c"), 7u);
  EXPECT_TRUE(libc.Reason().empty());
  int (*missing)() = nullptr;
  EXPECT_FALSE(libc.Bind("orv_no_such_function", &missing));
  EXPECT_EQ(missing, nullptr);
  EXPECT_NE(libc.Reason().find("orv_no_such_function"), std::string::npos) << libc.Reason();
}

TEST(SharedLibrary, AMissingLibrarySaysWhyAndBindsNothing) {
  plat::SharedLibrary absent("liborv-not-installed.so.9");
  EXPECT_FALSE(absent.IsOpen());
  EXPECT_NE(absent.Reason().find("liborv-not-installed.so.9"), std::string::npos) << absent.Reason();
  void (*function)() = reinterpret_cast<void (*)()>(1);
  EXPECT_FALSE(absent.Bind("strlen", &function));
  EXPECT_EQ(function, nullptr);
}

}  // namespace
