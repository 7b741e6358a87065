// Starting programs: child, run, shell, rawshell, uninstall and appreturn, with test
// programs that write down their arguments and folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "LauncherFixture.h"
#include "platform/window/MessageApi.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowReset.h"

namespace {

namespace fs = std::filesystem;

// Runs script lines that start programs and checks what those programs saw. The programs are small
// shell scripts that write their arguments and then their current folder to a file below ORV_HOME,
// so each test compares one text. Commands that wait are checked at once; for run, rawshell with a
// program, and uninstall the test first waits for the file. A fake xdg-open placed first on PATH
// catches whatever would be opened on the desktop.
class ProcessCommands : public LauncherFixture {
 protected:
  ProcessCommands() : m_oldPath(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "") {
    // A fake opener first on PATH: it notes its arguments.
    WriteProgram("bin/xdg-open", "printf '%s\\n' \"$@\" > \"$ORV_HOME/opened.txt\"\n");
    ::setenv("PATH", (m_home / "bin:" + m_oldPath).c_str(), 1);
  }
  ~ProcessCommands() override {
    ::setenv("PATH", m_oldPath.c_str(), 1);
    // Done in this destructor, before the base class destroys the interpreter.
    plat::ResetWindowSystem();
  }

  // A shell script that runs the body; made executable.
  void WriteProgram(const std::string& relative, const std::string& body) {
    m_home.Write(relative, "#!/bin/sh\n" + body);
    fs::permissions(m_home / relative, fs::perms::owner_all);
  }
  // A program that writes its arguments, one a line, then its folder, to the file.
  void WriteArgvProgram(const std::string& relative, const std::string& output, const std::string& before = "") {
    // The braces put both outputs into one redirection, and the folder comes last. A line with a
    // slash from pwd therefore marks the end of the output.
    WriteProgram(relative, before + "{ printf '%s\\n' \"$@\"; pwd; } > \"$ORV_HOME/" + output + "\"\n");
  }
  std::string Line(const std::string& line) {
    std::string buffer = line;
    m_script.ExecuteLine(buffer);
    return buffer;
  }
  // Waits (bounded) for a file that a program started without waiting writes.
  bool AppearsSoon(const std::string& relative) const {
    // At most 1000 steps of 5 ms, at least 5 seconds in all.
    for (int i = 0; i < 1000 && !m_home.Exists(relative); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return m_home.Exists(relative);
  }

  std::string m_oldPath;
};

TEST_F(ProcessCommands, ChildPassesValuesAsArgumentsAndServesWindowsWhileItWaits) {
  WriteArgvProgram("prog/my tools/argv.sh", "argv.txt", "sleep 0.3\n");
  static int s_nHandled = 0;
  s_nHandled = 0;
  plat::WNDCLASSW wc;
  wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_APP + 7) ++s_nHandled;
    return plat::DefWindowProcW(h, m, w, l);
  };
  wc.lpszClassName = L"ChildWaitTest";
  plat::RegisterClassW(wc);
  const HWND window =
      plat::CreateWindowExW(0, L"ChildWaitTest", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  // Posted before the child starts and never pumped by the test, so a count of 1 proves that the
  // waiting command handles messages. The child sleeps 0.3 seconds to leave time for that.
  plat::PostMessageW(window, WM_APP + 7, 0, 0);

  m_script.SetVariable("v", "a b;c $(touch pwned) \"q\"");
  // $p becomes "a b;c $(touch pwned) "q"" second, with its quotes. The inner quotes only close and
  // reopen the quoted part, so q joins the first argument without quotes and "second" is the next
  // one.
  Line("set $p '\"'{$v}'\" second'");
  Line("child \"my tools\\argv.sh\" {$p}");
  EXPECT_EQ(s_nHandled, 1);
  // The quoted program path is no folder, so the current folder stays.
  EXPECT_EQ(m_home.Read("argv.txt"), "a b;c $(touch pwned) q\nsecond\n" + (m_home / "work") + "\n");
  // If a shell had read the command line, touch would have made this file in one of the two
  // possible folders.
  EXPECT_FALSE(m_home.Exists("work/pwned"));
  EXPECT_FALSE(m_home.Exists("prog/my tools/pwned"));
}

TEST_F(ProcessCommands, ChildWithoutBlanksRunsInItsFolder) {
  WriteArgvProgram("prog/tools/argv.sh", "argv.txt");
  // Without quotes or blanks the folder part of the path is recognised, and the program runs in
  // prog/tools instead of "work".
  Line("child tools\\argv.sh");
  // No arguments: printf writes one empty line.
  EXPECT_EQ(m_home.Read("argv.txt"), "\n" + (m_home / "prog/tools") + "\n");
  Line("childmax tools\\none.sh");
  EXPECT_TRUE(m_home.Exists("argv.txt"));
}

TEST_F(ProcessCommands, RunDoesNotWaitAndABackslashGetsTheLaunchersDrive) {
  // The program loops until this file is removed. That makes the check that late.txt is missing
  // certain rather than a matter of timing.
  m_home.Write("gate", "");
  WriteArgvProgram("prog/tools/late.sh", "late.txt", "while [ -e \"$ORV_HOME/gate\" ]; do sleep 0.01; done\n");
  // Cuts off the drive letter and colon, which leaves a path that begins with a backslash.
  const std::string rooted = WinPath("prog/tools/late.sh").substr(2);
  ASSERT_EQ(rooted[0], '\\');
  // The single quotes keep both arguments in one token, which is split again for the program.
  // SHOWMAXIMIZED is not handed on as an argument.
  Line("run " + rooted + " '\"one arg\" two' SHOWMAXIMIZED");
  EXPECT_FALSE(m_home.Exists("late.txt"));
  fs::remove(m_home / "gate");
  ASSERT_TRUE(AppearsSoon("late.txt"));
  // The shell creates the file before anything is written to it, so its existence is not enough. A
  // slash shows that the folder line has arrived.
  for (int i = 0; i < 200 && m_home.Read("late.txt").find('/') == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(m_home.Read("late.txt"), "one arg\ntwo\n" + (m_home / "prog/tools") + "\n");
}

TEST_F(ProcessCommands, ShellAndRawshell) {
  m_home.Write("prog/readme.txt", "x");
  // The opener receives only the document's full path, not "-x y". The file is read without
  // waiting, so shell has to return after the opener has finished.
  Line("shell readme.txt \"-x y\"");
  EXPECT_EQ(m_home.Read("opened.txt"), (m_home / "prog/readme.txt") + "\n");

  fs::remove(m_home / "opened.txt");
  Line("rawshell print " + WinPath("prog/readme.txt"));
  Line("rawshell open http://example.invalid/page");
  EXPECT_EQ(m_home.Read("opened.txt"), "http://example.invalid/page\n");

  WriteArgvProgram("prog/tools/argv.sh", "argv.txt");
  // With an empty verb the program is started with the given arguments, and the last token sets
  // its folder: "work" rather than prog/tools.
  Line("rawshell \"\" " + WinPath("prog/tools/argv.sh") + " \"p1 p2\" " + WinPath("work"));
  ASSERT_TRUE(AppearsSoon("argv.txt"));
  for (int i = 0; i < 200 && m_home.Read("argv.txt").find('/') == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(m_home.Read("argv.txt"), "p1\np2\n" + (m_home / "work") + "\n");
}

TEST_F(ProcessCommands, AppreturnCodes) {
  WriteProgram("prog/three.sh", "exit 3\n");
  WriteProgram("prog/zero.sh", "exit 0\n");
  // The exit codes 3 and 0 come back as they are, a program that does not exist gives -1, and
  // "false", found through PATH, gives 1.
  Run("set $a appreturn " + WinPath("prog/three.sh") + "\nset $b appreturn " + WinPath("prog/zero.sh") +
      "\nset $c appreturn " + WinPath("prog/none.sh") + "\nset $d appreturn false\n");
  EXPECT_EQ(Var("a"), "3");
  EXPECT_EQ(Var("b"), "0");
  EXPECT_EQ(Var("c"), "-1");
  EXPECT_EQ(Var("d"), "1");
  // A value holding command syntax is one argument: nothing runs but the program.
  m_script.SetVariable("v", "x; touch pwned");
  WriteArgvProgram("prog/argv.sh", "argv.txt");
  // The single-quoted pieces supply literal double quotes around the path and around the value.
  // {$v} stands outside them because braces within quotes are not expanded.
  Run("set $e appreturn '\"" + WinPath("prog/argv.sh") + "\" \"'{$v}'\"'");
  EXPECT_EQ(Var("e"), "0");
  EXPECT_EQ(m_home.Read("argv.txt"), "x; touch pwned\n" + (m_home / "work") + "\n");
  EXPECT_FALSE(m_home.Exists("work/pwned"));
}

TEST_F(ProcessCommands, UninstallRunsTheStoredCommand) {
  WriteArgvProgram("prog/remove.sh", "removed.txt");
  HKEY key = nullptr;
  ASSERT_EQ(plat::RegCreateKeyEx(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Thing",
                                 &key),
            ERROR_SUCCESS);
  plat::RegSetString(key, L"UninstallString", L"\"" + ToWideText(WinPath("prog/remove.sh")) + L"\" /quiet");
  plat::RegCloseKey(key);
  // A name without a registry key must be passed over and must not keep the next line from
  // working.
  Line("uninstall Nothing");
  Line("uninstall Thing");
  ASSERT_TRUE(AppearsSoon("removed.txt"));
  for (int i = 0; i < 200 && m_home.Read("removed.txt").find('/') == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // The quoted part of the stored command is the program and the rest its arguments. It runs in
  // the current folder, not in the program's own.
  EXPECT_EQ(m_home.Read("removed.txt"), "/quiet\n" + (m_home / "work") + "\n");
}

}  // namespace
