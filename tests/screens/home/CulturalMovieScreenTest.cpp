// The cultural movies screen (601) reached from the media centre's icon, on the sample course:
// movies 2 and 3 (no 1), CultMovTotal 3, the notes of course/data/global/CulturalMovieNotes.txt
// (movie 2: 0-4 s, 4-8 s, 8-12 s, its third note listed last; movie 3: 0-5 s, 5-10 s; times in
// 1/600 s as the records give them) and ENCM02.MOV / ENCM03.MOV (tools/make-course-movies.sh).
#include "data/CDATAGCulturalMovieNotes.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "framework/controls/TButtonText.h"
#include "framework/controls/TEdit.h"
#include "platform/draw/GoldenImage.h"
#include "resources/TVideoControl.h"
#include "screens/home/MediaFixture.h"
#include "screens/home/media/CanvasCulturalMovie.h"
#include "screens/home/media/MovieListBox.h"

namespace screens {
namespace {

constexpr int kSecond = 600;

class CulturalMovieScreenTest : public MediaFixture {
 protected:
  CCanvasCulturalMovie* OpenMovies() { return dynamic_cast<CCanvasCulturalMovie*>(OpenFromMediaCentre(601)); }
  static std::pair<std::wstring, std::wstring> Boxes(const CCanvasCulturalMovie& screen) {
    return {screen.GetFirstBox()->GetWindowText(), screen.GetSecondBox()->GetWindowText()};
  }
  void ChooseRow(CCanvasCulturalMovie& screen, int row) {
    screen.GetList()->SetCurSel(row);
    screen.SendMessage(WM_COMMAND, MAKEWPARAM(CCanvasCulturalMovie::kListId, plat::LBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(screen.GetList()->m_hWnd));
    Settle();
  }
  // Plays on until the movie's time reaches the moment (1/600 s).
  void RunUntil(CCanvasCulturalMovie& screen, int units) {
    for (int i = 0; i < 3000 && screen.GetMovie()->IsPlaying() && screen.GetMovie()->CallMovieToolbox2() < units; ++i)
      Run(10, screen.GetMovie());
  }
  static bool PlayShown(const CCanvasCulturalMovie& screen) {
    return screen.GetVideoControl()->GetPlay()->IsWindowVisible() &&
           !screen.GetVideoControl()->GetPause()->IsWindowVisible();
  }
  using Texts = std::pair<std::wstring, std::wstring>;
};

// The rows skip the missing movie 1 and carry their own numbers; the first visit shows movie 2
// (the first row) and makes it the frame's current movie; its notes lie in the order of their
// start times although the course lists its third note last.
TEST_F(CulturalMovieScreenTest, RowsCarryTheirMovieNumbers) {
  CCanvasCulturalMovie* screen = OpenMovies();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Frame()->GetCurrentCanvasId(), 601u);
  MovieListBox& list = *screen->GetList();
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetText(0), L"Thanksgiving");
  EXPECT_EQ(list.GetText(1), L"Bastille Day");
  EXPECT_EQ(list.GetMovieNumber(0), 2);
  EXPECT_EQ(list.GetMovieNumber(1), 3);
  EXPECT_EQ(list.GetCurSel(), 0);
  EXPECT_EQ(Frame()->GetMovieNumber(), 2);
  EXPECT_EQ(Frame()->GetMoviePalette(), L"ENCM02");
  EXPECT_EQ(screen->GetPaletteName(), L"ANI_MOVIE_PALETTE_ENCM02");
  EXPECT_EQ(screen->GetMovieNumber(), 2);
  EXPECT_EQ(screen->GetNoteCount(), 3);
  EXPECT_EQ(screen->GetMovieTitle()->GetText(), L"Thanksgiving");
  EXPECT_NE(screen->GetMovie()->GetName().find(L"ENCM02.MOV"), std::wstring::npos);
  EXPECT_TRUE(Shown(screen->GetMovie()));
  EXPECT_EQ(Boxes(*screen), (Texts{L"The turkey", L"La dinde"}));
  EXPECT_TRUE(PlayShown(*screen));
  EXPECT_TRUE(screen->GetVideoControl()->GetForward()->IsEnabled());
  EXPECT_FALSE(screen->GetVideoControl()->GetRewind()->IsEnabled());
}

// Playing movie 2 the boxes change at each note's end; after the last one Play shows again.
TEST_F(CulturalMovieScreenTest, TheBoxesFollowTheMovie) {
  CCanvasCulturalMovie* screen = OpenMovies();
  ASSERT_NE(screen, nullptr);
  TVideoControl& bar = *screen->GetVideoControl();
  ClickButton(*bar.GetPlay());
  ASSERT_TRUE(screen->GetMovie()->IsPlaying());
  EXPECT_FALSE(PlayShown(*screen));
  const struct {
    int before;
    Texts shown;
  } steps[] = {{4 * kSecond, {L"The turkey", L"La dinde"}},
               {8 * kSecond, {L"Pumpkin pie", L"La tarte au potiron"}},
               {12 * kSecond, {L"Family games", L"Les jeux en famille"}}};
  for (const auto& step : steps) {
    RunUntil(*screen, step.before - 20);
    EXPECT_EQ(Boxes(*screen), step.shown) << step.before;
  }
  EXPECT_EQ(screen->GetNoteIndex(), 2);
  EXPECT_FALSE(bar.GetForward()->IsEnabled());
  EXPECT_TRUE(bar.GetRewind()->IsEnabled());
  RunUntil(*screen, 12 * kSecond + 60);
  EXPECT_TRUE(PlayShown(*screen));
  EXPECT_EQ(Boxes(*screen), (Texts{L"Family games", L"Les jeux en famille"}));
}

// Forward and Rewind step a note and play from its start; at either end they only stop the
// movie, with Play offered again; Stop goes back to the first note.
TEST_F(CulturalMovieScreenTest, RewindAndForwardAtTheEnds) {
  CCanvasCulturalMovie* screen = OpenMovies();
  ASSERT_NE(screen, nullptr);
  TVideoControl& bar = *screen->GetVideoControl();
  TMovieWnd& movie = *screen->GetMovie();
  ClickButton(*bar.GetPlay());
  Run(100, &movie);
  // Rewind at the first note: the movie stops there.
  bar.GetRewind()->Enable(TRUE);
  ClickButton(*bar.GetRewind());
  EXPECT_FALSE(movie.IsPlaying());
  EXPECT_EQ(screen->GetNoteIndex(), 0);
  EXPECT_TRUE(PlayShown(*screen));
  EXPECT_FALSE(bar.GetRewind()->IsEnabled());
  // Forward twice: the third note, played from its start (8 s).
  ClickButton(*bar.GetForward());
  EXPECT_TRUE(movie.IsPlaying());
  EXPECT_EQ(Boxes(*screen), (Texts{L"Pumpkin pie", L"La tarte au potiron"}));
  EXPECT_NEAR(movie.CallMovieToolbox2(), 4 * kSecond, 2);
  ClickButton(*bar.GetForward());
  EXPECT_EQ(screen->GetNoteIndex(), 2);
  EXPECT_NEAR(movie.CallMovieToolbox2(), 8 * kSecond, 2);
  EXPECT_FALSE(PlayShown(*screen));
  // Forward at the last note: stopped, still on it.
  bar.GetForward()->Enable(TRUE);
  ClickButton(*bar.GetForward());
  EXPECT_FALSE(movie.IsPlaying());
  EXPECT_EQ(screen->GetNoteIndex(), 2);
  EXPECT_TRUE(PlayShown(*screen));
  // Rewind: the second note again.
  ClickButton(*bar.GetRewind());
  EXPECT_EQ(screen->GetNoteIndex(), 1);
  EXPECT_NEAR(movie.CallMovieToolbox2(), 4 * kSecond, 2);
  ClickButton(*bar.GetStop());
  EXPECT_FALSE(movie.IsPlaying());
  EXPECT_EQ(screen->GetNoteIndex(), 0);
  EXPECT_EQ(Boxes(*screen), (Texts{L"The turkey", L"La dinde"}));
  EXPECT_TRUE(PlayShown(*screen));
}

// '+' and '*' empty and refill the two boxes without touching the movie.
TEST_F(CulturalMovieScreenTest, PlusAndStarSwitchTheTexts) {
  CCanvasCulturalMovie* screen = OpenMovies();
  ASSERT_NE(screen, nullptr);
  ClickButton(*screen->GetVideoControl()->GetPlay());
  screen->SendMessage(WM_APP + 11, '+', 0);
  EXPECT_EQ(Boxes(*screen), (Texts{L"", L"La dinde"}));
  screen->SendMessage(WM_ORV_BUTTON_UP, '*', 0);
  EXPECT_EQ(Boxes(*screen), (Texts{L"", L""}));
  // Switched off, a text stays off when the note changes.
  RunUntil(*screen, 4 * kSecond + 20);
  EXPECT_EQ(Boxes(*screen), (Texts{L"", L""}));
  screen->SendMessage(WM_APP + 11, '+', 0);
  EXPECT_EQ(Boxes(*screen), (Texts{L"Pumpkin pie", L""}));
  screen->SendMessage(WM_APP + 11, '*', 0);
  EXPECT_EQ(Boxes(*screen), (Texts{L"Pumpkin pie", L"La tarte au potiron"}));
  EXPECT_TRUE(screen->GetMovie()->IsPlaying());
}

// After choosing movie 3 a new visit shows movie 3 again: its row, notes, file and title.
TEST_F(CulturalMovieScreenTest, ANewVisitShowsTheMovieChosenLast) {
  CCanvasCulturalMovie* screen = OpenMovies();
  ASSERT_NE(screen, nullptr);
  ChooseRow(*screen, 1);
  EXPECT_EQ(Frame()->GetMovieNumber(), 3);
  EXPECT_EQ(screen->GetMovieNumber(), 3);
  EXPECT_EQ(Boxes(*screen), (Texts{L"The parade", L"Le défilé"}));
  EXPECT_NE(screen->GetMovie()->GetName().find(L"ENCM03.MOV"), std::wstring::npos);
  Navigate(600);
  EXPECT_FALSE(Shown(screen->GetMovie()));
  Navigate(601);
  ASSERT_EQ(Current(), screen);
  EXPECT_EQ(screen->GetList()->GetCurSel(), 1);
  EXPECT_EQ(screen->GetMovieNumber(), 3);
  EXPECT_EQ(screen->GetNoteCount(), 2);
  EXPECT_EQ(Boxes(*screen), (Texts{L"The parade", L"Le défilé"}));
  EXPECT_NE(screen->GetMovie()->GetName().find(L"ENCM03.MOV"), std::wstring::npos);
  EXPECT_EQ(screen->GetMovieTitle()->GetText(), L"Bastille Day");
  EXPECT_EQ(screen->GetPaletteName(), L"ANI_MOVIE_PALETTE_ENCM03");
  ClickButton(*screen->GetVideoControl()->GetPlay());
  RunUntil(*screen, 5 * kSecond + 20);
  EXPECT_EQ(Boxes(*screen), (Texts{L"Fireworks", L"Le feu d'artifice"}));
}

// A CultMovTotal that is no number lists nothing: Play and Forward disabled, no movie shown.
TEST_F(CulturalMovieScreenTest, ATotalThatIsNoNumberListsNothing) {
  SetVariable(L"CultMovTotal", L"three");
  CCanvasCulturalMovie* screen = OpenMovies();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->GetList()->GetCount(), 0);
  EXPECT_FALSE(screen->GetVideoControl()->GetPlay()->IsEnabled());
  EXPECT_FALSE(screen->GetVideoControl()->GetForward()->IsEnabled());
  EXPECT_FALSE(Shown(screen->GetMovie()));
}

// A movie without notes is not shown (Play and Forward disabled); the next movie that loads
// builds its transport bar again.
TEST_F(CulturalMovieScreenTest, AMovieWithoutNotesIsNotShown) {
  // Movie 3's notes moved to a movie the course does not have.
  OwningRecordList* notes = GetInfoManager()->GetGlobalDataManager().GetObjectList(L"CulturalMovieNotes");
  ASSERT_NE(notes, nullptr);
  for (const auto& record : notes->Records())
    if (auto* note = dynamic_cast<CDATAGCulturalMovieNotes*>(record.get()); note && note->m_iValue == 3)
      note->m_iValue = 4;
  CCanvasCulturalMovie* screen = OpenMovies();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(Shown(screen->GetMovie()));
  ChooseRow(*screen, 1);
  EXPECT_EQ(Frame()->GetMovieNumber(), 3);
  EXPECT_FALSE(Shown(screen->GetMovie()));
  EXPECT_FALSE(screen->GetVideoControl()->GetPlay()->IsEnabled());
  EXPECT_FALSE(screen->GetVideoControl()->GetForward()->IsEnabled());
  ChooseRow(*screen, 0);
  EXPECT_TRUE(Shown(screen->GetMovie()));
  EXPECT_TRUE(Shown(screen->GetVideoControl()));
  EXPECT_TRUE(screen->GetVideoControl()->GetPlay()->IsEnabled());
  EXPECT_EQ(Boxes(*screen), (Texts{L"The turkey", L"La dinde"}));
}

// A movie whose file is missing is not shown either: Play and Forward disabled, window hidden.
TEST_F(CulturalMovieScreenTest, AMissingMovieFileIsNotShown) {
  CCanvasCulturalMovie* screen = OpenMovies();
  ASSERT_NE(screen, nullptr);
  // The movie's file name is the course language's prefix, "CM" and the number: XXCM03.MOV.
  SetVariable(L"LanguagePrefix", L"XX");
  // The file is looked for on the course disk too: the learner gives up the search.
  plat::InjectKey(VK_ESCAPE, true);
  plat::InjectKey(VK_ESCAPE, false);
  ChooseRow(*screen, 1);
  EXPECT_EQ(Frame()->GetMoviePalette(), L"XXCM03");
  EXPECT_FALSE(Shown(screen->GetMovie()));
  EXPECT_FALSE(screen->GetVideoControl()->GetPlay()->IsEnabled());
  EXPECT_FALSE(screen->GetVideoControl()->GetForward()->IsEnabled());
}

// Paused on the second note at 5 s: the movie's picture, the boxes and Play.
TEST_F(CulturalMovieScreenTest, GoldenPausedOnTheSecondNote) {
  CCanvasCulturalMovie* screen = OpenMovies();
  ASSERT_NE(screen, nullptr);
  ClickButton(*screen->GetVideoControl()->GetPlay());
  RunUntil(*screen, 5 * kSecond);
  ClickButton(*screen->GetVideoControl()->GetPause());
  ASSERT_TRUE(screen->GetMovie()->IsPaused());
  EXPECT_EQ(Boxes(*screen), (Texts{L"Pumpkin pie", L"La tarte au potiron"}));
  screen->GetMovie()->UpdateWindow();
  Settle();
  RECT client{};
  screen->GetClientRect(&client);
  EXPECT_TRUE(plat::test::MatchesGolden(*Grab(*screen, client), "cultural-movie-paused-second-note"));
}

}  // namespace
}  // namespace screens
