// The kob32 program on a temporary tree: its command line, where the script comes from,
// the dump, version and help boxes, appended scripts and the end of the session.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <thread>

#include "Kob32Process.h"
#include "Tools/launcher/EmbeddedScript.h"
#include "platform/core/PrivateProfile.h"
#include "platform/core/Registry.h"
#include "platform/core/TempHome.h"
#include "platform/core/PathMap.h"
#include "platform/core/Text.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Kob32Process;

// The names of the help box, in the order the launcher's documentation gives them.
const char* const kCommandNames =
    "attrib, autoplay, child, childmax, copy, copysp, dde, debug, delete, deletemenu, destroywindow, fixargs, "
    "fixquote, goto, inifile, message, mkdir, postmessage, reboot, registry, registryHKU, registryHKCU, rename, "
    "rmdir, run, set, setcurrentdir, setfocus, setshortcuticon, shellcopy, shelldelete, sleep, stop, shell, "
    "rawshell, shortcut, uninstall, video, writefile, delfileonreboot, delfilewithbat, delself, runonce, "
    "interceptshutdown, continueshutdown, setmutex, return";
// The names inifile, message and registry stand in both lists, because each is a command as well
// as a query.
const char* const kQueryNames =
    "alias, choose, createwindow, crypt, drive, eval, filebase, findfile, filename, findwindow, findwindowwhile, "
    "getcaps, getfocus, getmenu, getsubmenu, getwindow, inifile, left, locate, message, pathname, readfile, "
    "registry, right, shortname, quicktime, appreturn, isadmin, tempfile, findwindowbytitle, shortcutpath, "
    "mutexexists, setmask, checkmask, msiproductinstalled, msiproductinfo";
const char* const kOperatorNames = "false, true, equal, contains, exists, greater, less";

// Runs the real program from a copy in prog with work as its current folder. Keeping the two
// folders apart lets a test tell which of them a file was taken from or written to.
class Startup : public ::testing::Test {
 protected:
  Startup() {
    fs::create_directories(m_home / "prog");
    fs::create_directories(m_home / "work");
    // A copy is used because the program looks for its script beside itself, and because Append
    // changes the program file.
    fs::copy_file(ORV_KOB32, Program());
  }
  std::string Program() const { return m_home / "prog/kob32"; }
  testing_support::Kob32Result Run(const std::vector<std::string>& args) {
    return Kob32Process::Run(Program(), args, m_home / "work");
  }
  // A script that leaves its name in work/ran.txt.
  void Script(const std::string& relative, const std::string& name) {
    // The name ran.txt is relative, so it lands in the program's current folder wherever the
    // script itself lies.
    m_home.Write(relative, "writefile ran.txt " + name + "\r\n");
  }
  std::string Ran() const { return m_home.Read("work/ran.txt"); }
  void Append(const std::string& bytes) {
    // Binary mode keeps zero bytes and line ends as given; the bytes go after the end of the
    // program file.
    std::ofstream out(Program(), std::ios::binary | std::ios::app);
    out << bytes;
  }

  testing_support::TempHome m_home;
};

TEST_F(Startup, CommandLineChoosesTheScript) {
  Script("prog/kob32.CFG", "default");
  Script("prog/other.cfg", "other");
  // The same name lies in both folders with different texts, so the result "other" proves that the
  // program's folder comes first.
  Script("work/other.cfg", "current-folder");
  Script("prog/my script.cfg", "quoted");
  Script("drive_c/scripts/s.cfg", "system-drive");
  // No word, or a first word that starts with - or /, gives the default script. A leading
  // backslash means the root of the system drive, letter case does not matter there, and the words
  // after the script's name are ignored.
  struct Case {
    std::vector<std::string> args;
    const char* ran;
  } cases[] = {
      {{}, "default"},
      {{"-x"}, "default"},
      {{"/s"}, "default"},
      {{"other.cfg"}, "other"},
      {{"other.cfg", "-", "ignored"}, "other"},
      {{"my script.cfg"}, "quoted"},
      {{"\\scripts\\s.cfg"}, "system-drive"},
      {{"C:\\scripts\\S.CFG"}, "system-drive"},
  };
  for (const auto& c : cases) {
    // Without this, a run that executed nothing would pass on the file left by the case before.
    fs::remove(m_home / "work/ran.txt");
    const auto result = Run(c.args);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(Ran(), c.ran) << (c.args.empty() ? "" : c.args[0]) << result.errors;
  }
}

TEST_F(Startup, UnreadableScriptShowsItsPath) {
  const auto result = Run({"missing.cfg"});
  // A script that cannot be read is reported, yet the program still ends with 0.
  EXPECT_EQ(result.exitCode, 0);
  const std::string folder = result.errors.substr(0, result.errors.find("missing.cfg"));
  // Searching backwards from position 0 can match only at the very start, so this tests for a
  // prefix.
  EXPECT_EQ(result.errors.rfind("Error: Unable to read script: ", 0), 0u) << result.errors;
  EXPECT_NE(result.errors.find("\\prog\\missing.cfg\n"), std::string::npos) << result.errors;
  // The length 9 is one zero byte plus the eight characters of the command; without it the string
  // would end at the zero byte. A script that begins with a zero byte counts as unreadable.
  m_home.Write("prog/kob32.CFG", std::string("\0set $a 1", 9));
  EXPECT_NE(Run({}).errors.find("Unable to read script: "), std::string::npos);
}

TEST_F(Startup, DumpWritesTheScriptByteForByte) {
  // The text mixes a tab, bytes above 127, a control byte and an end without a line break, so any
  // conversion of characters or line ends would show.
  const std::string script = "writefile ran.txt x\r\n// caf\xe9\tend\n\x80\x01";
  m_home.Write("prog/kob32.CFG", script);
  EXPECT_EQ(Run({"--d"}).exitCode, 0);
  EXPECT_EQ(m_home.Read("work/kob32$$$.cfg"), script);
  // Dumping replaces running: the script's own command must have had no effect.
  EXPECT_FALSE(m_home.Exists("work/ran.txt"));
}

TEST_F(Startup, VersionHelpAndUnknownSwitches) {
  // Letter case matters for d, since --d dumps and --D is unknown, but not for i. The message
  // shows the letter in lower case either way.
  EXPECT_EQ(Run({"--D"}).errors, "Version Info: Unknown query: d\n");
  EXPECT_EQ(Run({"--x"}).errors, "Version Info: Unknown query: x\n");
  EXPECT_EQ(Run({"--Q"}).errors, "Version Info: Unknown query: q\n");
  // Only the shape of the build time can be checked, because the value changes with each build.
  // The day may be padded with a space, hence the class with a space in it.
  const std::regex version("Version Info: KOB32 version 1\\.4\nBuilt [A-Z][a-z]{2} [ 0-9]\\d \\d{4} \\d\\d:\\d\\d:\\d\\d\n\n");
  EXPECT_TRUE(std::regex_match(Run({"--i"}).errors, version)) << Run({"--i"}).errors;
  EXPECT_TRUE(std::regex_match(Run({"--I"}).errors, version));
  const std::string help = std::string("Version Info: KOB32 Release Overview\n\nCommands:\n") + kCommandNames +
                           "\nExpressions:\n" + kQueryNames + "\nOperators:\n" + kOperatorNames + "\n";
  EXPECT_EQ(Run({"--h"}).errors, help);
  // Counts the box text alone: the title in front and the closing line break added on output are
  // taken off.
  EXPECT_EQ(help.size() - std::string("Version Info: ").size() - 1, 960u);
}

// The scrambler worked out independently: x = x * 214013 + 2531011, five bits from bit 16.
std::string Scramble(const std::string& text, std::uint32_t x) {
  std::string out = text;
  for (char& c : out) {
    const auto b = static_cast<unsigned char>(c);
    // Bytes outside 32 to 127 are copied as they are and do not advance x, so line breaks use up
    // no step of the sequence.
    if (b < 32 || b > 127) continue;
    x = x * 214013u + 2531011u;
    // Only the low five bits change, so a byte from 32 to 127 stays in that range. The second pass
    // therefore skips the same bytes, takes the same steps and restores the text.
    c = static_cast<char>(b ^ ((x >> 16) & 31u));
  }
  return out;
}

TEST_F(Startup, ScrambledTextsReadBack) {
  EXPECT_EQ(ScrambleScriptText("AB", 1), Scramble("AB", 1));
  // By hand: from seed 1, x = 2745024 then 3357800067; bits 16-20 are 9 and 3.
  EXPECT_EQ(ScrambleScriptText("AB", 1), (std::string{'A' ^ 9, 'B' ^ 3}));
  // The line break and the last byte are there to show that skipped bytes do not put the second
  // pass out of step.
  const std::string text = "writefile ran.txt scrambled\r\n\xe9";
  EXPECT_EQ(ScrambleScriptText(ScrambleScriptText(text, 77), 77), text);
}

TEST_F(Startup, AppendedScriptsWinOverNamedOnes) {
  Script("prog/kob32.CFG", "default");
  Script("prog/other.cfg", "other");
  // A script follows a zero byte at the end of the program. It may be plain, stand between the
  // embed marks, or be scrambled after a line holding its seed, here 4242. The plain script of 41
  // characters runs, while the one of 23 is passed over and the named script runs. The last tail
  // has an explicit length of 48 so that its zero bytes are kept, and ending in zeros rules it out
  // too.
  struct Case {
    std::string tail;
    const char* ran;
  } cases[] = {
      {std::string(1, '\0') + "writefile ran.txt plain-appended-script\r\n", "plain-appended-script"},
      {std::string(1, '\0') + "garbage//embed-head//writefile ran.txt marked\r\n//embed-tail//more junk here",
       "marked"},
      {std::string(1, '\0') + "x*starting-line*\r\n 4242" + Scramble("writefile ran.txt scrambled-one\r\n", 4242) +
           "*ending-line*\r\n",
       "scrambled-one"},
      {std::string(1, '\0') + "writefile ran.txt short", "other"},
      {std::string("\0writefile ran.txt plain-but-ends-in-two-nuls\0\0", 48), "other"},
  };
  for (const auto& c : cases) {
    // Each case needs a fresh program, or the tails would pile up. The old copy goes first because
    // copy_file fails on an existing target.
    fs::remove(Program());
    fs::copy_file(ORV_KOB32, Program());
    Append(c.tail);
    fs::remove(m_home / "work/ran.txt");
    EXPECT_EQ(Run({"other.cfg"}).exitCode, 0);
    EXPECT_EQ(Ran(), c.ran) << c.tail;
  }
}

TEST_F(Startup, SigtermAndSighupEndALoopingScript) {
  // The marker file is written before the endless loop starts, so its presence shows that the
  // script is running.
  m_home.Write("prog/kob32.CFG", "writefile started.txt x\r\n@again\r\ngoto @again\r\n");
  const auto started = m_home / "work/started.txt";
  for (const int signal : {SIGTERM, SIGHUP}) {
    fs::remove(started);
    const auto result = Kob32Process::Run(Program(), {}, m_home / "work", [&](pid_t pid) {
      // Waits at most 2000 times 5 ms, about 10 seconds, so the signal arrives while the script
      // runs and not during start-up.
      for (int i = 0; i < 2000 && !fs::exists(started); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      ::kill(pid, signal);
    });
    EXPECT_TRUE(fs::exists(started));
    // Code 0 means the program ended in an orderly way rather than being killed by the signal.
    EXPECT_EQ(result.exitCode, 0) << signal << result.errors;
  }
}

std::wstring UserText(const wchar_t* path, const wchar_t* name) {
  HKEY key = nullptr;
  std::wstring text = L"<none>";
  if (plat::RegOpenKeyEx(HKEY_CURRENT_USER, path, &key) != ERROR_SUCCESS) return text;
  if (plat::RegGetString(key, name, text) != ERROR_SUCCESS) text = L"<none>";
  plat::RegCloseKey(key);
  return text;
}

TEST_F(Startup, KeysOfTwoProgramsSurviveEachOthersWrites) {
  // This process may still hold registry contents from an earlier tree; the reload makes it start
  // from this test's store.
  plat::RegistryReload();
  HKEY key = nullptr;
  ASSERT_EQ(plat::RegCreateKeyEx(HKEY_CURRENT_USER, L"Software\\Mine", &key), ERROR_SUCCESS);
  // The key stays open while the other program runs, so the later write goes through a handle
  // older than that program's change.
  EXPECT_EQ(plat::RegSetString(key, L"before", L"1"), ERROR_SUCCESS);
  m_home.Write("prog/kob32.CFG", "registryHKCU Software\\Theirs written-by kob32\r\n");
  EXPECT_EQ(Run({}).exitCode, 0);
  // This save must take in Software\Theirs, which kob32 has put in the store since the first
  // write.
  EXPECT_EQ(plat::RegSetString(key, L"after", L"2"), ERROR_SUCCESS);
  plat::RegCloseKey(key);
  // From here the values come from disk, so they show what both programs left in the file and not
  // what this one remembers.
  plat::RegistryReload();
  EXPECT_EQ(UserText(L"Software\\Theirs", L"written-by"), L"kob32");
  EXPECT_EQ(UserText(L"Software\\Mine", L"before"), L"1");
  EXPECT_EQ(UserText(L"Software\\Mine", L"after"), L"2");
  plat::RegistryReload();
}

TEST_F(Startup, TheSampleCourseSetUpScript) {
  fs::copy_file(ORV_SOURCE_DIR "/course/setup/kob32.CFG", m_home / "prog/kob32.CFG");
  // The second run meets the files and keys of the first one and must be just as quiet, so the
  // set-up can be repeated.
  for (int run = 0; run < 2; ++run) {
    const auto result = Run({});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.errors, "");
  }
  // The values were written by another process, so this one has to read the store afresh.
  plat::RegistryReload();
  // The script records its folder with a closing backslash, which the path mapping does not add.
  const std::wstring folder = plat::ToWindowsPath(m_home / "prog") + L"\\";
  EXPECT_EQ(UserText(L"Software\\Orvalis Learning\\Orvalis", L"InstallDir"), folder);
  EXPECT_EQ(m_home.Read("prog/installed.txt"), "Orvalis sample course\r\n");
  EXPECT_EQ(plat::GetPrivateProfileText(L"Install", L"Folder", L"", L"Orvalis.ini"), folder);
  EXPECT_TRUE(m_home.Exists("drive_c/WINDOWS/Orvalis.ini"));
  plat::RegistryReload();
}

}  // namespace
