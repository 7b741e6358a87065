// shortcut, setshortcuticon, fixargs and fixquote on desktop entries, and the shell's
// copy and delete.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>

#include "LauncherFixture.h"
#include "platform/shell/ShellLink.h"

namespace {

namespace fs = std::filesystem;

class ShortcutCommands : public LauncherFixture {
 protected:
  // Returns a value, so it uses EXPECT_TRUE: the ASSERT macros work only in functions that return
  // void. A failed load is reported with the file's name and the test goes on with the link as it
  // is.
  plat::CShellLink Load(const std::string& relative) {
    plat::CShellLink link;
    EXPECT_TRUE(link.Load(ToWideText(WinPath(relative)))) << relative;
    return link;
  }
  // The entry checked by desktop-file-validate: its messages, empty when it is valid.
  static std::string Validate(const std::string& file) {
    // Error output is joined to the normal output, so a complaint from the shell that the tool
    // cannot be found also makes the result non-empty.
    const std::string command = "desktop-file-validate '" + file + "' 2>&1";
    // The pointer's deleter is pclose, so the pipe is closed on return. The exit status is not
    // looked at; the text alone decides.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string out;
    char buffer[256];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
    return out;
  }
};

TEST_F(ShortcutCommands, ShortcutWritesAValidDesktopEntry) {
  fs::create_directories(m_home / "drive_c/Course");
  // The words are link, target, icon, description and arguments. Single quotes hold the arguments
  // together as one word, so the double quotes inside them survive.
  Run("shortcut " + WinPath("work/Course.lnk") +
      " C:\\Course\\orv.exe C:\\Course\\orv.ico \"The 100% course\" '/SimsDebug \"C:\\My Data\" $HOME'");
  ASSERT_TRUE(m_home.Exists("work/Course.desktop"));
  // The caller names a .lnk, but the file on disk carries the .desktop extension. Load accepts the
  // .lnk name and makes the same change.
  EXPECT_FALSE(m_home.Exists("work/Course.lnk"));
  struct stat st {};
  ASSERT_EQ(::stat((m_home / "work/Course.desktop").c_str(), &st), 0);
  // The mask drops the file type bits and leaves the permissions, which must let everybody execute
  // the entry.
  EXPECT_EQ(st.st_mode & 0777, 0755u);
  const std::string text = m_home.Read("work/Course.desktop");
  const std::string c = m_home / "drive_c/Course";
  EXPECT_NE(text.find("Type=Application\n"), std::string::npos);
  EXPECT_NE(text.find("Name=Course\n"), std::string::npos);
  // Arguments are escaped twice, once for the quoted word and once for the entry's string. The one
  // backslash of C:\My Data becomes two and then four in the file, and $HOME becomes \$HOME and
  // then \\$HOME. The target stands here as a host path, not a Windows one.
  EXPECT_NE(text.find("Exec=\"" + c + "/orv.exe\" \"/SimsDebug\" \"C:\\\\\\\\My Data\" \"\\\\$HOME\"\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("Path=" + c + "\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Comment=The 100% course\n"), std::string::npos);
  // The Windows form of the target is kept in a key of its own, escaped only once, so each
  // backslash is doubled.
  EXPECT_NE(text.find("X-Orvalis-Target=C:\\\\Course\\\\orv.exe\n"), std::string::npos) << text;
  EXPECT_EQ(Validate(m_home / "work/Course.desktop"), "");

  const auto link = Load("work/Course.lnk");
  EXPECT_EQ(link.GetPath(), L"C:\\Course\\orv.exe");
  // The script gives no working directory; it is the target's folder and keeps its closing
  // backslash, while the Path line in the file has none.
  EXPECT_EQ(link.GetWorkingDirectory(), L"C:\\Course\\");
  EXPECT_EQ(link.GetIconLocation(), L"C:\\Course\\orv.ico");
  EXPECT_EQ(link.GetDescription(), L"The 100% course");
  EXPECT_EQ(link.GetArguments(), L"/SimsDebug \"C:\\My Data\" $HOME");
}

TEST_F(ShortcutCommands, ShortcutWithoutTargetDoesNothingAndNamesGetTheirExtension) {
  // An empty target writes no file. A link name without an extension gets one on writing, and
  // again on loading below.
  Run("shortcut " + WinPath("work/none.lnk") + " \"\"\r\nshortcut " + WinPath("work/plain") + " notepad");
  EXPECT_FALSE(m_home.Exists("work/none.desktop"));
  ASSERT_TRUE(m_home.Exists("work/plain.desktop"));
  const auto link = Load("work/plain");
  EXPECT_EQ(link.GetPath(), L"notepad");
  // A target without a folder part leaves the working directory empty.
  EXPECT_EQ(link.GetWorkingDirectory(), L"");
  EXPECT_EQ(Validate(m_home / "work/plain.desktop"), "");
}

TEST_F(ShortcutCommands, FixargsJoinsASplitTargetPath) {
  plat::CShellLink link;
  link.SetPath(L"C:\\Program");
  // The target was cut at the space in Program Files. The colon in the arguments is at index 25,
  // so the cut falls at 24, before the drive letter: the 24 characters in front join the path
  // after a space, and D:\Data stays as the arguments. The path therefore ends in a space.
  link.SetArguments(L"Files\\Course\\Course.exe D:\\Data");
  ASSERT_TRUE(link.Save(ToWideText(WinPath("work/split.lnk"))));
  Run("fixargs " + WinPath("work/split.lnk"));
  const auto fixed = Load("work/split.lnk");
  EXPECT_EQ(fixed.GetPath(), L"C:\\Program Files\\Course\\Course.exe ");
  EXPECT_EQ(fixed.GetArguments(), L"D:\\Data");

  // Three cases that must leave the link as it was: nothing before the drive letter, no colon, and
  // no arguments. The path is still C:\Program from above.
  for (const wchar_t* arguments : {L"D:\\Data", L"no colon here", L""}) {
    link.SetArguments(arguments);
    ASSERT_TRUE(link.Save(ToWideText(WinPath("work/same.lnk"))));
    Run("fixargs " + WinPath("work/same.lnk"));
    EXPECT_EQ(Load("work/same.lnk").GetPath(), L"C:\\Program") << arguments;
    EXPECT_EQ(Load("work/same.lnk").GetArguments(), arguments);
  }
}

TEST_F(ShortcutCommands, FixquoteAndSetshortcuticon) {
  plat::CShellLink link;
  link.SetPath(L"\"C:\\Course\\orv.exe\"");
  link.SetWorkingDirectory(L"\"C:\\Course\"");
  ASSERT_TRUE(link.Save(ToWideText(WinPath("work/q.lnk"))));
  // Both commands work on the same file in turn, so the second must keep the unquoted path and
  // folder that the first one saved.
  Run("fixquote " + WinPath("work/q.lnk") + "\r\nsetshortcuticon " + WinPath("work/q.lnk") + " C:\\i.ico");
  const auto fixed = Load("work/q.lnk");
  EXPECT_EQ(fixed.GetPath(), L"C:\\Course\\orv.exe");
  EXPECT_EQ(fixed.GetWorkingDirectory(), L"C:\\Course");
  EXPECT_EQ(fixed.GetIconLocation(), L"C:\\i.ico");

  // Four characters with the quotes included: too short for fixquote, so the quotes stay.
  link.SetPath(L"\"ab\"");
  ASSERT_TRUE(link.Save(ToWideText(WinPath("work/short.lnk"))));
  Run("fixquote " + WinPath("work/short.lnk") + "\r\nsetshortcuticon " + WinPath("work/short.lnk") + " \"\"");
  EXPECT_EQ(Load("work/short.lnk").GetPath(), L"\"ab\"");
  EXPECT_EQ(Load("work/short.lnk").GetIconLocation(), L"");
}

TEST_F(ShortcutCommands, DamagedAndForeignEntries) {
  m_home.Write("work/broken.desktop", "\x01\x02 not an entry at all");
  Run("fixquote " + WinPath("work/broken.lnk") + "\r\nsetshortcuticon " + WinPath("work/broken.lnk") + " x.ico");
  // An entry that cannot be loaded must not be saved either, since saving would replace its bytes
  // with a new entry.
  EXPECT_EQ(m_home.Read("work/broken.desktop"), "\x01\x02 not an entry at all");
  m_home.Write("work/foreign.desktop",
               "[Desktop Entry]\nType=Application\nName=F\nExec=\"/usr/bin/my tool\" --flag \"a b\"\nPath=/tmp\n");
  // This entry has no stored Windows target, so the path comes from the first word of Exec,
  // unquoted and mapped to a Windows path. The rest of the line becomes the arguments with its
  // quotes kept.
  const auto link = Load("work/foreign.desktop");
  EXPECT_EQ(link.GetPath(), plat::ToWindowsPath("/usr/bin/my tool"));
  EXPECT_EQ(link.GetArguments(), L"--flag \"a b\"");
  EXPECT_EQ(link.GetWorkingDirectory(), plat::ToWindowsPath("/tmp"));
}

TEST_F(ShortcutCommands, ShellCopyAndDelete) {
  m_home.Write("work/src/a.txt", "a");
  m_home.Write("work/src/b.dat", "b");
  m_home.Write("work/src/sub/c.txt", "c");
  // Four forms: a pattern into folders that do not exist yet, a whole folder, one file under a new
  // name, and a line with one word too many, which copies nothing.
  Run("shellcopy src\\*.txt " + WinPath("work/new/deep") + "\r\nshellcopy src " + WinPath("work/whole") +
      "\r\nshellcopy src\\b.dat " + WinPath("work/renamed.dat") + "\r\nshellcopy src\\a.txt x y");
  EXPECT_EQ(m_home.Read("work/new/deep/a.txt"), "a");
  EXPECT_FALSE(m_home.Exists("work/new/deep/b.dat"));
  EXPECT_EQ(m_home.Read("work/whole/sub/c.txt"), "c");
  EXPECT_EQ(m_home.Read("work/renamed.dat"), "b");
  EXPECT_FALSE(m_home.Exists("work/x"));
  std::string self = "shellcopy src " + WinPath("work/src/inner");
  // Copying a folder into itself is refused before the inner folder is made. ExecuteLine may
  // change its text, which is why the line is held in a variable.
  EXPECT_EQ(m_script.ExecuteLine(self), -1);
  EXPECT_FALSE(m_home.Exists("work/src/inner"));

  // One line takes several targets of different kinds: a folder with its contents, a pattern and a
  // single file.
  std::string line = "shelldelete whole new\\deep\\*.txt renamed.dat";
  EXPECT_EQ(m_script.ExecuteLine(line), 0);
  EXPECT_FALSE(m_home.Exists("work/whole"));
  EXPECT_FALSE(m_home.Exists("work/new/deep/a.txt"));
  EXPECT_FALSE(m_home.Exists("work/renamed.dat"));
  // A name that matches nothing and a line with no names both give -1.
  line = "shelldelete nothing-here";
  EXPECT_EQ(m_script.ExecuteLine(line), -1);
  line = "shelldelete";
  EXPECT_EQ(m_script.ExecuteLine(line), -1);
}

}  // namespace
