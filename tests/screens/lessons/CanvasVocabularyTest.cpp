// The vocabulary screen (canvas 508) on the sample course, reached as the lesson menus reach it:
// chapter 01's words and expressions under their headings, the arrow keys over a heading, the
// word's texts and note, the translation switch, the layout at two sizes, chapter 03's contexts
// in the story and action movies, and the drill's steps with its one-second pause.
#include <chrono>
#include <fstream>
#include <thread>

#include "LessonScreensFixture.h"
#include "data/CDATACVocabulary.h"
#include "data/CDATAUsrTrack.h"
#include "data/DataMap.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "data/UserDataManager.h"
#include "framework/controls/TButtonPush.h"
#include "framework/controls/TEdit.h"
#include "framework/controls/TPicture.h"
#include "platform/core/PathMap.h"
#include "platform/core/Text.h"
#include "platform/sound/AudioBackend.h"
#include "platform/sound/NullAudioBackend.h"
#include "resources/TMovieWnd.h"
#include "screens/lessons/vocabulary/CanvasVocabulary.h"
#include "screens/lessons/vocabulary/VocabularyListBox.h"
#include "speech/TSpeechRec.h"

namespace {

using Screen = CCanvasVocabulary;

class CanvasVocabularyTest : public lessontest::LessonScreensFixture {
 protected:
  void SetUp() override {
    plat::SetAudioBackend(m_backend);
    lessontest::LessonScreensFixture::SetUp();
    if (HasFatalFailure()) return;
    m_start = std::chrono::steady_clock::now();
    plat::SetMessageClock([this] {
      const auto real =
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_start);
      return static_cast<DWORD>(100000 + real.count()) + m_jump;
    });
    plat::SetWindowProcHook([this](const plat::MSG& msg) {
      if (msg.message == Screen::WM_NEXT_WORD) ++m_nextWords;
    });
  }
  void TearDown() override {
    plat::SetWindowProcHook({});
    plat::SetMessageClock({});
    lessontest::LessonScreensFixture::TearDown();
    plat::SetAudioBackend(nullptr);
  }
  Screen* VocabularyOf(const std::wstring& chapter, UINT view) {
    Navigate(lessontest::kPlainScreen);
    if (!Frame()->OpenChapter(chapter, TRUE)) return nullptr;
    Navigate(508, view);
    return dynamic_cast<Screen*>(Current());
  }
  // The words of the rows, a heading as "#" and its text.
  static std::vector<std::wstring> RowTexts(const Screen& screen) {
    std::vector<std::wstring> out;
    for (const WordRow& row : screen.GetRows()) out.push_back(row.m_pWord ? row.m_strText : L"#" + row.m_strText);
    return out;
  }
  // Time passes for the sounds and the window timers until the condition holds (at most 5 s).
  bool Until(const std::function<bool()>& done) {
    for (int i = 0; i < 500; ++i) {
      Settle();
      if (done()) return true;
      m_backend->Advance(50);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
  }
  void Select(Screen& screen, int row) {
    screen.GetWordList()->SetCurSel(row);
    screen.PostMessage(WM_WORD_LIST_CHANGED, 0, 0);
    Settle();
  }
  static bool Visible(plat::CWnd* wnd) { return wnd && wnd->GetSafeHwnd() && wnd->IsWindowVisible(); }

  std::shared_ptr<plat::NullAudioBackend> m_backend = std::make_shared<plat::NullAudioBackend>();
  std::chrono::steady_clock::time_point m_start;
  DWORD m_jump = 0;
  int m_nextWords = 0;
};

// course/data/chapter01/Vocabulary.txt: words 1 to 12 of kind 1 in groups 1 to 3, 13 to 15 of kind 3.
// A beginner lesson's view 571 lists kind 1 only, any other view kinds 2 and 3.
TEST_F(CanvasVocabularyTest, BeginnerLessonListsWordsOrExpressionsUnderHeadings) {
  Screen* screen = VocabularyOf(L"01", Screen::kExpressionsView);
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->IsIntermediate());
  const std::vector<std::wstring> words{
      L"#Basic words",   L"   name, the",    L"   boy, the",     L"   father, the",  L"   teacher, the",
      L"#More words",    L"   man, the",     L"   girl, the",    L"   brother, the", L"   student, the",
      L"#Useful phrases", L"   woman, the",  L"   mother, the",  L"   sister, the",  L"   doctor, the"};
  EXPECT_EQ(RowTexts(*screen), words);
  EXPECT_EQ(screen->GetWordList()->GetCount(), 15);
  EXPECT_EQ(screen->GetWordList()->GetItemId(0), 1);
  EXPECT_EQ(screen->GetWordList()->GetItemId(1), 0);
  // Row 0 is a heading: the first word is shown.
  ASSERT_NE(screen->GetSelectedWord(), nullptr);
  EXPECT_EQ(screen->GetSelectedWord()->m_iID, 1);
  EXPECT_EQ(screen->GetWordText()->GetWindowText(), L"name, the");
  EXPECT_EQ(screen->GetTranslationText()->GetWindowText(), L"le nom");
  // The recogniser knows every listed word, with its article.
  const std::vector<std::wstring> heard = screen->GetRecognitionWords();
  ASSERT_EQ(heard.size(), 12u);
  EXPECT_EQ(heard.front(), L"the name");
  EXPECT_EQ(heard.back(), L"the doctor");
  // The view change from the menu's other entry.
  screen->OnORVButtonUp(Screen::kViewChange, Screen::kWordsView);
  EXPECT_EQ(RowTexts(*screen), (std::vector<std::wstring>{L"#Basic words", L"   country, the", L"#More words",
                                                          L"   job, the", L"#Useful phrases", L"   family, the"}));
  EXPECT_EQ(screen->GetSelectedWord()->m_iID, 13);
  // Reached through that entry directly.
  screen = VocabularyOf(L"01", Screen::kWordsView);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->GetRows().size(), 6u);
}

TEST_F(CanvasVocabularyTest, ArrowKeysStepOverAHeading) {
  Screen* screen = VocabularyOf(L"01", Screen::kExpressionsView);
  ASSERT_NE(screen, nullptr);
  Select(*screen, 4);
  EXPECT_EQ(screen->GetSelectedWord()->m_iID, 10);
  screen->GetWordList()->SetFocus();
  plat::InjectKey(VK_DOWN, true);
  plat::InjectKey(VK_DOWN, false);
  Settle();
  EXPECT_EQ(screen->GetWordList()->GetCurSel(), 6);
  EXPECT_EQ(screen->GetSelectedWord()->m_iID, 2);
  plat::InjectKey(VK_UP, true);
  plat::InjectKey(VK_UP, false);
  Settle();
  EXPECT_EQ(screen->GetWordList()->GetCurSel(), 4);
  EXPECT_EQ(screen->GetSelectedWord()->m_iID, 10);
  // A click on a heading shows the word under it.
  Select(*screen, 10);
  EXPECT_EQ(screen->GetSelectedWord()->m_iID, 3);
}

TEST_F(CanvasVocabularyTest, TranslationSwitchHidesBothTexts) {
  Screen* screen = VocabularyOf(L"01", Screen::kExpressionsView);
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(Visible(screen->GetWordText()));
  screen->OnORVButtonUp(Screen::kTranslationButton, 0);
  EXPECT_FALSE(screen->IsTranslationShown());
  EXPECT_FALSE(Visible(screen->GetWordText()));
  EXPECT_FALSE(Visible(screen->GetTranslationText()));
  EXPECT_EQ(screen->GetTranslationButton()->GetText(), L"Show translation");
  screen->OnORVButtonUp(Screen::kTranslationButton, 0);
  EXPECT_TRUE(Visible(screen->GetTranslationText()));
  EXPECT_EQ(screen->GetTranslationButton()->GetText(), L"Hide translation");
}

// The rectangles from the information pane P, worked out by hand from the layout's rules; the
// second size makes the list 300 high, where 0.58 in single precision gives 173, not 174.
TEST_F(CanvasVocabularyTest, LayoutFollowsTheInformationPaneAtTwoSizes) {
  Screen* screen = VocabularyOf(L"03", Screen::kWordsView);
  ASSERT_NE(screen, nullptr);
  RECT p{};
  ASSERT_TRUE(screen->GetInfoPaneRect(p));
  const RECT onScreen = RectIn(*screen->GetWordList(), *screen);
  EXPECT_EQ(onScreen.left, p.left + 10);
  EXPECT_EQ(onScreen.top, p.top + 50);
  EXPECT_EQ(onScreen.right, p.left + 10 + (p.right - p.left) / 4);
  EXPECT_EQ(onScreen.bottom, p.bottom - 80);
  // Make the list 300 high and the pane wide, so that the list's height rules the picture.
  RECT client;
  screen->GetClientRect(&client);
  lessontest::LessonScreensFixture::SizeCanvas(*screen, 1400, client.bottom + (430 - (p.bottom - p.top)));
  ASSERT_TRUE(screen->GetInfoPaneRect(p));
  ASSERT_EQ(p.bottom - p.top, 430);
  const RECT list = RectIn(*screen->GetWordList(), *screen);
  ASSERT_EQ(list.bottom - list.top, 300);
  const RECT picture = RectIn(*screen->GetPicture(), *screen);
  EXPECT_EQ(picture.left, list.right + 15);
  EXPECT_EQ(picture.top, list.top);
  EXPECT_EQ(picture.right - picture.left, 173);
  EXPECT_EQ(picture.bottom - picture.top, 173);
  const RECT notes = RectIn(*screen->GetNotes(), *screen);
  EXPECT_EQ(notes, (RECT{picture.left, p.bottom - 73, p.right - 15, p.bottom - 13}));
  const RECT toggle = RectIn(*screen->GetTranslationButton(), *screen);
  EXPECT_EQ(toggle, (RECT{notes.left, notes.top - 48, notes.left + (notes.right - notes.left) / 3, notes.top - 30}));
  // Word text and translation share the space between picture and button row.
  const int half = (toggle.top - picture.bottom - 30) / 2;
  const int wide = static_cast<int>(static_cast<double>(0.38F) * (p.right - p.left));
  EXPECT_EQ(RectIn(*screen->GetWordText(), *screen),
            (RECT{picture.left, picture.bottom + 10, picture.left + wide, picture.bottom + 10 + half}));
  EXPECT_EQ(RectIn(*screen->GetTranslationText(), *screen),
            (RECT{picture.left, toggle.top - 10 - half, picture.left + wide, toggle.top - 10}));
  const RECT context = RectIn(*screen->GetContextText(), *screen);
  EXPECT_EQ(context, (RECT{picture.left + wide + 15, picture.top, p.right - 15, picture.top + (173 - 32) / 2}));
  const int down = (context.bottom - context.top) + 10;
  const RECT under = RectIn(*screen->GetContextTranslation(), *screen);
  EXPECT_EQ(under, (RECT{context.left, context.top + down, context.right, context.bottom + down}));
  const RECT record = RectIn(*screen->GetRecordControl(), *screen);
  EXPECT_EQ(record.top, under.bottom + 6);
  EXPECT_EQ(record.right - record.left, 138);
  EXPECT_EQ(record.left, under.left + ((under.right - under.left) - 138) / 2);
  EXPECT_EQ(RectIn(*screen->GetSpeakerButton(), *screen), (RECT{context.left, context.top - 22, context.left + 20, context.top - 2}));
  EXPECT_EQ(RectIn(*screen->GetDrillButton(), *screen).top, list.bottom + 10);
}

// course/data/chapter03/HearInContext.txt: the station in story lines 4 and 5, the ticket in story
// line 7 and action line 14, the street in none.
TEST_F(CanvasVocabularyTest, ContextsOfAWordPlayFromTheStoryAndActionMovies) {
  Screen* screen = VocabularyOf(L"03", Screen::kWordsView);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->IsIntermediate());
  EXPECT_EQ(screen->GetRows().size(), 17u) << "15 words less the kind-4 airport, and three headings";
  ASSERT_EQ(screen->GetSelectedWord()->m_strWord, L"street");
  EXPECT_EQ(screen->GetContextCount(), 0);
  EXPECT_FALSE(screen->GetSpeakerButton()->IsEnabled());
  EXPECT_EQ(screen->GetContextText()->GetWindowText(), L"");
  Select(*screen, 2);
  ASSERT_EQ(screen->GetSelectedWord()->m_strWord, L"station");
  ASSERT_EQ(screen->GetContextCount(), 2);
  EXPECT_EQ(screen->GetContextText()->GetWindowText(),
            L"Good. The train leaves from the station at ten o'clock this morning.");
  EXPECT_EQ(screen->GetContextTranslation()->GetWindowText(), L"Bien. Le train part de la gare à dix heures ce matin.");
  ASSERT_EQ(screen->GetContextMovie(), screen->GetStoryMovie());
  EXPECT_EQ(screen->GetStoryMovie()->GetSegmentStart(), 4 * 600);
  EXPECT_EQ(screen->GetStoryMovie()->GetSegmentEnd(), 6 * 600);
  EXPECT_TRUE(screen->GetSpeakerButton()->IsEnabled());
  // The speaker plays the line, and stops it when pressed again.
  screen->OnORVButtonUp(Screen::kSpeaker, 0);
  EXPECT_TRUE(screen->GetStoryMovie()->IsPlaying());
  screen->OnORVButtonUp(Screen::kSpeaker, 0);
  EXPECT_FALSE(screen->GetStoryMovie()->IsPlaying());
  screen->OnORVButtonUp(Screen::kNextContext, 0);
  EXPECT_EQ(screen->GetContextIndex(), 1);
  EXPECT_EQ(screen->GetStoryMovie()->GetSegmentStart(), 6 * 600);
  screen->OnORVButtonUp(Screen::kPreviousContext, 0);
  EXPECT_EQ(screen->GetContextIndex(), 0);
  EXPECT_EQ(screen->GetStoryMovie()->GetSegmentStart(), 4 * 600);
  // Past the last: no context, index 0.
  screen->OnORVButtonUp(Screen::kNextContext, 0);
  screen->OnORVButtonUp(Screen::kNextContext, 0);
  EXPECT_EQ(screen->GetContextIndex(), 0);
  EXPECT_EQ(screen->GetContextText()->GetWindowText(), L"");
  EXPECT_EQ(screen->GetContextTranslation()->GetWindowText(), L"");
  EXPECT_FALSE(screen->GetSpeakerButton()->IsEnabled());
  EXPECT_FALSE(Visible(screen->GetStoryMovie()));
  // The ticket's second context is in the action movie.
  Select(*screen, 8);
  ASSERT_EQ(screen->GetSelectedWord()->m_strWord, L"ticket");
  screen->OnORVButtonUp(Screen::kNextContext, 0);
  EXPECT_EQ(screen->GetContextText()->GetWindowText(), L"Where is the ticket office, please?");
  ASSERT_EQ(screen->GetContextMovie(), screen->GetActionMovie());
  EXPECT_EQ(screen->GetActionMovie()->GetSegmentStart(), 27 * 600);
  EXPECT_EQ(screen->GetActionMovie()->GetSegmentEnd(), 29 * 600);
}

TEST_F(CanvasVocabularyTest, DrillScoresEachWordThenMovesOnAfterThePause) {
  Screen* screen = VocabularyOf(L"01", Screen::kExpressionsView);
  ASSERT_NE(screen, nullptr);
  Select(*screen, 4);  // the last word of the first group: a heading follows
  screen->OnORVButtonUp(Screen::kStartDrill, 0);
  ASSERT_TRUE(screen->IsDrilling());
  EXPECT_EQ(screen->GetDrillStartRow(), 4);
  EXPECT_EQ(screen->GetDrillButton()->GetCommand(), Screen::kStopDrill);
  EXPECT_EQ(screen->GetDrillButton()->GetText(), L"Stop");
  EXPECT_EQ(screen->GetRecordControl()->GetText(), screen->GetSelectedWord()->m_strSoundName);
  struct Case {
    int score;
    const wchar_t* sound;
    int nextRow;
  };
  int expectedNext = 0;
  for (const Case c : {Case{50, L"SND_EX_WRONG", 6}, Case{51, L"SND_EX_CORRECT", 7}}) {
    // The word's sound ends and the recording starts; the record control's score, as it reports
    // it, and a second report at the recording's end, which changes nothing.
    ASSERT_TRUE(Until([&] { return screen->GetRecordControl()->IsRecording() != 0; })) << c.score;
    screen->SendMessage(MSG_RECOBJ_SCORE, static_cast<WPARAM>(c.score), 0);
    screen->SendMessage(MSG_RECOBJ_SCORE, static_cast<WPARAM>(100 - c.score), 0);
    Settle();
    EXPECT_EQ(screen->GetFeedbackSoundName(), c.sound) << c.score;
    // The feedback ends; then one second passes before the next word.
    ASSERT_TRUE(Until([&] { return screen->IsDrillPauseRunning(); })) << c.score;
    EXPECT_EQ(m_nextWords, expectedNext);
    m_jump += 500;
    Settle();
    EXPECT_EQ(screen->GetWordList()->GetCurSel(), 4 + (c.score == 50 ? 0 : 2)) << "not before the second is over";
    m_jump += 600;
    ASSERT_TRUE(Until([&] { return m_nextWords == expectedNext + 1; })) << c.score;
    ++expectedNext;
    EXPECT_EQ(screen->GetWordList()->GetCurSel(), c.nextRow) << c.score;
    EXPECT_TRUE(screen->IsDrilling());
  }
  screen->OnORVButtonUp(Screen::kStopDrill, 0);
  EXPECT_FALSE(screen->IsDrilling());
  EXPECT_EQ(screen->GetDrillButton()->GetCommand(), Screen::kStartDrill);
  EXPECT_EQ(screen->GetDrillButton()->GetText(), L"Drill");
}

TEST_F(CanvasVocabularyTest, DrillWrapsFromTheLastWordAndEndsAtItsStart) {
  Screen* screen = VocabularyOf(L"01", Screen::kWordsView);
  ASSERT_NE(screen, nullptr);
  // Rows: heading, country, heading, job, heading, family.
  Select(*screen, 5);
  screen->OnORVButtonUp(Screen::kStartDrill, 0);
  const std::pair<int, bool> steps[] = {{1, true}, {3, true}, {5, false}};
  for (const auto& [row, drilling] : steps) {
    screen->PostMessage(Screen::WM_NEXT_WORD, 0, 0);
    Settle();
    EXPECT_EQ(screen->GetWordList()->GetCurSel(), row);
    EXPECT_EQ(screen->IsDrilling(), drilling) << row;
  }
  EXPECT_EQ(screen->GetDrillButton()->GetCommand(), Screen::kStartDrill);
}

TEST_F(CanvasVocabularyTest, AWordWithoutSoundStopsTheDrillInPlace) {
  Screen* screen = VocabularyOf(L"01", Screen::kExpressionsView);
  ASSERT_NE(screen, nullptr);
  auto* word = const_cast<CDATACVocabulary*>(screen->GetSelectedWord());
  ASSERT_NE(word, nullptr);
  word->m_strSoundName.clear();
  Select(*screen, 1);
  screen->OnORVButtonUp(Screen::kStartDrill, 0);
  for (int i = 0; i < 20; ++i) {
    m_backend->Advance(100);
    m_jump += 100;
    Settle();
  }
  EXPECT_TRUE(screen->IsDrilling());
  EXPECT_FALSE(screen->GetRecordControl()->IsRecording());
  EXPECT_EQ(screen->GetWordList()->GetCurSel(), 1);
  EXPECT_EQ(m_nextWords, 0);
}

TEST_F(CanvasVocabularyTest, LeavingDuringThePauseOrStoppingDuringTheFeedbackMovesNoFurther) {
  Screen* screen = VocabularyOf(L"01", Screen::kExpressionsView);
  ASSERT_NE(screen, nullptr);
  Select(*screen, 1);
  screen->OnORVButtonUp(Screen::kStartDrill, 0);
  ASSERT_TRUE(Until([&] { return screen->GetRecordControl()->IsRecording() != 0; }));
  screen->SendMessage(MSG_RECOBJ_SCORE, 80, 0);
  ASSERT_TRUE(Until([&] { return screen->IsDrillPauseRunning(); }));
  Navigate(lessontest::kPlainScreen);
  EXPECT_FALSE(screen->IsDrilling());
  EXPECT_FALSE(screen->IsDrillPauseRunning());
  m_jump += 5000;
  Settle();
  EXPECT_EQ(m_nextWords, 0);
  // Stopped while the feedback sound still plays: its end starts no pause.
  screen = VocabularyOf(L"01", Screen::kExpressionsView);
  ASSERT_NE(screen, nullptr);
  screen->OnORVButtonUp(Screen::kStartDrill, 0);
  ASSERT_TRUE(Until([&] { return screen->GetRecordControl()->IsRecording() != 0; }));
  screen->SendMessage(MSG_RECOBJ_SCORE, 80, 0);
  Settle();
  screen->OnORVButtonUp(Screen::kStopDrill, 0);
  for (int i = 0; i < 40; ++i) {
    m_backend->Advance(100);
    m_jump += 100;
    Settle();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(screen->IsDrillPauseRunning());
  EXPECT_EQ(m_nextWords, 0);
}

}  // namespace

namespace {

// A word bound to the learner's track (the merged dictionary entry 66 of an installed lesson, set
// here in memory: the course's text records cannot hold it) is marked with the lesson that shows
// it; another lesson then leaves it out, unless its sign bit lists it anywhere.
TEST_F(CanvasVocabularyTest, TrackBoundWordIsListedOnlyInTheLessonThatShowedIt) {
  SignIn(L"Tess");
  Screen* screen = VocabularyOf(L"01", Screen::kExpressionsView);
  ASSERT_NE(screen, nullptr);
  const_cast<CDATACVocabulary*>(screen->GetRows()[1].m_pWord)->m_iValue5 = 66;
  Select(*screen, 1);
  DataMap* track = GetInfoManager()->GetUserDataManager().GetIdMap(L"Track");
  ASSERT_NE(track, nullptr);
  const auto* mark = dynamic_cast<const CDATAUsrTrack*>(track->Lookup(66));
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->m_iKind, 0x20);
  EXPECT_EQ(mark->m_strFirstTime, L"01");
  // Chapter 03's station bound to the same entry.
  screen = VocabularyOf(L"03", Screen::kWordsView);
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->GetRows()[2].m_pWord->m_strWord, L"station");
  auto* station = const_cast<CDATACVocabulary*>(screen->GetRows()[2].m_pWord);
  station->m_iValue5 = 66;
  const auto listed = [&] {
    Navigate(lessontest::kPlainScreen);
    Navigate(508, 0);
    for (const WordRow& row : screen->GetRows())
      if (row.m_pWord == station) return true;
    return false;
  };
  EXPECT_FALSE(listed());
  station->m_iFlags |= static_cast<int>(0x80000000u);
  EXPECT_TRUE(listed());
}

}  // namespace

namespace {

// The drill on its own: the word's sound ends, the record control records the learner (the
// scripted recogniser hears nothing it knows), the score is judged wrong, and after the pause the
// next word plays. The recording is kept as a 16 kHz mono RIFF file.
TEST_F(CanvasVocabularyTest, DrillRunsWordSoundRecordingScoreAndPauseByItself) {
  Screen* screen = VocabularyOf(L"01", Screen::kExpressionsView);
  ASSERT_NE(screen, nullptr);
  Select(*screen, 1);
  screen->OnORVButtonUp(Screen::kStartDrill, 0);
  TSpeechRec* record = screen->GetRecordControl();
  ASSERT_TRUE(Until([&] { return record->IsRecording() != 0; })) << "the word's sound never ended";
  EXPECT_TRUE(screen->GetFeedbackSoundName().empty());
  // The recording's time limit passes.
  m_jump += 6000;
  ASSERT_TRUE(Until([&] { return !screen->GetFeedbackSoundName().empty(); })) << "no score came";
  EXPECT_EQ(screen->GetFeedbackSoundName(), L"SND_EX_WRONG");
  ASSERT_TRUE(Until([&] { return screen->IsDrillPauseRunning(); }));
  m_jump += 1100;
  ASSERT_TRUE(Until([&] { return m_nextWords == 1; }));
  EXPECT_EQ(screen->GetWordList()->GetCurSel(), 2);
  EXPECT_TRUE(screen->IsDrilling());
  screen->OnORVButtonUp(Screen::kStopDrill, 0);
  // The learner's recording: RIFF, PCM, one channel at 16,000 Hz.
  std::ifstream in(plat::ToHostPath(record->GetRecordFile()), std::ios::binary);
  ASSERT_TRUE(in.good()) << plat::ToUtf8(record->GetRecordFile());
  unsigned char h[44] = {};
  in.read(reinterpret_cast<char*>(h), sizeof h);
  ASSERT_EQ(in.gcount(), 44);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(h), 4), "RIFF");
  EXPECT_EQ(std::string(reinterpret_cast<char*>(h + 8), 4), "WAVE");
  EXPECT_EQ(h[22] | h[23] << 8, 1);
  EXPECT_EQ(h[24] | h[25] << 8 | h[26] << 16 | h[27] << 24, 16000);
}

}  // namespace
