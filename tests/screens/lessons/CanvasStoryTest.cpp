// The story screen (canvas 510) and its workshop mode (525) on the sample course: chapter 03's story lines on their pages, the
// line of two parts, the text switch, a line played by its speaker, the whole story with its
// highlight, the learning tip, and a chapter without a story sent on to the overview.
#include <chrono>
#include <fstream>
#include <thread>

#include "LessonScreensFixture.h"
#include "app/LessonComboBox.h"
#include "app/lessons/LessonTypes.h"
#include "data/CDATAGAllChaptersActivities.h"
#include "data/CDATAGCourseItems.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "framework/base/AppVariables.h"
#include "framework/controls/CORVListBox.h"
#include "framework/controls/TButtonPush.h"
#include "framework/controls/TEdit.h"
#include "framework/controls/TToolTip.h"
#include "platform/core/PathMap.h"
#include "platform/sound/AudioBackend.h"
#include "platform/sound/NullAudioBackend.h"
#include "resources/TMovieWnd.h"
#include "resources/TVideoControl.h"
#include "screens/lessons/CanvasLessonOverview.h"
#include "screens/lessons/story/CanvasStory.h"
#include "speech/TSpeechRec.h"

namespace {

class CanvasStoryTest : public lessontest::LessonScreensFixture {
 protected:
  // The movie's sound goes to a silent mixer of the tests' own.
  void SetUp() override {
    plat::SetAudioBackend(m_backend);
    lessontest::LessonScreensFixture::SetUp();
  }
  void TearDown() override {
    lessontest::LessonScreensFixture::TearDown();
    plat::SetAudioBackend(nullptr);
  }
  CCanvasStory* StoryOf(const std::wstring& chapter) {
    Navigate(lessontest::kPlainScreen);
    if (!Frame()->OpenChapter(chapter, TRUE)) return nullptr;
    return Shown<CCanvasStory>(510);
  }
  std::shared_ptr<plat::NullAudioBackend> m_backend = std::make_shared<plat::NullAudioBackend>();
  static bool Visible(plat::CWnd* wnd) { return wnd && wnd->GetSafeHwnd() && wnd->IsWindowVisible(); }
};

// course/data/chapter03/StoryAndAction.txt: twelve story lines (activity 6), the fifth of two parts.
TEST_F(CanvasStoryTest, ChapterStoryLinesFillTwoPages) {
  CCanvasStory* screen = StoryOf(L"03");
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->IsLoaded());
  const auto& segments = screen->Player().GetSegments();
  ASSERT_EQ(segments.size(), 12u);
  EXPECT_EQ(segments[0].m_strText, L"Hello, Anna! Are you ready for our trip to the city today?");
  EXPECT_EQ(segments[0].m_iStart, 0);
  EXPECT_EQ(segments[0].m_iEnd, 2 * 600);
  EXPECT_EQ(segments[11].m_iStart, 22 * 600);
  EXPECT_EQ(screen->Player().GetOverallEnd(), 24 * 600);
  EXPECT_EQ(segments[4].m_strText, L"Anna and Ben walk quickly along the river to the old station.");
  EXPECT_TRUE(segments[4].m_bSilent);
  EXPECT_EQ(screen->GetSpeaker(4)->GetCommand(), CCanvasStory::kSilentLine);
  EXPECT_EQ(screen->GetSpeaker(1)->GetCommand(), 3);
  EXPECT_EQ(segments[2].m_mapMeanings.at(L"station"), L"gare");
  EXPECT_EQ(screen->Player().GetPageCount(), 2);
  EXPECT_EQ(segments.front().m_iPage, 1);
  EXPECT_EQ(segments.back().m_iPage, 2);
  // Only page 1 shows; every line stays inside the panel.
  const RECT panel = screen->GetPanelRect();
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const bool onFirst = segments[i].m_iPage == 1;
    EXPECT_EQ(Visible(screen->GetLineBox(static_cast<int>(i))), onFirst) << i;
    EXPECT_EQ(Visible(screen->GetSpeaker(static_cast<int>(i))), onFirst) << i;
    EXPECT_GE(segments[i].m_iTop, panel.top) << i;
    EXPECT_LE(segments[i].m_iTop + segments[i].m_iHeight, panel.bottom) << i;
  }
  EXPECT_EQ(screen->GetTextPane()->GetWindowText(), L"Listen first, then repeat.");
  // Next page, then past the last: page 2 stays.
  screen->OnORVButtonUp(CCanvasStory::kNextPage, 0);
  screen->OnORVButtonUp(CCanvasStory::kNextPage, 0);
  EXPECT_EQ(screen->Player().GetPage(), 2);
  EXPECT_TRUE(Visible(screen->GetLineBox(11)));
  EXPECT_FALSE(Visible(screen->GetLineBox(0)));
  // Text off keeps the speakers.
  screen->OnORVButtonUp(CCanvasStory::kTextButton, 0);
  EXPECT_FALSE(screen->IsTextShown());
  EXPECT_EQ(screen->GetTextButton()->GetText(), L"Show text");
  EXPECT_FALSE(Visible(screen->GetLineBox(11)));
  EXPECT_TRUE(Visible(screen->GetSpeaker(11)));
  screen->OnORVButtonUp(CCanvasStory::kTextButton, 0);
  EXPECT_TRUE(Visible(screen->GetLineBox(11)));
}

TEST_F(CanvasStoryTest, TallerScreenTakesMoreLinesAPage) {
  CCanvasStory* screen = StoryOf(L"03");
  ASSERT_NE(screen, nullptr);
  lessontest::LessonScreensFixture::SizeCanvas(*screen, 1000, 1400);
  EXPECT_EQ(screen->Player().GetPageCount(), 1);
  for (const StorySegment& segment : screen->Player().GetSegments()) EXPECT_EQ(segment.m_iPage, 1);
}

TEST_F(CanvasStoryTest, SpeakerPlaysItsLineAndTheStoryHighlightsAsItGoes) {
  CCanvasStory* screen = StoryOf(L"03");
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->Player().IsMovieLoaded());
  screen->OnORVButtonUp(4, 0);
  EXPECT_EQ(screen->Player().GetState(), StoryPlayer::kPlayingSegment);
  EXPECT_EQ(screen->GetMovie()->GetSegmentStart(), 4 * 600);
  EXPECT_EQ(screen->GetMovie()->GetSegmentEnd(), 6 * 600);
  EXPECT_EQ(screen->Player().GetCurrent(), 2);
  EXPECT_FALSE(screen->GetSpeaker(2)->IsEnabled());
  // The silent line's speaker does nothing.
  screen->OnORVButtonUp(CCanvasStory::kSilentLine, 0);
  EXPECT_EQ(screen->Player().GetCurrent(), 2);
  screen->GetMovie()->FireSegmentDone();
  Settle();
  EXPECT_EQ(screen->Player().GetState(), StoryPlayer::kIdle);
  EXPECT_EQ(screen->Player().GetCurrent(), -1);
  EXPECT_TRUE(screen->GetSpeaker(2)->IsEnabled());
  // The whole story: the time reports move the highlight down the lines.
  screen->OnORVButtonUp(CCanvasStory::kVideoPlay, 0);
  EXPECT_EQ(screen->Player().GetState(), StoryPlayer::kPlayingStory);
  EXPECT_EQ(screen->GetMovie()->GetSegmentEnd(), 24 * 600);
  screen->GetMovie()->FireTime(2 * 600 + 10);
  EXPECT_EQ(screen->Player().GetCurrent(), 1);
  screen->GetMovie()->FireTime(4 * 600 + 10);
  EXPECT_EQ(screen->Player().GetCurrent(), 2);
  screen->OnORVButtonUp(CCanvasStory::kVideoStop, 0);
  EXPECT_EQ(screen->Player().GetState(), StoryPlayer::kIdle);
  EXPECT_EQ(screen->Player().GetCurrent(), 0);
}

// The first line's marked "Hello, Anna!" (course/data/chapter03/WordByWord.txt) shows its meaning
// under the mouse; after a reload the tip forgets the line it described.
TEST_F(CanvasStoryTest, MarkedWordShowsItsMeaningUntilTheLinesGo) {
  CCanvasStory* screen = StoryOf(L"03");
  ASSERT_NE(screen, nullptr);
  CORVListBox* box = screen->GetLineBox(0);
  ASSERT_NE(box, nullptr);
  POINT pt{6, 6};
  box->ClientToScreen(&pt);
  plat::InjectMouseMove(pt.x, pt.y);
  Settle();
  EXPECT_EQ(box->GetHoverText(), L"Hello, Anna!");
  EXPECT_EQ(screen->GetTipText(), L"Bonjour, Anna !");
  screen->OnORVButtonUp(CCanvasStory::kReload, 0);
  EXPECT_EQ(screen->Player().GetTipSegment(), nullptr);
  EXPECT_EQ(screen->GetTipText(), L"");
  EXPECT_EQ(screen->Player().GetSegments().size(), 12u);
}

// With the course language the learner's own, no word is marked.
TEST_F(CanvasStoryTest, NoMeaningsWhenTheCourseLanguageIsNative) {
  // The store keeps a name's first definition: the loaded value is changed in place.
  auto* native = const_cast<AppVariable*>(GetAppVariables()->Find(L"FOREIGN_IS_NATIVE"));
  ASSERT_NE(native, nullptr);
  ASSERT_EQ(native->m_iValue, 0);
  native->m_iValue = 1;
  CCanvasStory* screen = StoryOf(L"03");
  native->m_iValue = 0;
  ASSERT_NE(screen, nullptr);
  CORVListBox* box = screen->GetLineBox(0);
  ASSERT_NE(box, nullptr);
  POINT pt{6, 6};
  box->ClientToScreen(&pt);
  plat::InjectMouseMove(pt.x, pt.y);
  Settle();
  EXPECT_EQ(box->GetHoverText(), L"");
  EXPECT_EQ(screen->GetTipText(), L"");
}

// Chapter 02 has no story lines: the screen asks for the overview.
TEST_F(CanvasStoryTest, ChapterWithoutStoryGoesToTheOverview) {
  Navigate(lessontest::kPlainScreen);
  ASSERT_TRUE(Frame()->OpenChapter(L"02", TRUE));
  Navigate(510);
  EXPECT_EQ(m_trace.Count(L"Story:  nothing to play for lesson 02"), 1);
  EXPECT_NE(dynamic_cast<CCanvasLessonOverview*>(Current()), nullptr);
}

}  // namespace

namespace {

// The recogniser is given every line once, as shown; the record control sits centred under the
// movie, midway between the video control and the text pane.
TEST_F(CanvasStoryTest, RecogniserKnowsEveryLineAndTheRecordControlSitsUnderTheMovie) {
  CCanvasStory* screen = StoryOf(L"03");
  ASSERT_NE(screen, nullptr);
  const std::vector<std::wstring>& words = screen->GetRecognitionWords();
  ASSERT_EQ(words.size(), 12u);
  EXPECT_EQ(words.front(), L"Hello, Anna! Are you ready for our trip to the city today?");
  EXPECT_EQ(words[4], L"Anna and Ben walk quickly along the river to the old station.");
  ASSERT_NE(screen->GetRecordControl(), nullptr);
  const RECT movie = RectIn(*screen->GetMovie(), *screen);
  const RECT video = RectIn(*screen->GetVideoControl(), *screen);
  const RECT pane = RectIn(*screen->GetTextPane(), *screen);
  const RECT record = RectIn(*screen->GetRecordControl(), *screen);
  EXPECT_EQ(record.right - record.left, 138);
  EXPECT_EQ(record.bottom - record.top, 59);
  EXPECT_EQ(record.left, movie.left + ((movie.right - movie.left) - 138) / 2);
  EXPECT_EQ(record.top, video.bottom + ((pane.top - video.bottom) - 59) / 2);
  EXPECT_TRUE(Visible(screen->GetRecordControl()));
}

}  // namespace

namespace {

// The conversation workshop (canvas 525) as the workshops home posts it: the chooser lists the
// intermediate lessons with a story (03; a chapter 09 added in memory has no files), loads the
// first, plays the action lines from the action movie beside the cultural note, and a lesson
// whose chapter cannot be opened gives way to the last good choice again.
TEST_F(CanvasStoryTest, WorkshopChoosesALessonAndFallsBackWhenItsChapterFails) {
  InfoManager* store = GetInfoManager();
  ASSERT_NE(store, nullptr);
  GlobalDataManager& global = store->GetGlobalDataManager();
  auto item = std::make_unique<CDATAGCourseItems>();
  item->m_iID = 99;
  item->m_strName = L"09";
  item->m_strTitle = L"Nowhere yet";
  item->m_iLevelType = GetLessonTypeIntermediate();
  item->m_iLevel = 2;
  global.GetObjectList(L"CourseItems")->AddTail(std::move(item));
  auto activity = std::make_unique<CDATAGAllChaptersActivities>();
  activity->m_iID = 999;
  activity->m_strName = L"09";
  activity->m_iActivityType = 4;
  global.GetObjectList(L"AllChaptersActivities")->AddTail(std::move(activity));

  Navigate(lessontest::kPlainScreen);
  ASSERT_TRUE(Frame()->OpenChapter(L"01", TRUE));
  auto* screen = Shown<CCanvasStory>(525);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->IsWorkshop());
  CORVLessonComboBox* chooser = screen->GetLessonChooser();
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(screen->GetChoiceNames(), (std::vector<std::wstring>{L"03", L"09"}));
  EXPECT_EQ(chooser->GetLBText(0), L"A trip to the city");
  EXPECT_EQ(chooser->GetCurSel(), 0);
  ASSERT_TRUE(screen->IsLoaded());
  EXPECT_EQ(Frame()->GetCurrentChapter(), L"03");
  EXPECT_EQ(screen->GetMovieFileName(), L"EN03AC.MOV");
  const auto& segments = screen->Player().GetSegments();
  ASSERT_EQ(segments.size(), 2u);
  EXPECT_EQ(segments[0].m_strText, L"The action");
  EXPECT_EQ(segments[1].m_strText, L"Where is the ticket office, please?");
  EXPECT_EQ(segments[1].m_iStart, 27 * 600);
  EXPECT_EQ(screen->GetTextPane()->GetWindowText(), L"Note for chapter 03");
  EXPECT_EQ(screen->GetTitleText(), L"Conversation workshop");
  // The text pane at the right, the chooser over the lines.
  RECT pane{};
  ASSERT_TRUE(screen->GetInfoPaneRect(pane));
  EXPECT_EQ(RectIn(*screen->GetTextPane(), *screen),
            (RECT{pane.right - 200, pane.top + 60, pane.right - 20, pane.bottom - 20}));
  EXPECT_EQ(RectIn(*chooser, *screen).left, pane.left + 20);
  EXPECT_EQ(screen->GetPanelRect().top, pane.top + 90);
  // Chapter 09 cannot be opened: 03 is chosen and loaded again.
  chooser->SetCurSel(1);
  screen->SendMessage(WM_COMMAND, MAKEWPARAM(CCanvasStory::kLessonChooserId, plat::CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(chooser->GetSafeHwnd()));
  EXPECT_EQ(chooser->GetCurSel(), 0);
  EXPECT_FALSE(screen->IsLoaded());
  Settle();
  EXPECT_TRUE(screen->IsLoaded());
  EXPECT_EQ(screen->GetLastGoodChoice(), 0);
  EXPECT_EQ(screen->Player().GetSegments().size(), 2u);
  EXPECT_EQ(Frame()->GetCurrentChapter(), L"03");
  // The story screen itself still plays the story.
  auto* story = StoryOf(L"03");
  ASSERT_NE(story, nullptr);
  EXPECT_FALSE(story->IsWorkshop());
  EXPECT_EQ(story->Player().GetSegments().size(), 12u);
}

}  // namespace

namespace {

// The tip control: the mouse messages the program's pump hands to the screen first reach it; over
// the marked "Hello, Anna!" it shows, over a place without a meaning it stays hidden.
TEST_F(CanvasStoryTest, TipControlShowsOverAMarkedWordOnly) {
  CCanvasStory* screen = StoryOf(L"03");
  ASSERT_NE(screen, nullptr);
  CORVListBox* box = screen->GetLineBox(0);
  TToolTip* tip = screen->GetToolTip();
  ASSERT_NE(box, nullptr);
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->GetToolCount(), 12);
  const auto hover = [&](POINT at) {
    POINT pt = at;
    box->ClientToScreen(&pt);
    plat::InjectMouseMove(pt.x, pt.y);
    Settle();
    plat::MSG msg{box->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y), plat::MessageClockNow(), pt};
    EXPECT_FALSE(screen->PreTranslateMessage(&msg));
    for (int i = 0; i < 20 && !tip->IsWindowVisible(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      Settle();
    }
  };
  hover(POINT{6, 6});
  EXPECT_EQ(screen->GetTipText(), L"Bonjour, Anna !");
  EXPECT_TRUE(tip->IsWindowVisible());
  // The end of the first line holds no marked word.
  RECT rc;
  box->GetClientRect(&rc);
  plat::MSG leave{box->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(rc.right + 400, 2), plat::MessageClockNow(), POINT{0, 0}};
  screen->PreTranslateMessage(&leave);
  Settle();
  EXPECT_FALSE(tip->IsWindowVisible());
}

}  // namespace

namespace {

// The learner records after a line: the record control first has the requested line played to
// its end, then records; the recording stops at the control's stop and is kept as a 16 kHz mono
// RIFF file.
TEST_F(CanvasStoryTest, RecordingAfterALinePlaysItFirstAndKeepsTheVoice) {
  CCanvasStory* screen = StoryOf(L"03");
  ASSERT_NE(screen, nullptr);
  TSpeechRec* record = screen->GetRecordControl();
  ASSERT_NE(record, nullptr);
  const auto began = std::chrono::steady_clock::now();
  record->StartRecording(0);
  const auto waited = std::chrono::steady_clock::now() - began;
  // The first line (2 s) was played before the recording began, and the wait ended with it.
  EXPECT_GE(waited, std::chrono::milliseconds(1500));
  EXPECT_LT(waited, std::chrono::milliseconds(4500));
  EXPECT_FALSE(screen->Player().IsBusy());
  EXPECT_TRUE(record->IsRecording());
  for (int i = 0; i < 30; ++i) {
    m_backend->Advance(50);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    Settle();
  }
  record->StopRecording(0);
  Settle();
  EXPECT_FALSE(record->IsRecording());
  std::ifstream in(plat::ToHostPath(record->GetRecordFile()), std::ios::binary);
  ASSERT_TRUE(in.good());
  unsigned char h[44] = {};
  in.read(reinterpret_cast<char*>(h), sizeof h);
  ASSERT_EQ(in.gcount(), 44);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(h), 4), "RIFF");
  EXPECT_EQ(h[22] | h[23] << 8, 1);
  EXPECT_EQ(h[24] | h[25] << 8 | h[26] << 16 | h[27] << 24, 16000);
}

}  // namespace
