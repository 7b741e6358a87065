// A result recorded without a chapter, under the program's real main frame: it goes under the
// chapter the frame has open.
#include "app/AppTestSupport.h"
#include "app/MainFrame.h"
#include "app/lessons/scores/ScoreStore.h"
#include "data/InfoManager.h"
#include "data/ScopedInfoManager.h"

namespace {

// Sets up a scripted app with a built interface library and chapter 01, points a store at a user
// file and creates a real CMainFrame as the app's main window. The test opens the chapter in that
// frame, records a score with an empty chapter name and looks it up under both names. The library
// must be built before it is opened, and the frame is destroyed before the app's services are
// released.
class ScoreStoreFrameTest : public apptest::ShellTest {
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
    const std::string cmd = "'" + std::string(ORV_DATABUILD) + "' chapter '" + ORV_SOURCE_DIR +
                            "/course/data/chapter01' '" + program + "/Data/Chapter01.ORV' > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    m_store.Get().SetUserFile(plat::ToWindowsPath(m_home / "Sam.usr"));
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
  apptest::ScriptedApp m_app;
  ScopedInfoManager m_store{std::make_unique<InfoManager>()};
  std::unique_ptr<CMainFrame> m_pFrame;
};

TEST_F(ScoreStoreFrameTest, AResultWithoutChapterGoesUnderTheFramesChapter) {
  ASSERT_EQ(m_pFrame->OpenChapter(L"01", FALSE), 1);
  RecordExerciseScore(8, 13, 4, 0, 5, 1, L"", 0);
  int score = 0, total = 0;
  EXPECT_EQ(GetExerciseScore(L"01", 8, 13, 0, &score, &total), 1);
  EXPECT_EQ(score, 4);
  EXPECT_EQ(total, 5);
  // The chapter is filled in when recording, not when looking up: an empty name finds nothing even
  // while the frame has chapter 01 open.
  EXPECT_EQ(GetExerciseScore(L"", 8, 13, 0, &score, &total), 0);
}

}  // namespace
