/*
 * Checks how the application turns its variables into folders and where it looks for movie and
 * audio files. The fixture sets a program folder below a temporary home and defines the variables,
 * then the tests ask free functions that find the current application by themselves. File lookups
 * are tested by creating files one after another, so the order of the writes is part of the test.
 * DiskApp replaces the search for a course disk with a fixed answer, and the last test takes the
 * folder from the running program.
 */
#include "framework/base/WinApp.h"

#include <gtest/gtest.h>

#include "framework/TestApp.h"
#include "platform/core/DriveTable.h"
#include "platform/core/MessageBoxRecorder.h"
#include "platform/core/PathMap.h"
#include "platform/core/TempHome.h"
#include "platform/core/Text.h"

namespace {

using testing_support::TempHome;

class Folders : public testing::Test {
 protected:
  Folders() {
    m_app.SetAppPath(m_strProgram);
    m_app.Define({L"CompanyName=\"Orvalis Learning\"", L"ORV=\"Orvalis\"", L"DATA_SUB_PATH=\"\\Data\"",
                  L"AUDIO_SUB_PATH=\"\\Audio\"", L"CHAPTER_LIB_SUB_PATH=\"\\Chapters\""});
  }

  // The home is declared first because the program path below is computed from it while the
  // members are being initialised.
  TempHome m_home;
  const std::wstring m_strProgram = plat::ToWindowsPath(m_home / "prog");
  TestApp m_app;
};

TEST_F(Folders, SubFolderRule) {
  struct Case {
    const wchar_t* variable;
    const wchar_t* value;  // null: not defined
    std::wstring (*query)();
    std::wstring expected;  // below the program folder
  };
  // A bare name gets a backslash in front, while a value that already holds one is appended as it
  // stands, so Web\Pages follows the program folder directly. Dots are taken out: ..\..\TRL leaves
  // \\TRL, and Data.Libs leaves DataLibs. The null rows show the built-in defaults.
  const Case cases[] = {
      {L"HTML_SUB_PATH", nullptr, GetHTMLPath, L"\\Data\\HTML"},
      {L"HTML_SUB_PATH", L"Pages", GetHTMLPath, L"\\Pages"},
      {L"HTML_SUB_PATH", L"\\Web\\Pages", GetHTMLPath, L"\\Web\\Pages"},
      {L"HTML_SUB_PATH", L"Web\\Pages", GetHTMLPath, L"Web\\Pages"},
      {L"CHAPTER_LIB_SUB_PATH", nullptr, GetChapterLibPath, L"\\Data\\Chapter Libraries"},
      {L"AUDIO_SUB_PATH", nullptr, GetAudioPath, L"\\Data\\Audio"},
      {L"WORKBOOK_SUB_PATH", nullptr, GetWorkbookPath, L"\\Workbook"},
      {L"WORKBOOK_SUB_PATH", L"Books", GetWorkbookPath, L"\\Books"},
      {L"TRL_SUB_PATH", nullptr, GetTrlPath, L"\\Data\\TRL"},
      {L"TRL_SUB_PATH", L"..\\..\\TRL", GetTrlPath, L"\\\\TRL"},
      {L"TRL_SUB_PATH", L"Data.Libs", GetTrlPath, L"\\DataLibs"},
  };
  for (const auto& c : cases) {
    // A new application for each row, so that neither the fixture's variables nor those of an
    // earlier row hide a default. The queries answer for this one while it lives.
    TestApp app;
    app.SetAppPath(m_strProgram);
    if (c.value != nullptr) app.Define({(std::wstring(c.variable) + L"=\"" + c.value + L"\"").c_str()});
    EXPECT_EQ(c.query(), m_strProgram + c.expected) << plat::ToUtf8(c.variable);
  }
  EXPECT_EQ(GetDataPath(), GetAppPath() + L"\\Data");
}

TEST_F(Folders, ApplicationDataFoldersAreCreatedUnderOrvHome) {
  EXPECT_EQ(GetUserAppDataRoot(), plat::ToWindowsPath(m_home / "data") + L"\\");
  EXPECT_EQ(GetSharedAppDataRoot(), plat::ToWindowsPath(m_home / "shared") + L"\\");
  EXPECT_EQ(UserDataFolder(), GetUserAppDataRoot() + L"Orvalis Learning\\Orvalis\\");
  EXPECT_TRUE(m_home.Exists("data/Orvalis Learning/Orvalis"));
  // Unlike the user folder, the shared one comes without a closing backslash, so the sub paths
  // below bring their own.
  EXPECT_EQ(SharedDataFolder(), GetSharedAppDataRoot() + L"Orvalis Learning\\Orvalis");
  EXPECT_TRUE(m_home.Exists("shared/Orvalis Learning/Orvalis"));
  EXPECT_EQ(GetSharedDataPath(), SharedDataFolder() + L"\\Data");
  EXPECT_EQ(GetSharedAudioPath(), SharedDataFolder() + L"\\Audio");
  EXPECT_EQ(GetSharedChapterLibPath(), SharedDataFolder() + L"\\Chapters");
}

TEST_F(Folders, MoviesAreLookedUpInOrder) {
  m_app.Define({L"MOVIE_PATH=\"Movies\"", L"MOVIE_SUB_PATH=\"\\More\\Movies\""});
  struct Step {
    std::string file;  // created before the lookup
    std::wstring expected;
  };
  const std::wstring shared = plat::ToWindowsPath(m_home / "shared") + L"\\Orvalis Learning\\Orvalis\\Data\\Movie";
  // The rows run from the last place searched to the first. Files from earlier rows stay on disk,
  // so each new one has to win over those before it.
  const Step steps[] = {
      {"prog/Data/intro.mov", m_strProgram + L"\\Data\\intro.mov"},
      {"prog/intro.mov", m_strProgram + L"\\intro.mov"},
      {"prog/More/Movies/intro.mov", m_strProgram + L"\\More\\Movies\\intro.mov"},
      {"prog/Movies/intro.mov", m_strProgram + L"\\Movies\\intro.mov"},
      {"shared/Orvalis Learning/Orvalis/Data/Movie/intro.mov", shared + L"\\intro.mov"},
  };
  EXPECT_EQ(GetMoviePath(L"intro.mov"), L"") << "nowhere, and no disk: not found";
  for (const auto& step : steps) {
    m_home.Write(step.file, "m");
    // The name is asked for in capitals although the file is in small letters. The spelling of the
    // result is left open, so only its length and a comparison of file names are checked.
    EXPECT_EQ(GetMoviePath(L"INTRO.MOV").size(), step.expected.size()) << step.file;
    EXPECT_TRUE(plat::FileNamesEqual(GetMoviePath(L"INTRO.MOV"), step.expected)) << step.file;
  }
  // This path would lead to prog/intro.mov, which exists by now, so the empty result comes from
  // the refusal and not from a missing file.
  EXPECT_EQ(GetMoviePath(L"..\\prog\\intro.mov"), L"") << "data may not leave the folder";
  EXPECT_EQ(GetMoviePath(L"C:\\intro.mov"), L"");
}

class DiskApp : public TestApp {
 public:
  // Answers with whatever the test put in m_strDisk and keeps the kind it was asked for, which
  // shows which sort of search the caller chose.
  std::wstring FindOnCD(int, const std::wstring&, int kind) override {
    m_iKind = kind;
    return m_strDisk;
  }
  std::wstring m_strDisk;
  int m_iKind = 0;
};

TEST(FoldersOnDisk, AudioFallsBackToTheCourseDisk) {
  TempHome home;
  DiskApp app;
  app.SetAppPath(plat::ToWindowsPath(home / "prog"));
  app.Define({L"CompanyName=\"Co\"", L"ORV=\"Orvalis\"", L"AUDIO_SUB_PATH=\"\\Audio\""});
  home.Write("prog/Audio/a.mp3", "1");
  EXPECT_EQ(FindAudioFile(L"a.mp3"), app.GetAppPath() + L"\\Audio\\a.mp3");
  // The copy in the program folder is still there, so this shows that the shared folder is
  // searched first.
  home.Write("shared/Co/Orvalis/Audio/a.mp3", "1");
  EXPECT_EQ(FindAudioFile(L"a.mp3"), plat::ToWindowsPath(home / "shared") + L"\\Co\\Orvalis\\Audio\\a.mp3");

  EXPECT_EQ(FindAudioFile(L"b.mp3"), L"") << "no disk";
  // Kind 2 is asked for as long as AUDIO_CD_SUB_PATH is undefined. Once it is defined, further
  // down, the kind is 1.
  EXPECT_EQ(app.m_iKind, 2);
  app.m_strDisk = L"D:";
  // A bare drive gets the audio sub path and the file name added. An answer that is already a full
  // file name, as in the next step, is returned unchanged.
  EXPECT_EQ(FindAudioFile(L"b.mp3"), L"D:\\Audio\\b.mp3");
  app.m_strDisk = L"D:\\Audio\\b.mp3";
  EXPECT_EQ(FindAudioFile(L"b.mp3"), L"D:\\Audio\\b.mp3");

  app.Define({L"AUDIO_CD_SUB_PATH=\"Sound\""});
  plat::DriveTable::Instance().MapDrive(L'D', home / "disk");
  app.m_strDisk = L"D:";
  EXPECT_EQ(FindAudioFile(L"b.mp3"), L"") << "the disk does not have it";
  EXPECT_EQ(app.m_iKind, 1);
  // The disk holds other capitals than the request. The file is found all the same, and the result
  // keeps the spelling of the variable and the request.
  home.Write("disk/sound/B.MP3", "1");
  EXPECT_EQ(FindAudioFile(L"b.mp3"), L"D:\\Sound\\b.mp3");
  app.m_strDisk = L"\\\\server\\course";
  EXPECT_EQ(FindAudioFile(L"b.mp3"), L"Sound\\b.mp3");
  EXPECT_EQ(FindAudioFile(L"..\\b.mp3"), L"");
}

}  // namespace

namespace {

TEST(ProgramFolder, IsTheFolderOfTheProgramFile) {
  TestApp app;
  // Has to exist before the folder is looked up, so that a message box raised on the way would be
  // counted.
  plat::MessageBoxRecorder boxes;
  ASSERT_TRUE(app.FindProgramFolder());
  EXPECT_EQ(app.GetAppPath(), plat::ToWindowsPath(std::string(ORV_BINARY_DIR) + "/tests"));
  EXPECT_EQ(app.GetAppName(), L"test-framework");
  EXPECT_EQ(boxes.Count(), 0u);
}

}  // namespace
