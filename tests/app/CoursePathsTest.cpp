// Course folders and file lookups on a temporary tree: the shared root first, then the program's.
#include <fstream>

#include "AppTestSupport.h"
#include "app/CoursePaths.h"

namespace {

using apptest::ScriptedApp;

class CoursePathsTest : public apptest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // The course variables supply the sub-folder names, such as \Data\HTML, so they are set before
    // any path is built.
    apptest::DefineCourse(m_app);
    m_app.SetAppPath(plat::ToWindowsPath(m_home / "program"));
  }
  // Creates the parent folders as well, since an ofstream would not.
  void Touch(const std::string& relative) {
    const std::filesystem::path path = m_home / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "x";
  }
  std::wstring Win(const std::string& relative) { return plat::ToWindowsPath(m_home / relative); }
  ScriptedApp m_app;
};

TEST_F(CoursePathsTest, DataFoldersAreMadeOnceAndAgainWithoutChange) {
  EXPECT_EQ(CreateDataFolders(), 1);
  const std::string shared = m_home / "shared/Orvalis Learning/Orvalis";
  for (const char* sub : {"Data", "Data/Chapter Libraries", "Data/HTML", "Data/Movie", "Data/TRL"})
    EXPECT_TRUE(std::filesystem::is_directory(shared + "/" + sub)) << sub;
  // The result says that the folders are there, not that this call made them.
  EXPECT_EQ(CreateDataFolders(), 1);
}

TEST_F(CoursePathsTest, ChapterFilesComeFromTheSharedRootFirst) {
  const std::string shared = "shared/Orvalis Learning/Orvalis/Data/";
  // A file found under neither root gives an empty string.
  EXPECT_EQ(GetChapterDataPath(L"07"), L"");
  Touch("program/Data/Chapter07.ORV");
  EXPECT_EQ(GetChapterDataPath(L"07"), Win("program/Data/Chapter07.ORV"));
  // Both roots now hold the file, and the answer switches to the shared copy.
  Touch(shared + "Chapter07.ORV");
  EXPECT_EQ(GetChapterDataPath(L"07"), Win(shared + "Chapter07.ORV"));

  EXPECT_EQ(GetChapterLibraryPath(L"07"), L"");
  Touch("program/Data/Chapter Libraries/Chap07.TRL");
  EXPECT_EQ(GetChapterLibraryPath(L"07"), Win("program/Data/Chapter Libraries/Chap07.TRL"));
}

TEST_F(CoursePathsTest, NamesThatLeaveTheFolderAreNotLookedUp) {
  Touch("program/Data/Chapter07.ORV");
  // A separator, a colon, a bare ".." or an empty name gets the same empty answer as a missing
  // file.
  for (const wchar_t* bad : {L"..\\07", L"0/7", L"C:07", L"..", L""}) EXPECT_EQ(GetChapterDataPath(bad), L"") << bad;
}

TEST_F(CoursePathsTest, GrammarPageFallsBackToTheProgramPathUntested) {
  // No such page exists yet, but unlike the chapter lookups this one still returns a path; the
  // extension comes from Grammar_Extention.
  EXPECT_EQ(GetGrammarHtmlPath(L"verbs"), Win("program") + L"\\Data\\HTML\\verbs.html");
  Touch("shared/Orvalis Learning/Orvalis/Data/HTML/verbs.html");
  EXPECT_EQ(GetGrammarHtmlPath(L"verbs"), Win("shared/Orvalis Learning/Orvalis/Data/HTML/verbs.html"));
}

TEST_F(CoursePathsTest, UserFilesAreListedByNameOnlyForTheirExtension) {
  // The files below are written without creating a folder, so UserDataFolder has to return one
  // that already exists.
  const std::filesystem::path folder = plat::ToHostPath(UserDataFolder());
  std::ofstream(folder / "anna.usr") << "x";
  std::ofstream(folder / "notes.txt") << "x";
  std::vector<std::unique_ptr<UserFileEntry>> users;
  ListUserFiles(users);
  ASSERT_EQ(users.size(), 1u);
  // notes.txt is left out, and anna.usr is listed without its extension.
  EXPECT_EQ(users[0]->m_strName, L"anna");
}

TEST_F(CoursePathsTest, CatalogueIsComputedOnce) {
  const std::wstring first = GetCompleteLessonsIniPath();
  EXPECT_NE(first.find(L"\\CompleteLessons.ini"), std::wstring::npos);
  m_app.Define({L"DATA_SUB_PATH2 = \"x\""});
  EXPECT_EQ(GetCompleteLessonsIniPath(), first);
}

}  // namespace
