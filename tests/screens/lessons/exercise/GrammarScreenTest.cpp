// The grammar screens of chapter 03: the topics (canvas 513) open their pages in the shared
// browser and a page's "sound=" link plays the chapter's spoken example; the practice (514)
// numbers its exercises from the list and stores a drag-and-match result under the grammar kind.
#include "ExerciseScreenFixture.h"
#include "exercises/CExFillInBlank.h"
#include "framework/windows/TWebBrowser.h"
#include "platform/browser/WebBrowserControl.h"
#include "screens/lessons/exercise/CanvasGrammarExercise.h"

namespace {

bool EndsWith(const std::wstring& text, const std::wstring& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

class GrammarScreenTest : public extest::ExerciseScreenFixture {
 protected:
  void SetUp() override {
    ExerciseScreenFixture::SetUp();
    if (HasFatalFailure()) return;
    SignIn(L"Tess");
  }
  CCanvasGrammarExercise* OpenGrammar(UINT canvas) {
    return dynamic_cast<CCanvasGrammarExercise*>(OpenExercises(L"03", canvas));
  }
};

TEST_F(GrammarScreenTest, TopicsListEachTopicBeforeItsHeadingAndShowTheFirstPage) {
  CCanvasGrammarExercise* screen = OpenGrammar(513);
  ASSERT_NE(screen, nullptr);
  // Chapter 03's grammar list: practice 18 and 19 under grammar records 1 and 3, then the two topics.
  const auto& items = screen->GetMenuItems();
  ASSERT_EQ(items.size(), 4u);
  const int types[] = {0, 99, 0, 99};
  const int subs[] = {1, 1, 3, 3};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(items[i]->m_iExerciseType, types[i]) << i;
    EXPECT_EQ(items[i]->m_iSubID, subs[i]) << i;
    EXPECT_EQ(items[i]->m_iID, 0) << i;
  }
  EXPECT_EQ(items[0]->m_strTitle, L"The verb to be") << "titled by the global grammar record";
  EXPECT_EQ(items[2]->m_strTitle, L"The present continuous");

  EXPECT_EQ(screen->GetPlayer(), nullptr) << "a topic opens no exercise";
  ASSERT_NE(screen->GetContentPage(), nullptr);
  const HWND page = screen->GetContentPage()->m_hWnd;
  EXPECT_TRUE(screen->GetContentPage()->IsWindowVisible());
  EXPECT_TRUE(EndsWith(plat::BrowserLocation(page), L"\\Data\\HTML\\TOBE.html")) << plat::BrowserLocation(page);
  EXPECT_FALSE(plat::BrowserShowsErrorPage(page));

  Choose(*screen, 2);
  ASSERT_NE(screen->GetContentPage(), nullptr);
  EXPECT_TRUE(EndsWith(plat::BrowserLocation(screen->GetContentPage()->m_hWnd), L"\\Data\\HTML\\CONTINUOUS.html"));
  EXPECT_FALSE(plat::BrowserShowsErrorPage(screen->GetContentPage()->m_hWnd));
}

TEST_F(GrammarScreenTest, APageSoundLinkPlaysTheSpokenExampleAndStays) {
  CCanvasGrammarExercise* screen = OpenGrammar(513);
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->GetContentPage(), nullptr);
  const HWND page = screen->GetContentPage()->m_hWnd;
  const std::wstring shown = plat::BrowserLocation(page);
  const std::size_t boxes = m_boxes.Count();
  // The link of tobe.html, followed as the page's click follows it.
  plat::BrowserNavigate(page, L"sound=03_TOBE_001");
  Settle();
  EXPECT_EQ(Frame()->GetFrameSoundName(), L"SND_VS_03_TOBE_001");
  EXPECT_NE(Frame()->GetFrameSound(), nullptr) << "the chapter's library holds the sound";
  EXPECT_EQ(m_boxes.Count(), boxes) << "no missing-sound message";
  EXPECT_EQ(plat::BrowserLocation(page), shown) << "the page stays";
  EXPECT_EQ(Current(), screen);
  // A link that names no sound is followed as a page link.
  EXPECT_FALSE(screen->OnLink(L"file:///nowhere/other.html"));
}

TEST_F(GrammarScreenTest, PageReferencesAndSoundLinks) {
  ASSERT_TRUE(Frame()->OpenChapter(L"03", TRUE));
  EXPECT_EQ(CCanvasGrammarExercise::ReferencePageName(L"FILE:tobe"), L"TOBE");
  EXPECT_EQ(CCanvasGrammarExercise::ReferencePageName(L"file:intro"), L"INTRO");
  EXPECT_EQ(CCanvasGrammarExercise::ReferencePageName(L"tobe"), L"");
  EXPECT_EQ(CCanvasGrammarExercise::LinkSound(L"sound=03_TOBE_001"), L"SND_VS_03_TOBE_001");
  EXPECT_EQ(CCanvasGrammarExercise::LinkSound(L"about:blank?sound=03_TOBE_001/extra"), L"SND_VS_03_TOBE_001")
      << "eleven characters after the mark";
  EXPECT_EQ(CCanvasGrammarExercise::LinkSound(L"sound=AB"), L"SND_VS_AB");
  EXPECT_EQ(CCanvasGrammarExercise::LinkSound(L"http://example.org/"), L"");
  // Grammar record 1 names "FILE:tobe"; a sub-id without a record has no page.
  EXPECT_TRUE(EndsWith(CCanvasGrammarExercise::TopicPage(1), L"\\HTML\\TOBE.html"));
  EXPECT_EQ(CCanvasGrammarExercise::TopicPage(77), L"");
  // Above 999999: chapter 03's grammar action 1 ("tobe;The verb to be") names the page before its ";".
  EXPECT_TRUE(EndsWith(CCanvasGrammarExercise::TopicPage(1000001), L"\\Data\\HTML\\tobe"))
      << CCanvasGrammarExercise::TopicPage(1000001);
  EXPECT_EQ(CCanvasGrammarExercise::TopicPage(1000002), L"") << "no such action";
}

TEST_F(GrammarScreenTest, PracticeStoresUnderTheGrammarKind) {
  CCanvasGrammarExercise* screen = OpenGrammar(514);
  ASSERT_NE(screen, nullptr);
  const auto& items = screen->GetMenuItems();
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0]->m_iExerciseType, 99);
  EXPECT_EQ(items[1]->m_iExerciseType, 13);
  EXPECT_EQ(items[1]->m_iID, 18);
  EXPECT_EQ(items[3]->m_iExerciseType, 10);
  EXPECT_EQ(items[3]->m_iID, 19);
  // The first exercise after the heading opens: drag and match 18.
  EXPECT_EQ(screen->GetSelectedId(), 1);
  auto* dialog = dynamic_cast<CExDragAndMatch*>(screen->GetPlayer());
  ASSERT_NE(dialog, nullptr);
  ASSERT_FALSE(dialog->GetTargets().empty());
  for (const auto& target : dialog->GetTargets()) {
    CDragAnimation* item = ItemFor(*dialog, *target, true);
    ASSERT_NE(item, nullptr);
    DragOnto(*item, *target);
  }
  const int pairs = static_cast<int>(dialog->GetTargets().size());
  Choose(*screen, 3);  // fill in the blank on grammar: the drag and match closes
  auto* fill = dynamic_cast<CExFillInBlank*>(screen->GetPlayer());
  ASSERT_NE(fill, nullptr);
  EXPECT_EQ(fill->GetRoundSize(), 2) << "the grammar fill-in's two sentences";
  int total = 0;
  EXPECT_EQ(Stored(L"03", 7, 13, 0, &total), pairs) << "the grammar kind, the first of its type in the list";
  EXPECT_EQ(total, pairs);
  EXPECT_EQ(Stored(L"03", 8, 13, 0), -1) << "not under the dialog kind";
}

}  // namespace
