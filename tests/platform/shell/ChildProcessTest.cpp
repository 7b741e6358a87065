// Programs started directly with an argument vector and a folder.
#include "platform/shell/ChildProcess.h"

#include <gtest/gtest.h>
#include <errno.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/TempHome.h"

namespace {

using testing_support::TempHome;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ChildProcess, ArgumentsFolderAndExitCode) {
  TempHome home;
  // The script writes each argument on its own line, then its working folder, and exits with 5, so
  // one run shows all three.
  home.Write("bin/prog", "#!/bin/sh\n{ printf '%s\\n' \"$@\"; pwd; } > \"$ORV_HOME/out.txt\"\nexit 5\n");
  std::filesystem::permissions(home / "bin/prog", std::filesystem::perms::owner_all);
  std::filesystem::create_directories(home / "run here");
  plat::CChildProcess child;
  // The second argument would run a command if a shell saw it, and the last one is empty. Both
  // must arrive unchanged, the empty one as a blank line in the output.
  ASSERT_TRUE(child.Start({home / "bin/prog", "a b", "$(touch x);|y", ""}, home / "run here"));
  ASSERT_TRUE(child.WaitFor(10000));
  EXPECT_EQ(child.ExitCode(), 5);
  EXPECT_EQ(ReadAll(home / "out.txt"), "a b\n$(touch x);|y\n\n" + (home / "run here") + "\n");
  EXPECT_FALSE(home.Exists("run here/x"));
}

TEST(ChildProcess, BareNamesComeFromPathAndFailuresAreReported) {
  plat::CChildProcess ok;
  ASSERT_TRUE(ok.Start({"false"}));
  ASSERT_TRUE(ok.WaitFor(10000));
  EXPECT_EQ(ok.ExitCode(), 1);
  plat::CChildProcess missing;
  // The failed start has to be reported by Start itself, with the system's error number, not as an
  // exit code of a child.
  EXPECT_FALSE(missing.Start({"/nonexistent/program"}));
  EXPECT_EQ(missing.Error(), ENOENT);
  EXPECT_FALSE(missing.Started());
  plat::CChildProcess empty;
  EXPECT_FALSE(empty.Start({}));
}

TEST(ChildProcess, WaitIsBounded) {
  plat::CChildProcess child;
  ASSERT_TRUE(child.Start({"sleep", "0.5"}));
  // A zero timeout polls once; running out of time leaves the child alone, so it can be waited for
  // again.
  EXPECT_FALSE(child.WaitFor(0));
  ASSERT_TRUE(child.WaitFor(10000));
  EXPECT_EQ(child.ExitCode(), 0);
}

TEST(ChildProcess, CommandLineRules) {
  const struct {
    const wchar_t* line;
    std::vector<std::wstring> words;
  } cases[] = {
      {L"a b  c", {L"a", L"b", L"c"}},
      {L"\"C:\\a b\\p.exe\" x", {L"C:\\a b\\p.exe", L"x"}},
      {L"\"a \\\"q\\\" b\"", {L"a \"q\" b"}},
      {L"a\\\\\"b c\"", {L"a\\b c"}},
      {L"", {}},
  };
  // Backslashes are special just before a quote: two of them give one backslash and the quote
  // still opens a quoted part, while a backslash and a quote give a literal quote. Elsewhere, as
  // in C:\a b, they stay as they are.
  for (const auto& c : cases) EXPECT_EQ(plat::SplitCommandLine(c.line), c.words) << c.line;
}

}  // namespace
