// Whole kob32 runs: removal when the run ends, a mutex seen by a second launcher, the
// refused end of the session, and the sample course's set-up and uninstall scripts.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "Kob32Process.h"
#include "platform/core/PathMap.h"
#include "platform/core/PrivateProfile.h"
#include "platform/core/Registry.h"
#include "platform/core/TempHome.h"
#include "platform/core/Text.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Kob32Process;

// Starts the launcher as a real separate process and judges it by its exit code, its standard
// error and the files and registry keys it leaves. Each test puts its scripts beside the program
// and runs it with "work" as the current folder; a run without arguments takes kob32.CFG. Where a
// test must act during a run, the script writes a marker file first and the callback waits for
// that file. Keys set by a run come from another process, so the registry is reloaded here before
// they are read.
constexpr const wchar_t* kUninstallKey = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Orvalis";

class LauncherRuns : public ::testing::Test {
 protected:
  LauncherRuns() {
    fs::create_directories(m_home / "prog");
    fs::create_directories(m_home / "work");
    // The copy makes "prog" the launcher's own folder. Scripts are found there even though the
    // current folder is "work": probe.cfg is passed without a folder and lies in "prog".
    fs::copy_file(ORV_KOB32, Program());
  }
  std::string Program() const { return m_home / "prog/kob32"; }
  testing_support::Kob32Result Run(const std::vector<std::string>& args,
                                   const std::function<void(pid_t)>& whileRunning = {}) {
    return Kob32Process::Run(Program(), args, m_home / "work", whileRunning);
  }
  bool AppearsSoon(const std::string& relative) const {
    // Bounded at 2000 steps of 5 ms, so at least 10 seconds. The file is looked up once more at
    // the end, so one that appears during the last sleep still counts.
    for (int i = 0; i < 2000 && !m_home.Exists(relative); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return m_home.Exists(relative);
  }
  static std::wstring Text(HKEY root, const wchar_t* path, const wchar_t* name) {
    HKEY key = nullptr;
    std::wstring text = L"<none>";
    if (plat::RegOpenKeyEx(root, path, &key) != ERROR_SUCCESS) return text;
    // The marker is set again after a failed read, so the result does not depend on what the
    // failed call left in the string.
    if (plat::RegGetString(key, name, text) != ERROR_SUCCESS) text = L"<none>";
    plat::RegCloseKey(key);
    return text;
  }
  static bool KeyExists(HKEY root, const wchar_t* path) {
    HKEY key = nullptr;
    if (plat::RegOpenKeyEx(root, path, &key) != ERROR_SUCCESS) return false;
    plat::RegCloseKey(key);
    return true;
  }

  testing_support::TempHome m_home;
};

TEST_F(LauncherRuns, RemovalWhenTheRunEnds) {
  // The script deletes its own configuration first, so that with the program gone as well nothing
  // remains in inst/app and the folder itself can go.
  m_home.Write("inst/app/kob32.CFG", "delete {%kobdir}kob32.CFG\ndelself\ndelfilewithbat " +
                                         plat::ToUtf8(plat::ToWindowsPath(m_home / "held/open.txt")) +
                                         "\ndelfileonreboot " +
                                         plat::ToUtf8(plat::ToWindowsPath(m_home / "kept/gone.txt")) + "\n");
  m_home.Write("held/open.txt", "in use");
  m_home.Write("kept/gone.txt", "x");
  m_home.Write("kept/other.txt", "x");
  fs::copy_file(ORV_KOB32, m_home / "inst/app/kob32");
  // The descriptor stays open during the whole run. An open file can still be unlinked on a POSIX
  // system, so the removal is expected to succeed.
  const int fd = ::open((m_home / "held/open.txt").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  const auto result = Kob32Process::Run(m_home / "inst/app/kob32", {}, m_home / "work");
  EXPECT_EQ(result.exitCode, 0) << result.errors;
  EXPECT_FALSE(m_home.Exists("inst/app"));
  // Only the emptied folder goes, not its parent. In the same way "held" disappears with its
  // single file, while "kept" stays because other.txt is still in it.
  EXPECT_TRUE(m_home.Exists("inst"));
  EXPECT_FALSE(m_home.Exists("held"));
  EXPECT_FALSE(m_home.Exists("kept/gone.txt"));
  EXPECT_TRUE(m_home.Exists("kept/other.txt"));
  ::close(fd);
}

TEST_F(LauncherRuns, MutexexistsSeesAnotherLaunchersMutex) {
  // The first launcher holds the mutex and loops until release.txt exists. The probe puts the
  // answer into a file name, so 1.txt means the name was seen and 0.txt that it was not.
  m_home.Write("prog/kob32.CFG",
               "setmutex \"kob test\"\nwritefile held.txt 1\n@wait\nsleep 20\ngoto @wait if not exists release.txt\n");
  m_home.Write("prog/probe.cfg", "set $m mutexexists \"kob test\"\nwritefile {$m}.txt x\n");
  const auto result = Run({}, [&](pid_t) {
    // A failed ASSERT leaves only this lambda. The launcher would then loop on until Run kills it
    // at its time limit, and the exit code would be -1.
    ASSERT_TRUE(AppearsSoon("work/held.txt"));
    EXPECT_EQ(Kob32Process::Run(Program(), {"probe.cfg"}, m_home / "work").exitCode, 0);
    // Written only after the probe has ended, so the mutex is still held while the probe asks for
    // it.
    m_home.Write("work/release.txt", "");
  });
  EXPECT_EQ(result.exitCode, 0) << result.errors;
  EXPECT_TRUE(m_home.Exists("work/1.txt"));
  EXPECT_EQ(Kob32Process::Run(Program(), {"probe.cfg"}, m_home / "work").exitCode, 0);
  EXPECT_TRUE(m_home.Exists("work/0.txt"));
}

TEST_F(LauncherRuns, RefusedSigtermSetsShutdownStartedAndContinueshutdownEndsTheScript) {
  m_home.Write("prog/kob32.CFG",
               "interceptshutdown\nwritefile ready.txt 1\n@wait\nsleep 20\n"
               "goto @wait if equal {%shutdownstarted} 0\nwritefile seen.txt {%shutdownstarted}\n"
               "continueshutdown\nwritefile after.txt 1\n");
  // ready.txt is written after interceptshutdown, so waiting for it makes sure that the signal
  // meets a launcher already set to refuse.
  const auto result = Run({}, [&](pid_t pid) {
    ASSERT_TRUE(AppearsSoon("work/ready.txt"));
    ::kill(pid, SIGTERM);
  });
  // A launcher killed by the signal would give 128 + 15 = 143, so 0 shows that it ended by itself.
  EXPECT_EQ(result.exitCode, 0) << result.errors;
  EXPECT_EQ(m_home.Read("work/seen.txt"), "1");
  EXPECT_FALSE(m_home.Exists("work/after.txt"));
}

// Validates a desktop entry with desktop-file-validate; its complaints, "" when it passes.
std::string Validate(const std::string& path) {
  // Standard error is joined to the pipe, so the shell's message about a missing validator also
  // counts as a complaint.
  const std::string command = "desktop-file-validate '" + path + "' 2>&1";
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    ::pclose(pipe);
  }
  return out;
}

TEST_F(LauncherRuns, SampleInstallThenUninstallLeavesNothingBehind) {
  for (const char* script : {"kob32.CFG", "uninstall.CFG"}) {
    fs::copy_file(std::string(ORV_SOURCE_DIR "/course/setup/") + script, m_home / (std::string("prog/") + script));
  }
  const auto install = Run({});
  EXPECT_EQ(install.exitCode, 0);
  EXPECT_EQ(install.errors, "");
  const char* const entries[] = {"data/applications/Orvalis.desktop", "data/applications/Orvalis-sound-test.desktop",
                                 "desktop/Orvalis.desktop"};
  for (const char* entry : entries) {
    ASSERT_TRUE(m_home.Exists(entry)) << entry;
    EXPECT_EQ(Validate(m_home / entry), "") << entry;
  }
  // The newline right after the closing quote makes sure that the entry starts the program without
  // arguments.
  EXPECT_NE(m_home.Read("data/applications/Orvalis.desktop").find("Exec=\"" + (m_home / "prog/orv") + "\"\n"),
            std::string::npos);
  plat::RegistryReload();
  const std::wstring command = Text(HKEY_LOCAL_MACHINE, kUninstallKey, L"UninstallString");
  EXPECT_EQ(command, L"\"" + plat::ToWindowsPath(Program()) + L"\" uninstall.CFG");
  EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, kUninstallKey, L"DisplayName"), L"Orvalis sample course");

  const auto uninstall = Run({"uninstall.CFG"});
  EXPECT_EQ(uninstall.exitCode, 0);
  EXPECT_EQ(uninstall.errors, "");
  for (const char* entry : entries) EXPECT_FALSE(m_home.Exists(entry)) << entry;
  EXPECT_FALSE(m_home.Exists("prog/installed.txt"));
  plat::RegistryReload();
  // The uninstall script has to clear both registry roots and each section of Orvalis.ini, not
  // just the files.
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, L"Software\\Orvalis Learning"));
  EXPECT_TRUE(plat::GetPrivateProfileSectionList(L"Orvalis.ini").empty());
  plat::RegistryReload();
}

}  // namespace
