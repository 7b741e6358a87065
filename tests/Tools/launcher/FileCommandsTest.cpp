// attrib, copy, copysp, delete, mkdir, rename, rmdir, setcurrentdir and writefile on a
// temporary ORV_HOME: the launcher's folder is "prog", the current folder "work".
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "LauncherFixture.h"

namespace {

namespace fs = std::filesystem;

class FileCommands : public LauncherFixture {
 protected:
  // Reads the owner's write bit instead of trying a write, so the answer also holds for a user
  // whom permissions do not stop. A file that is not there counts as not writable.
  bool Writable(const std::string& relative) const {
    struct stat st {};
    return ::stat((m_home / relative).c_str(), &st) == 0 && (st.st_mode & S_IWUSR) != 0;
  }
};

TEST_F(FileCommands, CopyTakesRelativeSourcesFromTheLaunchersFolder) {
  // The explicit length of 16 keeps the zero byte and what follows it; without it the text would
  // end after "launcher". The other a.txt differs, so a copy from the wrong folder would show.
  m_home.Write("prog/a.txt", std::string("launcher\0folder\xff", 16));
  m_home.Write("work/a.txt", "current folder");
  // The different ending after 5,000 equal bytes shows up a copy that stops early.
  m_home.Write("prog/big.bin", std::string(5000, 'z') + "end");
  Run("copy a.txt b.txt\r\ncopy big.bin " + WinPath("work/big.bin") + "\r\ncopy nothing.txt c.txt\r\n");
  EXPECT_EQ(m_home.Read("prog/b.txt"), std::string("launcher\0folder\xff", 16));
  EXPECT_EQ(m_home.Read("work/big.bin"), std::string(5000, 'z') + "end");
  EXPECT_FALSE(m_home.Exists("prog/c.txt"));
}

// A path that starts with "\" is rooted on the system drive (C:, ORV_HOME/drive_c), not put
// below the launcher's folder; one with a drive letter is used as given too.
TEST_F(FileCommands, RootedPathsAreNotTakenFromTheLaunchersFolder) {
  m_home.Write("drive_c/dir/file.txt", "rooted");
  m_home.Write("prog/dir/file.txt", "below the launcher");
  ASSERT_EQ(WinPath("drive_c/dir/file.txt"), "C:\\dir\\file.txt");
  // The targets are full paths, so just the way the source is written differs between the three
  // copies.
  Run("copy \\dir\\file.txt " + WinPath("work/one.txt") + "\r\ncopy C:\\dir\\file.txt " + WinPath("work/two.txt") +
      "\r\ncopy dir\\file.txt " + WinPath("work/three.txt"));
  EXPECT_EQ(m_home.Read("work/one.txt"), "rooted");
  EXPECT_EQ(m_home.Read("work/two.txt"), "rooted");
  EXPECT_EQ(m_home.Read("work/three.txt"), "below the launcher");
}

TEST_F(FileCommands, CopyOntoItselfLeavesTheFileAlone) {
  m_home.Write("prog/Data.txt", "keep me");
  // The three lines name the same file by another letter case, by its full path and through
  // copysp. Opening the target for writing before noticing this would empty the file.
  std::string line = "copy Data.txt data.TXT";
  std::string line2 = "copy Data.txt " + WinPath("prog/Data.txt");
  std::string line3 = "copysp Data.txt Data.txt";
  for (std::string* l : {&line, &line2, &line3}) {
    // The line is executed from a copy, so the failure message can still print it as written.
    std::string buffer = *l;
    EXPECT_EQ(m_script.ExecuteLine(buffer), -1) << *l;
    EXPECT_EQ(m_home.Read("prog/Data.txt"), "keep me") << *l;
  }
}

TEST_F(FileCommands, CopyspTakesTheLastNumberedAlternative) {
  m_home.Write("prog/DATA/f.bin", "plain");
  m_home.Write("prog/DATA(1)/f.bin", "one");
  m_home.Write("prog/DATA(2)/f.bin", "two");
  // The gap at 3 is deliberate: the numbered folders are followed from 1 until one is missing, so
  // DATA(2) wins and DATA(4) is not reached. OTHER has no numbered folder and is used itself.
  m_home.Write("prog/DATA(4)/f.bin", "four");
  m_home.Write("prog/OTHER/g.bin", "only");
  Run("copysp DATA\\f.bin " + WinPath("work/f.bin") + "\r\ncopysp OTHER\\g.bin " + WinPath("work/g.bin"));
  EXPECT_EQ(m_home.Read("work/f.bin"), "two");
  EXPECT_EQ(m_home.Read("work/g.bin"), "only");
}

TEST_F(FileCommands, AttribSetsAndClearsReadOnlyAndSkipsFolders) {
  m_home.Write("prog/set/one.txt", "1");
  m_home.Write("prog/set/two.txt", "2");
  fs::create_directories(m_home / "prog/set/sub");
  // The pattern also matches the folder "sub", which must keep its write permission.
  Run("attrib set\\* ro");
  EXPECT_FALSE(Writable("prog/set/one.txt"));
  EXPECT_FALSE(Writable("prog/set/two.txt"));
  EXPECT_TRUE(Writable("prog/set/sub"));
  // With no mode after the name, read-only is cleared, just as "wo" does below.
  Run("attrib set\\one.txt");
  EXPECT_TRUE(Writable("prog/set/one.txt"));
  Run("attrib set\\two.txt wo");
  EXPECT_TRUE(Writable("prog/set/two.txt"));
}

TEST_F(FileCommands, DeleteRemovesFilesAndPatterns) {
  m_home.Write("prog/x/a.tmp", "");
  m_home.Write("prog/x/b.tmp", "");
  m_home.Write("prog/x/keep.txt", "");
  m_home.Write("prog/single.txt", "");
  // This folder's name fits *.tmp, but delete must leave folders alone.
  fs::create_directories(m_home / "prog/x/folder.tmp");
  // The last pattern matches nothing, and keep.txt must survive it.
  Run("delete x\\*.tmp\r\ndelete single.txt\r\ndelete x\\q?.txt");
  EXPECT_FALSE(m_home.Exists("prog/x/a.tmp"));
  EXPECT_FALSE(m_home.Exists("prog/x/b.tmp"));
  EXPECT_TRUE(m_home.Exists("prog/x/keep.txt"));
  EXPECT_TRUE(m_home.Exists("prog/x/folder.tmp"));
  EXPECT_FALSE(m_home.Exists("prog/single.txt"));
}

TEST_F(FileCommands, FoldersAndNamesRelativeToTheCurrentFolder) {
  m_home.Write("work/old.txt", "o");
  m_home.Write("work/taken.txt", "t");
  m_home.Write("work/second.txt", "s");
  fs::create_directories(m_home / "prog/gone");
  // mkdir makes one level at a time, so made\deeper\deepest fails and leaves no "deeper" behind.
  // Renaming onto an existing name changes neither file. Unlike mkdir and rename, rmdir finds its
  // folder below the launcher's folder, which is why "gone" was made under prog.
  Run("mkdir made\r\nmkdir made\\deeper\\deepest\r\nrename old.txt new.txt\r\nrename second.txt taken.txt\r\n"
      "rmdir gone\r\n");
  EXPECT_TRUE(fs::is_directory(m_home / "work/made"));
  EXPECT_FALSE(m_home.Exists("work/made/deeper"));
  EXPECT_EQ(m_home.Read("work/new.txt"), "o");
  EXPECT_EQ(m_home.Read("work/taken.txt"), "t");
  EXPECT_EQ(m_home.Read("work/second.txt"), "s");
  EXPECT_FALSE(m_home.Exists("prog/gone"));
  // Shows that the new current folder applies to the next line of the same script.
  Run("setcurrentdir made\r\nwritefile here.txt x");
  EXPECT_TRUE(m_home.Exists("work/made/here.txt"));
}

TEST_F(FileCommands, WritefileUsesTextModeAndAppend) {
  // The ^J stands for a line feed, which text mode writes as CR LF; the appended piece starts with
  // one, giving three lines. An unknown third word such as "bogus" overwrites as if it were
  // absent, empty text still makes a file, and a path through a missing folder does nothing.
  Run("writefile out.txt \"one^Jtwo\"\r\nwritefile out.txt \"^Jthree\" APPEND\r\nwritefile other.txt a\r\n"
      "writefile other.txt b bogus\r\nwritefile empty.txt \"\"\r\nwritefile missing\\dir\\x.txt a");
  EXPECT_EQ(m_home.Read("work/out.txt"), "one\r\ntwo\r\nthree");
  EXPECT_EQ(m_home.Read("work/other.txt"), "b");
  EXPECT_TRUE(m_home.Exists("work/empty.txt"));
  EXPECT_EQ(m_home.Read("work/empty.txt"), "");
  std::string line = "writefile only.txt";
  // Without a text argument the command is refused with 1 and must not create the file; outside
  // debug mode this shows no box.
  EXPECT_EQ(m_script.ExecuteLine(line), 1);
  EXPECT_FALSE(m_home.Exists("work/only.txt"));
  EXPECT_EQ(m_boxes.Count(), 0u);
}

}  // namespace
