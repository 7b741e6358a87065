// Goldens of the story and vocabulary screens at 800 x 600: chapter 03's story on its first page
// with the third line highlighted as its speaker plays it, beside the movie's still card; 03's station with its
// first context; chapter 01's drill running (the Stop button, the record control disabled).
#include "LessonScreensFixture.h"
#include "platform/draw/GoldenImage.h"
#include "platform/sound/AudioBackend.h"
#include "platform/sound/NullAudioBackend.h"
#include "resources/TMovieWnd.h"
#include "screens/lessons/story/CanvasStory.h"
#include "screens/lessons/vocabulary/CanvasVocabulary.h"
#include "screens/lessons/vocabulary/VocabularyListBox.h"

namespace {

class StoryVocabularyGoldenTest : public lessontest::LessonScreensFixture {
 protected:
  void SetUp() override {
    plat::SetAudioBackend(m_backend);
    lessontest::LessonScreensFixture::SetUp();
  }
  void TearDown() override {
    lessontest::LessonScreensFixture::TearDown();
    plat::SetAudioBackend(nullptr);
  }
  template <class Screen>
  Screen* Open(const std::wstring& chapter, UINT id, UINT data) {
    Navigate(lessontest::kPlainScreen);
    if (!Frame()->OpenChapter(chapter, TRUE)) return nullptr;
    Navigate(id, data);
    auto* screen = dynamic_cast<Screen*>(Current());
    if (screen) SizeCanvas(*screen, 800, 600);
    return screen;
  }
  void Shoot(TCanvas& screen, const std::string& golden) {
    screen.Invalidate(TRUE);
    screen.UpdateWindow();
    Settle();
    const auto shot = Grab(screen, RECT{0, 0, 800, 600});
    EXPECT_TRUE(plat::test::MatchesGolden(*shot, golden));
  }
  std::shared_ptr<plat::NullAudioBackend> m_backend = std::make_shared<plat::NullAudioBackend>();
};

TEST_F(StoryVocabularyGoldenTest, StoryPageWithTheSpokenLineHighlighted) {
  auto* screen = Open<CCanvasStory>(L"03", 510, 0);
  ASSERT_NE(screen, nullptr);
  // The third line's speaker; the movie held so that its still card stays.
  screen->OnORVButtonUp(4, 0);
  screen->GetMovie()->Stop();
  ASSERT_EQ(screen->Player().GetCurrent(), 2);
  Shoot(*screen, "lessons-story-page");
}

TEST_F(StoryVocabularyGoldenTest, IntermediateWordWithItsContext) {
  auto* screen = Open<CCanvasVocabulary>(L"03", 508, 0);
  ASSERT_NE(screen, nullptr);
  screen->GetWordList()->SetCurSel(2);
  screen->PostMessage(WM_WORD_LIST_CHANGED, 0, 0);
  Settle();
  ASSERT_EQ(screen->GetContextCount(), 2);
  Shoot(*screen, "lessons-vocabulary-context");
}

TEST_F(StoryVocabularyGoldenTest, DrillRunning) {
  auto* screen = Open<CCanvasVocabulary>(L"01", 508, CCanvasVocabulary::kExpressionsView);
  ASSERT_NE(screen, nullptr);
  screen->OnORVButtonUp(CCanvasVocabulary::kStartDrill, 0);
  ASSERT_TRUE(screen->IsDrilling());
  Shoot(*screen, "lessons-vocabulary-drill");
}

}  // namespace
