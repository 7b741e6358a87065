// Chapter opening: the data file into the store, the library made current, and the failures.
#include <fstream>

#include "AppTestSupport.h"
#include "app/MainFrame.h"
#include "data/InfoManager.h"
#include "data/ScopedInfoManager.h"
#include "platform/core/StringOps.h"
#include "resources/TLibrary.h"
#include "resources/TResourceManager.h"

namespace {

// Opens chapters through a main frame and checks the store, the current chapter, the library path
// and the message boxes. SetUp lays out a program folder in which chapter 01 has data and a
// library, while chapter 05 has a damaged data file and no library; the interface library is open
// before the frame is created. ChapterRecords counts what the store holds, which shows whether a
// call read the data file again. The disk tests reuse this fixture and place a library outside the
// program folder.
class OpenChapterTest : public apptest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    apptest::DefineCourse(m_app);
    m_app.ScriptSpeech({0});
    const std::string program = m_home / "program";
    m_app.m_strProgramFolder = plat::ToWindowsPath(program);
    ASSERT_TRUE(m_app.InitializeBramble());
    ASSERT_TRUE(apptest::BuildLibrary("interface", program + "/Data/TRL/interface.trl"));
    ASSERT_TRUE(m_app.OpenInterfaceLibrary());
    ASSERT_TRUE(apptest::BuildLibrary("global", program + "/Data/Chapter Libraries/Chap01.TRL"));
    // databuild turns the course's source folder into the data file; the single quotes keep paths
    // with spaces whole in the shell.
    const std::string cmd = "'" + std::string(ORV_BINARY_DIR) + "/tools/databuild' chapter '" + ORV_SOURCE_DIR +
                            "/course/data/chapter01' '" + program + "/Data/Chapter01.ORV' > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ofstream(program + "/Data/Chapter05.ORV") << "not a compound file";
    m_pFrame = std::make_unique<CMainFrame>(nullptr, 0, 500);
    m_app.m_pMainWnd = m_pFrame.get();
    ASSERT_TRUE(m_pFrame->Create(128));
  }
  void TearDown() override {
    m_pFrame->DestroyWindow();
    m_app.m_pMainWnd = nullptr;
    m_pFrame.reset();
    m_app.ReleaseServices();
    ShellTest::TearDown();
  }
  std::size_t ChapterRecords() {
    std::size_t n = 0;
    for (const auto& list : m_store.Get().GetChapterDataManager().Lists()) n += list->GetCount();
    return n;
  }
  apptest::ScriptedApp m_app;
  ScopedInfoManager m_store{std::make_unique<InfoManager>()};
  std::unique_ptr<CMainFrame> m_pFrame;
};

TEST_F(OpenChapterTest, WithAndWithoutResources) {
  CMainFrame& frame = *m_pFrame;
  // FALSE loads the data and sets the chapter number but leaves the current chapter empty.
  EXPECT_EQ(frame.OpenChapter(L"01", FALSE), 1);
  EXPECT_EQ(frame.GetCurrentChapter(), L"");
  EXPECT_EQ(frame.GetCurrentChapterNumber(), L"01");
  EXPECT_GT(ChapterRecords(), 0u);
  // Without resources nothing is current, so asking again with resources opens it again.
  EXPECT_EQ(frame.OpenChapter(L"01", TRUE), 1);
  EXPECT_EQ(frame.GetCurrentChapter(), L"01");
  EXPECT_EQ(frame.GetPreviousChapterNumber(), L"01");
  TLibrary* primary = GetResourceManager()->GetCurrentLibrary(FALSE);
  ASSERT_NE(primary, nullptr);
  std::wstring current = primary->GetPath();
  plat::MakeLower(current);
  EXPECT_NE(current.find(L"chap01.trl"), std::wstring::npos);
  EXPECT_NE(frame.GetLibraryPath().find(L"Chap01.TRL"), std::wstring::npos);
  // The same text again is answered at once; "1" is another text and loads again.
  m_store.Get().GetChapterDataManager().ClearAll();
  EXPECT_EQ(frame.OpenChapter(L"01", TRUE), 1);
  // The lists emptied above stay empty, which proves that this call did not load again.
  EXPECT_EQ(ChapterRecords(), 0u);
  EXPECT_EQ(frame.OpenChapter(L"1", TRUE), 1);
  EXPECT_GT(ChapterRecords(), 0u);
  EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(OpenChapterTest, Failures) {
  CMainFrame& frame = *m_pFrame;
  ASSERT_EQ(frame.OpenChapter(L"01", TRUE), 1);
  struct Case {
    const wchar_t* chapter;
    BOOL withResources;
    const wchar_t* box;  // null: no box
  };
  const int disk = m_app.GetCDPathOfApp().m_nDisk;
  // Text with a path or drive sign gets the same box as the missing chapter 09. For 05 the flag
  // decides: with TRUE the missing library ends the attempt silently, with FALSE no library is
  // needed and the damaged data file brings the box.
  for (const Case& c : {Case{L"09", TRUE, L"No chapter."}, Case{L"..\\01", TRUE, L"No chapter."},
                        Case{L"0/1", TRUE, L"No chapter."}, Case{L"C:", TRUE, L"No chapter."},
                        // No library here and no course disk holds one: given up without a box.
                        Case{L"05", TRUE, nullptr}, Case{L"05", FALSE, L"No chapter."}}) {
    m_boxes.Clear();
    EXPECT_EQ(frame.OpenChapter(c.chapter, c.withResources), 0) << c.chapter;
    ASSERT_EQ(m_boxes.Count(), c.box ? 1u : 0u) << c.chapter;
    if (c.box) {
      EXPECT_EQ(m_boxes.Requests()[0].text, c.box);
    }
    // A failed attempt must leave the disk number as it was before the loop.
    EXPECT_EQ(m_app.GetCDPathOfApp().m_nDisk, disk) << c.chapter;
  }
  // The damaged chapter 05 emptied the lists: no chapter is current, and 01 loads again.
  EXPECT_EQ(frame.GetCurrentChapter(), L"");
  EXPECT_EQ(frame.OpenChapter(L"01", TRUE), 1);
  EXPECT_GT(ChapterRecords(), 0u);
}

}  // namespace

namespace {

// A chapter whose library is only on the course disk: the disk's sub-folder from
// CHAPTER_LIB_CD_SUB_PATH, else "Chapter Libraries".
class DiskChapterTest : public OpenChapterTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DiskChapterTest, LibraryFromTheCourseDisk) {
  const std::string sub = GetParam();
  const std::string disk = m_home / "disk";
  const std::string folder = sub.empty() ? "Chapter Libraries" : sub;
  ASSERT_TRUE(apptest::BuildLibrary("global", disk + "/" + folder + "/Chap07.trl"));
  // Chapter 07 borrows the data of 01 and has no library in the program folder, so the search has
  // to go on to the disk.
  std::filesystem::copy_file(m_home / "program/Data/Chapter01.ORV", m_home / "program/Data/Chapter07.ORV");
  // The joined strings are temporaries that live until Define returns, so the c_str pointers hold
  // for the call.
  m_app.Define({(L"CDPATH = \"" + plat::ToWindowsPath(disk) + L"\"").c_str(),
                (L"CHAPTER_LIB_CD_SUB_PATH = \"" + plat::FromUtf8(sub) + L"\"").c_str()});
  EXPECT_EQ(m_pFrame->OpenChapter(L"07", TRUE), 1);
  EXPECT_EQ(m_pFrame->GetCurrentChapter(), L"07");
  EXPECT_EQ(m_pFrame->GetLibraryPath(),
            plat::ToWindowsPath(disk) + L"\\" + plat::FromUtf8(folder) + L"\\Chap07.trl");
  EXPECT_EQ(m_boxes.Count(), 0u);
}

// "LIBS" gives disk\LIBS\Chap07.trl; the empty value gives disk\Chapter Libraries\Chap07.trl.
INSTANTIATE_TEST_SUITE_P(SubPaths, DiskChapterTest, ::testing::Values("LIBS", ""));

}  // namespace
