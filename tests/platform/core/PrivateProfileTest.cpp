/*
 * Tests the INI-file functions by writing raw bytes into a temporary home and calling them with
 * Windows paths, so C:\Course\Settings.ini reaches drive_c/Course/Settings.ini there. Each test
 * creates its own TempHome before the first call, and no file content passes from one test to the
 * next. Reads are compared as returned text and counts. Writes are compared as the exact bytes
 * left on disk, which covers comments, line ends and encoding as well as the value that changed.
 */
#include "platform/core/PrivateProfile.h"

#include <gtest/gtest.h>

#include "platform/core/TempHome.h"
#include "platform/core/Text.h"

namespace {

using testing_support::TempHome;

const wchar_t* const kFile = L"C:\\Course\\Settings.ini";

// Builds the result from the returned count and not from the terminator, so a count that disagrees
// with the text fails the comparison. The buffer leaves room for 255 characters and the
// terminator.
std::wstring Get(const wchar_t* section, const wchar_t* key, const wchar_t* def, const wchar_t* file = kFile) {
  wchar_t buffer[256];
  const DWORD n = plat::GetPrivateProfileString(section, key, def, buffer, 256, file);
  return std::wstring(buffer, n);
}

TEST(PrivateProfile, ReadingRules) {
  TempHome home;
  // The content mixes CRLF and LF line ends, repeats a key in another case and repeats a section
  // in another case, so one file serves for the lookup rules and the list rules.
  home.Write("drive_c/Course/Settings.ini",
             "; comment\r\n"
             "outside=1\r\n"
             "[Init]\r\n"
             "  Accuracy =  70  \r\n"
             "Quoted=\"  spaced  \"\r\n"
             "Single='x'\r\n"
             "Half=\"x\r\n"
             "Flag\r\n"
             "Empty=\r\n"
             "accuracy=99\r\n"
             " [ Second ] trailing\n"
             "Key=two\n"
             "[init]\n"
             "Accuracy=3\n");
  struct Case {
    const wchar_t* section;
    const wchar_t* key;
    const wchar_t* def;
    const wchar_t* expected;
  };
  // The first match wins: Accuracy is 70, neither the later 99 nor the 3 of the second [init]. A
  // matching pair of quotes is removed, but the lone quote of Half stays. Flag and Empty exist, so
  // they give an empty text and not the default. A default loses its trailing blanks, and a null
  // one counts as empty. A key above the first section cannot be reached.
  const Case cases[] = {
      {L"Init", L"Accuracy", L"", L"70"},
      {L"INIT", L"ACCURACY", L"", L"70"},
      {L"Init", L"Quoted", L"", L"  spaced  "},
      {L"Init", L"Single", L"", L"x"},
      {L"Init", L"Half", L"", L"\"x"},
      {L"Init", L"Flag", L"d", L""},
      {L"Init", L"Empty", L"d", L""},
      {L"Init", L"Missing", L"default  ", L"default"},
      {L"Init", L"Missing", nullptr, L""},
      {L"Second", L"key", L"", L"two"},
      {L"Nowhere", L"Accuracy", L"d", L"d"},
      {L"Init", L"outside", L"d", L"d"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Get(c.section, c.key, c.def), c.expected) << plat::ToUtf8(c.section) << "/" << plat::ToUtf8(c.key);
  }
  EXPECT_EQ(plat::GetPrivateProfileInt(L"Init", L"Accuracy", 5, kFile), 70u);
  // An empty value gives the default here, unlike the text function, which returns the empty text.
  EXPECT_EQ(plat::GetPrivateProfileInt(L"Init", L"Empty", 5, kFile), 5u);
  EXPECT_EQ(plat::GetPrivateProfileInt(L"Init", L"Missing", -2, kFile), static_cast<UINT>(-2));
  // The list repeats sections as they stand in the file, so Init and init both appear although a
  // lookup treats them as one name.
  EXPECT_EQ(plat::GetPrivateProfileSectionList(kFile), (std::vector<std::wstring>{L"Init", L"Second", L"init"}));
  // Keys come from the first matching section only, with duplicates and the line without an equals
  // sign included.
  EXPECT_EQ(plat::GetPrivateProfileKeyList(L"init", kFile),
            (std::vector<std::wstring>{L"Accuracy", L"Quoted", L"Single", L"Half", L"Flag", L"Empty", L"accuracy"}));
  EXPECT_EQ(Get(L"x", L"y", L"d", L"C:\\Course\\none.ini"), L"d");
}

TEST(PrivateProfile, BufferListsAndCutting) {
  TempHome home;
  home.Write("drive_c/Course/Settings.ini", "[One]\na=12345\nb=2\n[Two]\n");
  wchar_t buffer[16];
  // Each name takes its length plus a null, 4 + 4 = 8; the extra null that ends the list is not
  // counted.
  EXPECT_EQ(plat::GetPrivateProfileSectionNames(buffer, 16, kFile), 8u);
  EXPECT_EQ(std::wstring(buffer, 9), std::wstring(L"One\0Two\0\0", 9));
  // With 6 characters the list is cut so that two nulls still fit at the end, and the count is 6 -
  // 2 = 4.
  EXPECT_EQ(plat::GetPrivateProfileSectionNames(buffer, 6, kFile), 4u);
  EXPECT_EQ(std::wstring(buffer, 6), std::wstring(L"One\0\0\0", 6));
  // A null key asks for the key names of the section, in the same null-separated form.
  EXPECT_EQ(plat::GetPrivateProfileString(L"One", nullptr, nullptr, buffer, 16, kFile), 4u);
  EXPECT_EQ(std::wstring(buffer, 5), std::wstring(L"a\0b\0\0", 5));
  // A single value needs only one null, so a buffer of 4 holds 3 characters of 12345.
  EXPECT_EQ(plat::GetPrivateProfileString(L"One", L"a", nullptr, buffer, 4, kFile), 3u);
  EXPECT_EQ(std::wstring(buffer), L"123");
  EXPECT_EQ(plat::GetPrivateProfileString(L"One", L"a", nullptr, nullptr, 0, kFile), 0u);
}

TEST(PrivateProfile, WritingKeepsTheRestAndDeletes) {
  TempHome home;
  home.Write("drive_c/Course/Settings.ini", "; keep me\r\n[Init]\r\nAccuracy=70\r\n\r\n[Other]\r\nx=1\r\n");
  // The lookup ignores case and only the value is replaced; the file keeps its own spelling of the
  // key.
  EXPECT_TRUE(plat::WritePrivateProfileString(L"init", L"ACCURACY", L"80", kFile));
  // A new key goes behind the last key of its section and before the blank line, while a new
  // section goes to the end of the file.
  EXPECT_TRUE(plat::WritePrivateProfileString(L"Init", L"TimeOut", L"5000", kFile));
  EXPECT_TRUE(plat::WritePrivateProfileString(L"New", L"k", L"v", kFile));
  EXPECT_EQ(home.Read("drive_c/Course/Settings.ini"),
            "; keep me\r\n[Init]\r\nAccuracy=80\r\nTimeOut=5000\r\n\r\n[Other]\r\nx=1\r\n[New]\r\nk=v\r\n");
  EXPECT_TRUE(plat::WritePrivateProfileString(L"Init", L"Accuracy", nullptr, kFile));
  // Deleting a key that is not there counts as success.
  EXPECT_TRUE(plat::WritePrivateProfileString(L"Init", L"Absent", nullptr, kFile));
  // A null key removes the whole section. The blank line before [Other] belongs to [Init] and
  // therefore stays.
  EXPECT_TRUE(plat::WritePrivateProfileString(L"OTHER", nullptr, nullptr, kFile));
  EXPECT_EQ(home.Read("drive_c/Course/Settings.ini"), "; keep me\r\n[Init]\r\nTimeOut=5000\r\n\r\n[New]\r\nk=v\r\n");
  EXPECT_EQ(Get(L"Init", L"Accuracy", L"gone"), L"gone");
  // Writing may create a file but not the folder it belongs in.
  EXPECT_FALSE(plat::WritePrivateProfileString(L"a", L"b", L"c", L"C:\\No Such Folder\\x.ini"));
}

TEST(PrivateProfile, FileFormsAreKept) {
  TempHome home;
  // The byte order mark is added by hand because ToUtf16LE gives only the bytes of the text.
  std::string utf16 = "\xFF\xFE";
  for (const auto b : plat::ToUtf16LE(L"[Init]\r\nName=\u0141\u00f3d\u017a\r\n")) utf16.push_back(static_cast<char>(b));
  home.Write("drive_c/Course/Wide.ini", utf16);
  EXPECT_EQ(Get(L"Init", L"Name", L"", L"C:\\Course\\Wide.ini"), L"\u0141\u00f3d\u017a");
  EXPECT_TRUE(plat::WritePrivateProfileString(L"Init", L"More", L"\u20ac", L"C:\\Course\\Wide.ini"));
  std::string expected = "\xFF\xFE";
  for (const auto b : plat::ToUtf16LE(L"[Init]\r\nName=\u0141\u00f3d\u017a\r\nMore=\u20ac\r\n")) {
    expected.push_back(static_cast<char>(b));
  }
  EXPECT_EQ(home.Read("drive_c/Course/Wide.ini"), expected);

  // A new file is 8-bit; a character 8 bits cannot hold turns it into UTF-16.
  EXPECT_TRUE(plat::WritePrivateProfileString(L"Init", L"Word", L"caf\u00e9", L"C:\\Course\\New.ini"));
  EXPECT_EQ(home.Read("drive_c/Course/New.ini"), "[Init]\r\nWord=caf\xe9\r\n");
  EXPECT_TRUE(plat::WritePrivateProfileString(L"Init", L"Name", L"\u0141", L"C:\\Course\\New.ini"));
  EXPECT_EQ(Get(L"Init", L"Name", L"", L"C:\\Course\\New.ini"), L"\u0141");
  // The value written while the file was 8-bit must survive the change to UTF-16.
  EXPECT_EQ(Get(L"Init", L"Word", L"", L"C:\\Course\\New.ini"), L"caf\u00e9");
  EXPECT_EQ(home.Read("drive_c/Course/New.ini").substr(0, 2), "\xFF\xFE");

  // A bare file name is the file in the Windows folder.
  home.Write("drive_c/WINDOWS/orv.ini", "[Features]\nTestForMMX=1\n");
  EXPECT_EQ(plat::GetPrivateProfileInt(L"Features", L"TestForMMX", 0, L"ORV.INI"), 1u);
}

}  // namespace
