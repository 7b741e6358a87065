// Libraries loaded by soname at first use, and what a missing library or function reports.
#include "platform/core/SharedLibrary.h"

#include "platform/core/LoadedLibrary.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace {

// Bind finds a function by its exported name and stores it through the typed pointer, so the
// pointer type written here has to match the real function.
TEST(SharedLibrary, OpensBySonameAndTakesFunctionsByName) {
  plat::SharedLibrary libc("libc.so.6");
  ASSERT_TRUE(libc.IsOpen()) << libc.Reason();
  std::size_t (*length)(const char*) = nullptr;
  ASSERT_TRUE(libc.Bind("strlen", &length));
  EXPECT_EQ(length("seven c"), 7u);
  // The reason stays empty while everything succeeds and names the function after a failed Bind.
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
  // Starts as a non-null value that is never called, to show that a failed Bind clears the pointer
  // and does not just leave it alone.
  void (*function)() = reinterpret_cast<void (*)()>(1);
  EXPECT_FALSE(absent.Bind("strlen", &function));
  EXPECT_EQ(function, nullptr);
}

// Two functions libc has and, in the second list, one it lacks after them.
#define ORV_TEST_LIBC_FUNCTIONS(X)                                             \
  X(std::size_t, strlen, (const char* s), (s), 0)                              \
  X(int, abs, (int j), (j), 0)
// The lacking function stands last, so the two before it can be found and the list as a whole must
// still fail.
#define ORV_TEST_LACKING_FUNCTIONS(X) \
  ORV_TEST_LIBC_FUNCTIONS(X)          \
  X(int, orv_no_such_function, (void), (), 0)
// Turns one list entry into a member and ignores args and missing: the entry for abs becomes
// int(*abs)(int j) = nullptr.
#define ORV_TEST_POINTER(result, name, params, args, missing) result(*name) params = nullptr;

// One list feeds both macros, so the members and the code that binds them cannot drift apart.
struct LibcFunctions {
  ORV_TEST_LIBC_FUNCTIONS(ORV_TEST_POINTER)
  ORV_BIND_FUNCTIONS(ORV_TEST_LIBC_FUNCTIONS)
};

struct LackingFunctions {
  ORV_TEST_LACKING_FUNCTIONS(ORV_TEST_POINTER)
  ORV_BIND_FUNCTIONS(ORV_TEST_LACKING_FUNCTIONS)
};

TEST(SharedLibrary, ALoadedLibraryBindsEveryFunctionOfItsList) {
  const plat::LoadedLibrary<LibcFunctions> libc("libc.so.6");
  const LibcFunctions* functions = libc.Get();
  ASSERT_NE(functions, nullptr) << libc.Reason();
  // This calls through the bound member, not the strlen the test program is linked with.
  EXPECT_EQ(functions->strlen("seven c"), 7u);
  EXPECT_EQ(functions->abs(-12), 12);
  EXPECT_TRUE(libc.Reason().empty());
}

// Either failure makes Get return null, so a caller never receives a half-filled table and needs
// just one check.
TEST(SharedLibrary, ALoadedLibraryLackingAFunctionOrMissingGivesNothingAndSaysWhy) {
  const plat::LoadedLibrary<LackingFunctions> lacking("libc.so.6");
  EXPECT_EQ(lacking.Get(), nullptr);
  EXPECT_NE(lacking.Reason().find("orv_no_such_function"), std::string::npos) << lacking.Reason();
  const plat::LoadedLibrary<LibcFunctions> absent("liborv-not-installed.so.9");
  EXPECT_EQ(absent.Get(), nullptr);
  EXPECT_NE(absent.Reason().find("liborv-not-installed.so.9"), std::string::npos) << absent.Reason();
}

}  // namespace
