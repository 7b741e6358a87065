/*
 * Drives file access through Windows-style paths against a temporary home in which drive C: is the
 * folder drive_c. Each test makes its own TempHome first, because the paths resolve against it.
 * Files are prepared either through the platform calls or straight on the host with home.Write,
 * and the result is then checked from the other side, so path mapping and file content are tested
 * together. Many paths are spelled in another case than the name on disk. File objects that write
 * sit in inner blocks, since their destruction closes the file before the next step reads it.
 */
#include "platform/core/File.h"

#include <gtest/gtest.h>

#include <ctime>

#include "platform/core/FileFind.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PathMap.h"
#include "platform/core/StdioFile.h"
#include "platform/core/TempHome.h"

namespace {

using plat::CFile;
using testing_support::TempHome;

TEST(File, OpenModesCreateTruncateAndKeep) {
  TempHome home;
  const std::wstring path = L"C:\\Notes\\a.bin";
  ASSERT_TRUE(plat::CreateDirectory(L"C:\\Notes"));
  {
    CFile file(path, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite);
    file.Write("hello world", 11);
  }
  EXPECT_EQ(home.Read("drive_c/Notes/a.bin"), "hello world");
  {
    // The other spelling must reach the existing a.bin and not create a second file beside it.
    // modeNoTruncate keeps its 11 bytes, which the length check confirms.
    CFile file(L"c:\\notes\\A.BIN", CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
    EXPECT_EQ(file.GetLength(), 11u);
    // Offset 6 is the start of "world". Writing five bytes there overwrites it exactly, so the
    // position ends at 11 and the length does not grow.
    EXPECT_EQ(file.Seek(6, CFile::begin), 6u);
    file.Write("there", 5);
    EXPECT_EQ(file.GetPosition(), 11u);
    file.SeekToBegin();
    // The zero fill terminates the text after the 11 bytes read. Asking for 32 bytes is no error:
    // Read returns the shorter count at the end of the file.
    char buffer[32] = {};
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 11u);
    EXPECT_EQ(std::string(buffer), "hello there");
    // Cutting to 5 bytes drops " there", and SeekToEnd then returns the new length.
    file.SetLength(5);
    file.Flush();
    EXPECT_EQ(file.SeekToEnd(), 5u);
    // The name is the one the caller passed, not the spelling on disk.
    EXPECT_EQ(file.GetFileName(), L"A.BIN");
  }
  {
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    EXPECT_EQ(file.GetLength(), 0u) << "modeCreate alone truncates";
  }
}

TEST(File, OpenFailuresGiveTheirCause) {
  TempHome home;
  // One object serves all three attempts, so a failed Open must leave it ready for another, and
  // the error object must be filled afresh each time.
  CFile file;
  plat::CFileException error(plat::CFileException::none);
  EXPECT_FALSE(file.Open(L"C:\\missing.txt", CFile::modeRead, &error));
  EXPECT_EQ(error.m_cause, plat::CFileException::fileNotFound);
  EXPECT_EQ(error.m_strFileName, L"C:\\missing.txt");
  // No folder is mapped to Q:, which counts as a bad path and not as a missing file.
  EXPECT_FALSE(file.Open(L"Q:\\x", CFile::modeRead, &error));
  EXPECT_EQ(error.m_cause, plat::CFileException::badPath);
  ASSERT_TRUE(plat::CreateDirectory(L"C:\\Folder"));
  EXPECT_FALSE(file.Open(L"C:\\Folder", CFile::modeRead, &error));
  EXPECT_EQ(error.m_cause, plat::CFileException::accessDenied);
  // The constructor has no return value for a failure, so it throws the same cause that Open
  // stores in its error argument.
  try {
    CFile thrown(L"C:\\missing.txt", CFile::modeRead);
    FAIL() << "no exception";
  } catch (const plat::CFileException& e) {
    EXPECT_EQ(e.m_cause, plat::CFileException::fileNotFound);
  }
}

TEST(File, StatusReportsSizeTimesAndAttributes) {
  TempHome home;
  // A leading dot is what makes a host file count as hidden.
  home.Write("drive_c/Data/.hidden", "");
  home.Write("drive_c/Data/global.orv", "12345");
  const std::time_t before = std::time(nullptr);
  plat::CFileStatus status;
  ASSERT_TRUE(CFile::GetStatus(L"C:\\DATA\\GLOBAL.ORV", status));
  EXPECT_EQ(status.m_size, 5u);
  EXPECT_EQ(status.m_attribute, CFile::archive);
  // The full name takes the spelling on disk, although the query was in capitals.
  EXPECT_EQ(status.m_szFullName, L"C:\\Data\\global.orv");
  // The file was written just before the clock was read, so the difference may have either sign; a
  // minute leaves room for coarse time stamps.
  EXPECT_LE(std::abs(status.m_mtime - before), 60);
  ASSERT_TRUE(CFile::GetStatus(L"C:\\Data\\.hidden", status));
  EXPECT_TRUE(status.m_attribute & CFile::hidden);
  ASSERT_TRUE(CFile::GetStatus(L"C:\\Data", status));
  EXPECT_TRUE(status.m_attribute & CFile::directory);
  EXPECT_FALSE(CFile::GetStatus(L"C:\\Data\\none", status));
}

TEST(File, FindListsMatchesWithoutRegardToCase) {
  TempHome home;
  home.Write("data/Users/anna.usr", "1");
  home.Write("data/Users/Bob.USR", "22");
  home.Write("data/Users/notes.txt", "333");
  home.Write("data/Users/.secret.usr", "4");
  const std::wstring folder = plat::ToWindowsPath(home / "data/Users");
  plat::CFileFind find;
  ASSERT_TRUE(find.FindFile(folder + L"\\*.usr"));
  std::vector<std::wstring> names;
  // FindNextFile makes an entry current and returns whether another one follows. The last match
  // therefore arrives together with FALSE, and the body must handle the entry before the loop
  // tests the flag.
  BOOL more = TRUE;
  while (more) {
    more = find.FindNextFile();
    names.push_back(find.GetFileName());
    // FILETIME counts 100-nanosecond steps from the year 1601, so a present-day time has a nonzero
    // upper half.
    FILETIME written;
    EXPECT_TRUE(find.GetLastWriteTime(written));
    EXPECT_NE(written.dwHighDateTime, 0u);
    if (find.GetFileName() == L"Bob.USR") {
      EXPECT_EQ(find.GetLength(), 2u);
      EXPECT_EQ(find.GetFilePath(), folder + L"\\Bob.USR");
    }
    EXPECT_EQ(find.IsHidden(), find.GetFileName() == L".secret.usr");
  }
  // The order ignores case: a comparison by character code would put "Bob.USR" before "anna.usr".
  EXPECT_EQ(names, (std::vector<std::wstring>{L".secret.usr", L"anna.usr", L"Bob.USR"}));

  // This pattern also yields the entries "." and "..", which count as directories, and it includes
  // the hidden file: two dots and four files.
  ASSERT_TRUE(find.FindFile(folder + L"\\*.*"));
  int dots = 0, files = 0;
  for (more = TRUE; more;) {
    more = find.FindNextFile();
    if (find.IsDots()) {
      ++dots;
      EXPECT_TRUE(find.IsDirectory());
    } else {
      ++files;
    }
  }
  EXPECT_EQ(dots, 2);
  EXPECT_EQ(files, 4);
  EXPECT_FALSE(find.FindFile(folder + L"\\*.mp3"));
  EXPECT_TRUE(find.FindFile(folder + L"\\NOTES.TXT")) << "a plain name is looked up";
}

TEST(File, FolderAndFileOperations) {
  TempHome home;
  EXPECT_TRUE(plat::CreateDirectory(L"C:\\Work"));
  EXPECT_FALSE(plat::CreateDirectory(L"C:\\work")) << "exists already";
  home.Write("drive_c/Work/a.txt", "abc");
  EXPECT_TRUE(plat::FileExists(L"C:\\WORK\\A.TXT"));
  // TRUE in the last argument means fail if the target exists, so the same call succeeds once and
  // then fails.
  EXPECT_TRUE(plat::CopyFile(L"C:\\Work\\a.txt", L"C:\\Work\\b.txt", TRUE));
  EXPECT_FALSE(plat::CopyFile(L"C:\\Work\\a.txt", L"C:\\Work\\b.txt", TRUE)) << "target exists";
  EXPECT_EQ(home.Read("drive_c/Work/b.txt"), "abc");
  EXPECT_FALSE(plat::MoveFile(L"C:\\Work\\a.txt", L"C:\\Work\\b.txt")) << "target exists";
  EXPECT_TRUE(plat::MoveFile(L"C:\\Work\\a.txt", L"C:\\Work\\c.txt"));
  EXPECT_FALSE(plat::FileExists(L"C:\\Work\\a.txt"));
  EXPECT_FALSE(plat::RemoveDirectory(L"C:\\Work")) << "not empty";
  EXPECT_TRUE(plat::DeleteFile(L"C:\\Work\\b.txt"));
  // Remove reports a missing file by throwing, where DeleteFile returns a flag.
  EXPECT_THROW(CFile::Remove(L"C:\\Work\\b.txt"), plat::CFileException);
  CFile::Rename(L"C:\\Work\\c.txt", L"C:\\Work\\d.txt");
  CFile::Remove(L"C:\\work\\D.TXT");
  EXPECT_TRUE(plat::MoveFile(L"C:\\Work", L"C:\\Done"));
  // Removal needs an empty folder. By now b.txt is deleted, and a.txt has become c.txt, then
  // d.txt, and been removed.
  EXPECT_TRUE(plat::RemoveDirectory(L"C:\\done"));
  EXPECT_EQ(plat::GetFileAttributes(L"C:\\Done"), INVALID_FILE_ATTRIBUTES);
}

TEST(File, StdioTextModeConvertsLineEndsAndCp1252) {
  TempHome home;
  {
    plat::CStdioFile file(L"C:\\t.txt", CFile::modeCreate | CFile::modeWrite | CFile::typeText);
    file.WriteString(L"caf\u00e9 \u20ac\nsecond\n");
  }
  // Each character becomes one Windows-1252 byte, é as E9 and the euro sign as 80, and each
  // newline becomes a carriage return and line feed.
  EXPECT_EQ(home.Read("drive_c/t.txt"), "caf\xe9 \x80\r\nsecond\r\n");
  home.Write("drive_c/u.txt", "one\r\ntwo\nthree-that-is-long");
  plat::CStdioFile file(L"C:\\u.txt", CFile::modeRead | CFile::typeText);
  std::wstring line;
  bool truncated = false;
  ASSERT_TRUE(file.ReadString(line));
  EXPECT_EQ(line, L"one");
  ASSERT_TRUE(file.ReadString(line));
  EXPECT_EQ(line, L"two");
  // A limit of 5 keeps "three" and sets the flag. The rest of that line is dropped, since the next
  // read finds the end of the file and not "-that-is-long".
  ASSERT_TRUE(file.ReadString(line, 5, &truncated));
  EXPECT_EQ(line, L"three");
  EXPECT_TRUE(truncated);
  EXPECT_FALSE(file.ReadString(line));
}

}  // namespace
