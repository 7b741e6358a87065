// The shell's open service against a recording opener placed first on PATH.
#include "platform/shell/ShellExecute.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/core/PathMap.h"
#include "platform/core/TempHome.h"
#include "platform/shell/FakeOpener.h"

namespace {

using testing_support::FakeOpener;

TEST(ShellExecute, AddressArrivesAsOneArgument) {
  testing_support::TempHome home;
  FakeOpener opener(std::filesystem::path(home.Path()) / "bin", 0);
  // Blanks, a semicolon, a command substitution and quotes would split or run if the address went
  // through a shell. The opener logs one line per argument, so a single line proves it stayed
  // whole.
  const std::wstring address = L"https://example.org/a b;c $(x) \"q\"";
  EXPECT_EQ(plat::ShellExecute(nullptr, L"open", address, L"", L"", 1), plat::kShellExecuteOk);
  EXPECT_EQ(opener.Arguments(), "https://example.org/a b;c $(x) \"q\"\n");
}

// Writes a file at the host place of a Windows path, with the given mode.
void MakeHostFile(const std::wstring& windowsPath, const std::string& text, mode_t mode) {
  // The parent folders are created as well, since a stream can't open a file in a folder that
  // doesn't exist.
  const std::filesystem::path host = plat::ToHostPath(windowsPath);
  std::filesystem::create_directories(host.parent_path());
  std::ofstream(host) << text;
  ::chmod(host.c_str(), mode);
}

TEST(ShellExecute, WindowsPathsGoInTheirHostForm) {
  testing_support::TempHome home;
  FakeOpener opener(std::filesystem::path(home.Path()) / "bin", 0);
  const std::wstring file = L"C:\\Course\\Help\\index.html";
  // Mode 0644 has no execute bit, so the file counts as a document and goes to the opener instead
  // of being started.
  MakeHostFile(file, "<html></html>", 0644);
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
  // The opener sleeps for 3 seconds and then exits with 4, a code that otherwise maps to an error.
  // Success in under 3 seconds therefore shows that the call stopped waiting before the code was
  // known.
  FakeOpener opener(std::filesystem::path(home.Path()) / "bin", 4, 3);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(plat::ShellExecute(nullptr, L"open", L"file:///x", L"", L"", 1), plat::kShellExecuteOk);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

TEST(ShellExecute, NoOpenerAndNoTargetFail) {
  testing_support::TempHome home;
  // No FakeOpener restores PATH here, so the test does it by hand. The checks in between are of
  // the kind that carries on after a failure, so the restoring line is still reached.
  const std::string oldPath = std::getenv("PATH");
  ::setenv("PATH", (std::string(home.Path()) + "/empty").c_str(), 1);
  EXPECT_EQ(plat::ShellExecute(nullptr, L"open", L"https://example.org/", L"", L"", 1),
            plat::kShellErrorNoAssociation);
  ::setenv("PATH", oldPath.c_str(), 1);
  // An empty target is a different error from a missing opener: file not found, not a missing
  // association.
  EXPECT_EQ(plat::ShellExecute(nullptr, L"open", L"", L"", L"", 1), plat::kShellErrorFileNotFound);
}

// A program is started itself with its parameters, in the folder given, and not waited for;
// the opener is not asked. A missing target starts nothing.
TEST(ShellExecute, ProgramsAreStartedAndMissingTargetsAreNotFound) {
  testing_support::TempHome home;
  FakeOpener opener(std::filesystem::path(home.Path()) / "bin", 0);
  const std::filesystem::path marker = std::filesystem::path(home.Path()) / "marker";
  const std::wstring program = L"C:\\Tools\\tallo";
  // The script sleeps first, so a caller that waited for it would take at least a second. It then
  // records two parameters and its folder in the marker.
  MakeHostFile(program, "#!/bin/sh\nsleep 1\nprintf '%s|%s|%s\\n' \"$1\" \"$2\" \"$(pwd)\" > '" + marker.string() + "'\n",
               0755);
  // The file itself is not used; writing it creates the folder that the program is to run in.
  MakeHostFile(L"C:\\Work\\keep", "", 0644);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(plat::ShellExecute(nullptr, L"open", program, L"\"a b\" c", L"C:\\Work", 1), plat::kShellExecuteOk);
  // The limit is below the script's sleep of one second, so a call that waited for the program
  // can't meet it.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The program runs on by itself, so the test polls for the marker for up to 5 seconds instead of
  // waiting on a process.
  while (!std::filesystem::exists(marker) && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // The shell creates the marker before printf fills it, so the file can exist while still empty;
  // the pause gives the line time to arrive.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::ifstream in(marker);
  std::string line;
  std::getline(in, line);
  // The quoted words arrive as one parameter without their quotes. The folder is compared in
  // canonical form so that a symbolic link in the temporary path makes no difference.
  EXPECT_EQ(line, "a b|c|" + std::filesystem::canonical(plat::ToHostPath(L"C:\\Work")).string());
  EXPECT_EQ(opener.Arguments(), "");

  // A plain file, even one named like a program, goes to the opener.
  const std::wstring plain = L"C:\\Tools\\notes";
  MakeHostFile(plain, "text", 0644);
  EXPECT_EQ(plat::ShellExecute(nullptr, L"open", plain, L"", L"", 1), plat::kShellExecuteOk);
  EXPECT_EQ(opener.Arguments(), plat::ToHostPath(plain) + "\n");

  EXPECT_EQ(plat::ShellExecute(nullptr, L"open", L"C:\\Tools\\missing", L"", L"", 1), plat::kShellErrorFileNotFound);
  // The log is appended to, so an opener call for the missing target would have added a second
  // line.
  EXPECT_EQ(opener.Arguments(), plat::ToHostPath(plain) + "\n");
  EXPECT_TRUE(plat::IsExecutableFile(program));
  EXPECT_FALSE(plat::IsExecutableFile(plain));
  // A folder usually carries execute bits too, so the check has to ask for a regular file and not
  // look at the mode alone.
  EXPECT_FALSE(plat::IsExecutableFile(L"C:\\Tools"));
}

}  // namespace
