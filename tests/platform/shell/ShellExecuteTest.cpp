// The shell's open service against a recording opener placed first on PATH.
#include "platform/shell/ShellExecute.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/PathMap.h"
#include "platform/core/TempHome.h"
#include "platform/shell/FakeOpener.h"

namespace {

using testing_support::FakeOpener;

TEST(ShellExecute, AddressArrivesAsOneArgument) {
  testing_support::TempHome home;
  FakeOpener opener(std::filesystem::path(home.Path()) / "bin", 0);
  const std::wstring address = L"https://example.org/a b;c $(x) \"q\"";
  EXPECT_EQ(plat::ShellExecute(nullptr, L"open", address, L"", L"", 1), plat::kShellExecuteOk);
  EXPECT_EQ(opener.Arguments(), "https://example.org/a b;c $(x) \"q\"\n");
}

TEST(ShellExecute, WindowsPathsGoInTheirHostForm) {
  testing_support::TempHome home;
  FakeOpener opener(std::filesystem::path(home.Path()) / "bin", 0);
  const std::wstring file = L"C:\\Course\\Help\\index.html";
  EXPECT_EQ(plat::ShellExecute(nullptr, L"", file, L"", L"", 1), plat::kShellExecuteOk);
  EXPECT_EQ(opener.Arguments(), plat::ToHostPath(file) + "\n");
}

TEST(ShellExecute, OpenerExitCodesMapToShellResults) {
  const struct {
    int exitCode;
    INT_PTR result;
  } cases[] = {{0, plat::kShellExecuteOk}, {2, plat::kShellErrorFileNotFound}, {3, plat::kShellErrorNoAssociation},
               {4, plat::kShellErrorNoAssociation}};
  for (const auto& c : cases) {
    testing_support::TempHome home;
    FakeOpener opener(std::filesystem::path(home.Path()) / "bin", c.exitCode);
    EXPECT_EQ(plat::ShellExecute(nullptr, L"open", L"mailto:a@b.c", L"", L"", 1), c.result) << c.exitCode;
  }
}

TEST(ShellExecute, AnOpenerStillRunningAfterTwoSecondsCountsAsSuccess) {
  testing_support::TempHome home;
  FakeOpener opener(std::filesystem::path(home.Path()) / "bin", 4, 3);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(plat::ShellExecute(nullptr, L"open", L"file:///x", L"", L"", 1), plat::kShellExecuteOk);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

TEST(ShellExecute, NoOpenerAndNoTargetFail) {
  testing_support::TempHome home;
  const std::string oldPath = std::getenv("PATH");
  ::setenv("PATH", (std::string(home.Path()) + "/empty").c_str(), 1);
  EXPECT_EQ(plat::ShellExecute(nullptr, L"open", L"https://example.org/", L"", L"", 1),
            plat::kShellErrorNoAssociation);
  ::setenv("PATH", oldPath.c_str(), 1);
  EXPECT_EQ(plat::ShellExecute(nullptr, L"open", L"", L"", L"", 1), plat::kShellErrorFileNotFound);
}

}  // namespace
