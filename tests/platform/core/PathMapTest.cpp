/*
 * Checks the translation between Windows paths and host paths, together with two helpers for
 * joining names and matching patterns. A drive letter is looked up in the drive table, then each
 * component is matched against the disk without regard to case, and the spelling found there is
 * used. The expected host paths are built from a fresh TempHome, which provides drive C: as
 * drive_c. Since the result depends on what is on disk and on the table at the time of the call,
 * several tests change one of them between two calls with the same path.
 */
#include "platform/core/PathMap.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/DriveTable.h"
#include "platform/core/TempHome.h"
#include "platform/core/Text.h"

namespace {

using testing_support::TempHome;

TEST(PathMap, ComponentsAreFoundWithoutRegardToCase) {
  TempHome home;
  home.Write("drive_c/Program Files/Orvalis/Data/Interface.ORV", "x");
  struct Case {
    const wchar_t* path;
    std::string host;
  };
  // A path without a drive letter counts as being on C:, and both kinds of slash separate
  // components. Going up stops at the drive's root, so "C:\..\..\program files" still ends in
  // drive_c.
  const Case cases[] = {
      {L"C:\\program files\\ORVALIS\\data\\interface.orv", "drive_c/Program Files/Orvalis/Data/Interface.ORV"},
      {L"c:/Program Files/Orvalis/Data/Interface.ORV", "drive_c/Program Files/Orvalis/Data/Interface.ORV"},
      {L"\\PROGRAM FILES\\orvalis\\.\\Data\\..\\DATA\\INTERFACE.orv", "drive_c/Program Files/Orvalis/Data/Interface.ORV"},
      // A missing component keeps the caller's spelling from there on.
      {L"C:\\program files\\orvalis\\New Folder\\File.TXT", "drive_c/Program Files/Orvalis/New Folder/File.TXT"},
      {L"C:\\..\\..\\program files", "drive_c/Program Files"},
      {L"C:\\", "drive_c"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(plat::ToHostPath(c.path), home / c.host) << plat::ToUtf8(c.path);
  }
}

TEST(PathMap, ANameFoundInAnotherCaseFollowsRenamesAndRemovals) {
  TempHome home;
  home.Write("drive_c/Data/Lesson.TRL", "x");
  const std::wstring path = L"C:\\data\\lesson.trl";
  EXPECT_EQ(plat::ToHostPath(path), home / "drive_c/Data/Lesson.TRL");
  // The renames bypass the platform layer, so a spelling remembered from an earlier call would now
  // be wrong and must be noticed.
  std::filesystem::rename(home / "drive_c/Data/Lesson.TRL", home / "drive_c/Data/LESSON.trl");
  EXPECT_EQ(plat::ToHostPath(path), home / "drive_c/Data/LESSON.trl");
  // Now the folder changes while the file keeps its name, so a check of the last component alone
  // would not be enough.
  std::filesystem::rename(home / "drive_c/Data", home / "drive_c/DATA");
  EXPECT_EQ(plat::ToHostPath(path), home / "drive_c/DATA/LESSON.trl");
  std::filesystem::remove(home / "drive_c/DATA/LESSON.trl");
  // The folder is still matched on disk as DATA; just the missing last component falls back to the
  // caller's spelling.
  EXPECT_EQ(plat::ToHostPath(path), home / "drive_c/DATA/lesson.trl") << "gone: the caller's spelling";
  home.Write("drive_c/DATA/lesSon.trl", "y");
  EXPECT_EQ(plat::ToHostPath(path), home / "drive_c/DATA/lesSon.trl");
}

TEST(PathMap, DrivesComeFromTheDriveTable) {
  TempHome home;
  home.Write("disk/Movie/Intro.mov", "m");
  auto& drives = plat::DriveTable::Instance();
  // A host folder outside the mapped drives is named through Z:, which stands for the host's root.
  EXPECT_EQ(plat::ToWindowsPath(home / "disk").substr(0, 3), L"Z:\\");
  EXPECT_FALSE(home.Exists("drive_c")) << "naming paths creates nothing";
  EXPECT_TRUE(plat::ToHostPath(L"D:\\Movie\\intro.mov").empty()) << "unmapped drive";
  // The drive letter may be given in either case. Once mapped, D: is preferred to Z: for naming
  // anything below this folder.
  drives.MapDrive(L'd', home / "disk");
  EXPECT_EQ(plat::ToHostPath(L"D:\\movie\\INTRO.MOV"), home / "disk/Movie/Intro.mov");
  EXPECT_EQ(plat::ToWindowsPath(home / "disk/Movie"), L"D:\\Movie");
  EXPECT_EQ(plat::ToWindowsPath(home / "drive_c"), L"C:\\");
  EXPECT_EQ(plat::ToWindowsPath("/usr/share"), L"Z:\\usr\\share");
  EXPECT_EQ(plat::ToHostPath(L"Z:\\usr\\share"), "/usr/share");
  EXPECT_EQ(plat::ToHostPath(L"/usr/share"), "/usr/share") << "a host path passes";
  EXPECT_TRUE(plat::ToHostPath(L"\\\\server\\share\\x").empty()) << "UNC has no host form";
  // An empty folder removes the mapping, after which paths on that drive translate to an empty
  // result.
  drives.MapDrive(L'D', "");
  EXPECT_TRUE(plat::ToHostPath(L"D:\\Movie").empty());
}

TEST(PathMap, DataNamesJoinOnlyBelowTheFolder) {
  struct Case {
    const wchar_t* name;
    bool accepted;
  };
  // A ".." component is refused even where the result would stay inside, as in "a/../b". Rooted
  // names and names with a drive are refused too, including the drive-relative "C:x", and so is an
  // empty name. "..." is an ordinary name.
  const Case cases[] = {
      {L"song.mp3", true},        {L"Audio\\song.mp3", true}, {L"a/b.wav", true},
      {L"..\\secret", false},     {L"a\\..\\..\\b", false},   {L"a/../b", false},
      {L"\\Windows\\x", false},   {L"/etc/passwd", false},    {L"C:\\x", false},
      {L"C:x", false},            {L"", false},               {L"...", true},
  };
  for (const auto& c : cases) {
    // A preset value shows that a refused name leaves the output untouched.
    std::wstring out = L"unchanged";
    EXPECT_EQ(plat::JoinRelativePath(L"C:\\Data", c.name, out), c.accepted) << plat::ToUtf8(c.name);
    if (c.accepted) {
      // The name is appended as given, so forward slashes in it are kept.
      EXPECT_EQ(out, std::wstring(L"C:\\Data\\") + c.name);
    } else {
      EXPECT_EQ(out, L"unchanged");
    }
  }
  std::wstring out;
  // A folder that already ends in a backslash gets no second one.
  ASSERT_TRUE(plat::JoinRelativePath(L"C:\\Data\\", L"x", out));
  EXPECT_EQ(out, L"C:\\Data\\x");
}

TEST(PathMap, PatternsMatchWithoutRegardToCase) {
  struct Case {
    const wchar_t* pattern;
    const wchar_t* name;
    bool match;
  };
  const Case cases[] = {
      {L"*.usr", L"Anna.USR", true}, {L"*.usr", L"Anna.usr.bak", false}, {L"*.*", L"README", true},
      {L"Chap??.trl", L"chap07.TRL", true}, {L"Chap??.trl", L"chap7.trl", false}, {L"*a*b", L"xxaYYb", true},
      {L"\u00e9t\u00e9*", L"\u00c9T\u00c9.txt", true}, {L"a*", L"", false}, {L"*", L"", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(plat::MatchesFilePattern(c.pattern, c.name), c.match)
        << plat::ToUtf8(c.pattern) << " vs " << plat::ToUtf8(c.name);
  }
}

}  // namespace
