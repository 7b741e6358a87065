// The story's play state: the highlight following the movie time, one line played by its button,
// the stop after a frozen movie, and the line played to its end before a recording.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/window/MessageApi.h"
#include "screens/lessons/story/StoryPlayer.h"

namespace {

// Drives a StoryPlayer without a movie or window: the player's calls go to a transport that only
// records them, and the tests supply the movie times and end-of-line events a real movie would
// bring. Each test then compares the player's state, current line and page with the recorded
// ranges, highlights and counts. The PlayBeforeRecording tests really wait, so the end of the line
// has to come from a timer that fires during the call.
class RecordingTransport : public StoryTransport {
 public:
  void PlayRange(int start, int end, const std::wstring& label) override {
    m_ranges.push_back({start, end});
    m_labels.push_back(label);
  }
  bool StartMovie() override {
    ++m_starts;
    // The hook runs inside the player's own call, so a test can set a timer here that fires once
    // the player is waiting. It runs whether or not the start is reported as successful.
    if (m_onStart) m_onStart();
    return m_bStarts;
  }
  void StopMovie() override { ++m_stops; }
  void StopSoundsAndMicrophone() override { ++m_silences; }
  void MoveHighlight(int, int to) override { m_highlights.push_back(to); }
  void ShowPage(int page) override { m_pages.push_back(page); }
  void EnablePlay(bool enable) override { m_bPlayEnabled = enable; }
  void RefreshPageButtons() override {}

  std::vector<std::pair<int, int>> m_ranges;
  std::vector<std::wstring> m_labels;
  std::vector<int> m_highlights;
  std::vector<int> m_pages;
  std::function<void()> m_onStart;
  int m_starts = 0;
  int m_stops = 0;
  int m_silences = 0;
  bool m_bStarts = true;
  bool m_bPlayEnabled = true;
};

// Three lines of 1 s each from 0.5 s; the third on page 2.
std::vector<StorySegment> ThreeLines() {
  std::vector<StorySegment> out(3);
  for (int i = 0; i < 3; ++i) {
    out[static_cast<std::size_t>(i)].m_iID = 40 + i;
    // The lines touch: 300 to 900, 900 to 1500 and 1500 to 2100, at 600 units a second. A time
    // such as 900 is therefore both the end of one line and the start of the next.
    out[static_cast<std::size_t>(i)].m_iStart = 300 + i * 600;
    out[static_cast<std::size_t>(i)].m_iEnd = 900 + i * 600;
    out[static_cast<std::size_t>(i)].m_iPage = i < 2 ? 1 : 2;
  }
  return out;
}

class StoryPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_player.SetSegments(ThreeLines(), 2);
    m_player.SetMovieLoaded(true);
  }
  // Declared before the player, which is constructed with it: members are built in this order and
  // destroyed in reverse, so the transport outlives the player.
  RecordingTransport m_transport;
  StoryPlayer m_player{m_transport};
};

TEST_F(StoryPlayerTest, HighlightFollowsTheMovieTimeAndTurnsThePage) {
  m_player.PlayStory();
  ASSERT_EQ(m_player.GetState(), StoryPlayer::kPlayingStory);
  // The story's range starts at 0, not at the first line's 300, and runs to the last line's end.
  EXPECT_EQ(m_transport.m_ranges.back(), (std::pair<int, int>{0, 2100}));
  EXPECT_FALSE(m_transport.m_bPlayEnabled);
  // 100 lies before the first line and keeps it current. 900 still belongs to the first line
  // although the second starts there; 901 moves on.
  const std::vector<std::pair<int, int>> steps = {{100, 0}, {900, 0}, {901, 1}, {1400, 1}, {1600, 2}};
  for (const auto& [time, current] : steps) {
    m_player.OnMovieTime(time);
    EXPECT_EQ(m_player.GetCurrent(), current) << "at " << time;
  }
  EXPECT_EQ(m_player.GetPage(), 2);
  // The story's end stops it: back to the first line, page 1, play enabled.
  m_player.OnMovieTime(2100);
  // A time equal to the end is not yet past it, so the story is still playing at 2100.
  EXPECT_EQ(m_player.GetState(), StoryPlayer::kPlayingStory);
  m_player.OnMovieTime(2110);
  EXPECT_EQ(m_player.GetState(), StoryPlayer::kIdle);
  EXPECT_EQ(m_player.GetCurrent(), 0);
  EXPECT_EQ(m_player.GetPage(), 1);
  EXPECT_TRUE(m_transport.m_bPlayEnabled);
  // Stopping also leaves the transport with the first line's range, no longer the whole story's.
  EXPECT_EQ(m_transport.m_ranges.back(), (std::pair<int, int>{300, 900}));
}

TEST_F(StoryPlayerTest, FiftySameTimesStopTheStory) {
  m_player.PlayStory();
  m_player.OnMovieTime(700);
  // The report above was the first at 700 and does not count as a repeat, so this loop brings the
  // repeats to 49.
  for (int i = 0; i < 49; ++i) m_player.OnMovieTime(700);
  EXPECT_EQ(m_player.GetState(), StoryPlayer::kPlayingStory);
  m_player.OnMovieTime(700);  // the fiftieth repeat
  EXPECT_EQ(m_player.GetState(), StoryPlayer::kIdle);
  // Forty-nine repeats, broken by another time, go on.
  m_player.PlayStory();
  // One first report and 49 repeats. The change to 810 starts the count again, so the 98 repeats
  // in total do not stop the story.
  for (int i = 0; i < 50; ++i) m_player.OnMovieTime(800);
  m_player.OnMovieTime(810);
  for (int i = 0; i < 49; ++i) m_player.OnMovieTime(810);
  EXPECT_EQ(m_player.GetState(), StoryPlayer::kPlayingStory);
}

TEST_F(StoryPlayerTest, SpeakerButtonPlaysItsRangeAndDoneClearsTheHighlight) {
  // Compared as a difference, so that calls made during SetUp do not matter.
  const int silencesBefore = m_transport.m_silences;
  ASSERT_TRUE(m_player.PlaySegment(41));
  EXPECT_EQ(m_transport.m_ranges.back(), (std::pair<int, int>{900, 1500}));
  EXPECT_EQ(m_transport.m_labels.back(), L"Story");
  EXPECT_EQ(m_transport.m_silences, silencesBefore + 1);
  EXPECT_EQ(m_player.GetState(), StoryPlayer::kPlayingSegment);
  EXPECT_EQ(m_player.GetCurrent(), 1);
  // Time reports of a single line change nothing.
  m_player.OnMovieTime(2000);
  // 2000 lies in the third line, and while the story plays it would have moved the highlight
  // there.
  EXPECT_EQ(m_player.GetCurrent(), 1);
  m_player.OnSegmentDone();
  EXPECT_EQ(m_player.GetState(), StoryPlayer::kIdle);
  EXPECT_EQ(m_player.GetCurrent(), -1);
  EXPECT_EQ(m_transport.m_highlights.back(), -1);
  EXPECT_FALSE(m_player.PlaySegment(99));
  m_player.SetMovieLoaded(false);
  // ID 40 exists, unlike 99 above; here the refusal comes from the unloaded movie.
  EXPECT_FALSE(m_player.PlaySegment(40));
}

TEST_F(StoryPlayerTest, PagesStayInBoundsAndStillWhilePlaying) {
  m_player.PreviousPage();
  EXPECT_EQ(m_player.GetPage(), 1);
  m_player.NextPage();
  m_player.NextPage();
  EXPECT_EQ(m_player.GetPage(), 2);
  m_player.PreviousPage();
  m_player.PlayStory();
  m_player.NextPage();
  // Page 2 exists, so it is the playing story and not the bounds that holds the page at 1.
  EXPECT_EQ(m_player.GetPage(), 1);
}

TEST_F(StoryPlayerTest, TipSegmentIsForgottenWithTheSegments) {
  // The argument is an index, not an ID: 2 is the third line, whose ID is 42.
  m_player.SetTipSegment(2);
  ASSERT_NE(m_player.GetTipSegment(), nullptr);
  EXPECT_EQ(m_player.GetTipSegment()->m_iID, 42);
  m_player.SetSegments(ThreeLines(), 2);
  EXPECT_EQ(m_player.GetTipSegment(), nullptr);
  m_player.SetTipSegment(1);
  m_player.Clear();
  EXPECT_EQ(m_player.GetTipSegment(), nullptr);
  // Clear has removed the lines, so an index past the end must leave no tip segment.
  m_player.SetTipSegment(7);
  EXPECT_EQ(m_player.GetTipSegment(), nullptr);
}

// The played line's end, from a windowless timer inside the wait.
StoryPlayer* g_pWaiting = nullptr;
// Chooses how EndSegment ends the wait: by unloading the movie, or by reporting the line as done.
bool g_bUnload = false;
void EndSegment(HWND, UINT, UINT_PTR id, DWORD) {
  // Timers repeat until killed, so this one is stopped at its first tick, even when no player is
  // waiting.
  plat::KillTimer(nullptr, id);
  if (!g_pWaiting) return;
  if (g_bUnload)
    g_pWaiting->SetMovieLoaded(false);
  else
    g_pWaiting->OnSegmentDone();
}

DWORD TimeOf(const std::function<void()>& run) {
  const DWORD began = plat::MessageClockNow();
  run();
  return plat::MessageClockNow() - began;
}

TEST_F(StoryPlayerTest, PlayBeforeRecordingReturnsAfterTheLine) {
  g_pWaiting = &m_player;
  g_bUnload = false;
  // Without a window the timer gets a new id, which reaches EndSegment as its argument. The
  // callback carries no pointer of the test's own, hence the global player.
  m_transport.m_onStart = [] { plat::SetTimer(nullptr, 0, 100, EndSegment); };
  const DWORD took = TimeOf([&] { m_player.PlayBeforeRecording(); });
  EXPECT_GE(took, 90u);
  // Well below the wait's own limit of about three seconds, so a return by timeout would fail
  // here.
  EXPECT_LT(took, 1500u);
  EXPECT_FALSE(m_player.IsBusy());
  EXPECT_EQ(m_player.GetState(), StoryPlayer::kIdle);
  EXPECT_EQ(m_transport.m_ranges.back(), (std::pair<int, int>{300, 900}));
  // The player belongs to this fixture, so the global must not keep pointing at it after the test.
  g_pWaiting = nullptr;
}

TEST_F(StoryPlayerTest, PlayBeforeRecordingReturnsAtOnceWhenTheMovieDoesNotStart) {
  m_transport.m_bStarts = false;
  const DWORD took = TimeOf([&] { m_player.PlayBeforeRecording(); });
  EXPECT_LT(took, 200u);
  EXPECT_FALSE(m_player.IsBusy());
  EXPECT_EQ(m_player.GetState(), StoryPlayer::kIdle);
}

TEST_F(StoryPlayerTest, PlayBeforeRecordingEndsWhenUnloadedOrTimedOut) {
  g_pWaiting = &m_player;
  g_bUnload = true;
  m_transport.m_onStart = [] { plat::SetTimer(nullptr, 0, 100, EndSegment); };
  DWORD took = TimeOf([&] { m_player.PlayBeforeRecording(); });
  EXPECT_LT(took, 1500u);
  EXPECT_FALSE(m_player.IsBusy());
  // No end ever comes: the wait ends after the line's second and two more.
  g_pWaiting = nullptr;
  // The first half ended by unloading the movie, so it is loaded again to give the player a line
  // to wait for.
  m_player.SetMovieLoaded(true);
  m_transport.m_onStart = {};
  took = TimeOf([&] { m_player.PlayBeforeRecording(); });
  // The first line lasts 600 units, one second; with two more the wait is about 3000 ms, and the
  // bounds leave room for timer slack.
  EXPECT_GE(took, 2900u);
  EXPECT_LT(took, 4500u);
  EXPECT_FALSE(m_player.IsBusy());
}

}  // namespace
