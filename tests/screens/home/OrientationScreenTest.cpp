// The orientation tour (700), shown as the frame switches to it (the home's link and the menu open
// the tour's page with the shell instead), on the sample course: the table of contents' entry 9
// and cultural movie 9 with three segments of 3 s (course/data/global/CulturalMovieNotes.txt)
// and Tour.MOV (tools/make-course-movies.sh).
#include "resources/TMovieWnd.h"
#include "resources/TVideoControl.h"
#include "screens/home/MediaFixture.h"
#include "screens/home/media/CanvasOrientation.h"

namespace screens {
namespace {

constexpr int kSecond = 600;

class OrientationScreenTest : public MediaFixture {
 protected:
  // The frame's record of the shown screen is the media centre's, so that a request for the
  // home is carried out.
  CCanvasOrientation* OpenTour(int activity) {
    Navigate(600);
    Frame()->SetCurrentActivity(activity);
    Frame()->SwitchToCanvas(700, 0);
    Settle();
    return dynamic_cast<CCanvasOrientation*>(Current());
  }
  void RunUntil(CCanvasOrientation& screen, int units) {
    for (int i = 0; i < 3000 && screen.GetMovie()->IsPlaying() && screen.GetMovie()->CallMovieToolbox2() < units; ++i)
      Run(10, screen.GetMovie());
  }
  static bool PlayShown(const CCanvasOrientation& screen) {
    return screen.GetVideoControl()->GetPlay()->IsWindowVisible() &&
           !screen.GetVideoControl()->GetPause()->IsWindowVisible();
  }
};

// Play runs through the three segments; pause then play resumes where it was; stop rewinds.
TEST_F(OrientationScreenTest, PlayPauseStopAndTheChainOfSegments) {
  CCanvasOrientation* screen = OpenTour(9);
  ASSERT_NE(screen, nullptr);
  TMovieWnd& movie = *screen->GetMovie();
  TVideoControl& bar = *screen->GetVideoControl();
  EXPECT_NE(movie.GetName().find(L"Tour.MOV"), std::wstring::npos);
  EXPECT_TRUE(Shown(&movie));
  EXPECT_EQ(screen->GetPaletteName(), L"ANI_MOVIE_PALETTE_TOUR");
  EXPECT_EQ(screen->GetSegmentCount(), 3);
  EXPECT_TRUE(PlayShown(*screen));

  ClickButton(*bar.GetPlay());
  ASSERT_TRUE(movie.IsPlaying());
  EXPECT_FALSE(PlayShown(*screen));
  RunUntil(*screen, kSecond);
  ClickButton(*bar.GetPause());
  EXPECT_TRUE(movie.IsPaused());
  EXPECT_TRUE(PlayShown(*screen));
  const int paused = movie.CallMovieToolbox2();
  Run(300, &movie);
  EXPECT_EQ(movie.CallMovieToolbox2(), paused);
  ClickButton(*bar.GetPlay());
  EXPECT_TRUE(movie.IsPlaying());
  EXPECT_NEAR(movie.CallMovieToolbox2(), paused, 2);

  // The segments follow one another at their ends (3 s and 6 s); after the last Play shows.
  RunUntil(*screen, 3 * kSecond - 20);
  EXPECT_EQ(screen->GetSegment(), 0);
  RunUntil(*screen, 3 * kSecond + 20);
  EXPECT_EQ(screen->GetSegment(), 1);
  RunUntil(*screen, 6 * kSecond + 20);
  EXPECT_EQ(screen->GetSegment(), 2);
  EXPECT_FALSE(PlayShown(*screen));
  RunUntil(*screen, 9 * kSecond + 20);
  EXPECT_EQ(screen->GetSegment(), 2);
  EXPECT_TRUE(PlayShown(*screen));

  // Stop goes back to the first segment; play then starts there.
  ClickButton(*bar.GetPlay());
  RunUntil(*screen, 4 * kSecond);
  EXPECT_EQ(screen->GetSegment(), 1);
  ClickButton(*bar.GetStop());
  EXPECT_FALSE(movie.IsPlaying());
  EXPECT_EQ(screen->GetSegment(), 0);
  EXPECT_EQ(movie.CallMovieToolbox2(), 0);
  EXPECT_TRUE(PlayShown(*screen));
}

// Leaving while the tour plays stops it; coming back finds it stopped at the start.
TEST_F(OrientationScreenTest, LeavingStopsTheTour) {
  CCanvasOrientation* screen = OpenTour(9);
  ASSERT_NE(screen, nullptr);
  ClickButton(*screen->GetVideoControl()->GetPlay());
  RunUntil(*screen, 4 * kSecond);
  ASSERT_EQ(screen->GetSegment(), 1);
  Navigate(500);
  EXPECT_FALSE(screen->GetMovie()->IsPlaying());
  EXPECT_FALSE(Shown(screen->GetMovie()));
  ASSERT_EQ(OpenTour(9), screen);
  EXPECT_FALSE(screen->GetMovie()->IsPlaying());
  EXPECT_EQ(screen->GetSegment(), 0);
  EXPECT_EQ(screen->GetMovie()->CallMovieToolbox2(), 0);
  EXPECT_TRUE(PlayShown(*screen));
  EXPECT_TRUE(Shown(screen->GetMovie()));
}

// An activity without a table-of-contents entry, or one whose movie is not a tour with segments:
// back to the home screen.
TEST_F(OrientationScreenTest, NoTourReturnsHome) {
  for (const int activity : {0, 77, 1}) {
    OpenTour(activity);
    EXPECT_EQ(Frame()->GetCurrentCanvasId(), 500u) << activity;
    EXPECT_EQ(Current(), Frame()->GetHomeCanvas()) << activity;
  }
}

// Help goes on to the frame; other commands stay with the screen.
TEST_F(OrientationScreenTest, OnlyHelpGoesToTheFrame) {
  CCanvasOrientation* screen = OpenTour(9);
  ASSERT_NE(screen, nullptr);
  m_requests.clear();
  screen->SendMessage(WM_ORV_BUTTON_UP, 600, 0);
  screen->SendMessage(WM_APP + 11, 801, 4);
  screen->SendMessage(WM_ORV_BUTTON_UP, 500, 0);
  Settle();
  EXPECT_EQ(RequestsFor(801), (std::vector<LPARAM>{4}));
  EXPECT_TRUE(RequestsFor(600).empty());
  EXPECT_TRUE(RequestsFor(500).empty());
  EXPECT_EQ(Current(), screen);
}

}  // namespace
}  // namespace screens
