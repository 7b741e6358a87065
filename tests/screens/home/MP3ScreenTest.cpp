// The MP3 audio screen (602) reached from the media centre's icon: the recordings of the sample
// course (course/data/global/AudioResources.txt; tools/make-course-movies.sh makes each 20 s,
// five stretches of 4 s), the five transport buttons over real positions in a recording, a new
// visit starting at the first row, a missing picture, a recording that cannot be played and an
// empty list.
#include <sstream>

#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "framework/controls/TButtonText.h"
#include "platform/draw/GoldenImage.h"
#include "resources/TMovieWnd.h"
#include "resources/TVideoControl.h"
#include "screens/home/MediaFixture.h"
#include "screens/home/media/CanvasMP3.h"
#include "screens/home/media/MP3ListBox.h"
#include "screens/home/media/PictureWnd.h"
#include "data/CDATAGAudioResource.h"

namespace screens {
namespace {

// words2.mp3 lasts 20.064 s (ffprobe), in movie units of 1/600 s.
constexpr int kRecordingUnits = 20064 * 600 / 1000;
constexpr int kLeeway = 40;

class MP3ScreenTest : public MediaFixture {
 protected:
  CCanvasMP3* OpenMP3() { return dynamic_cast<CCanvasMP3*>(OpenFromMediaCentre(602)); }
  // The buttons' look: each shown (+) or hidden (-), enabled (1) or not (0).
  static std::string Buttons(const CCanvasMP3& screen) {
    const TVideoControl& bar = *screen.GetVideoControl();
    std::ostringstream out;
    const std::pair<const char*, TButtonPush*> buttons[] = {{"back", bar.GetRewind()}, {"play", bar.GetPlay()},
                                                            {"pause", bar.GetPause()}, {"stop", bar.GetStop()},
                                                            {"forward", bar.GetForward()}};
    for (const auto& [name, button] : buttons)
      out << name << (button->IsWindowVisible() ? "+" : "-") << (button->IsEnabled() ? "1" : "0") << " ";
    return out.str();
  }
  void SelectRow(CCanvasMP3& screen, int row) {
    screen.GetList()->SetCurSel(row);
    screen.SendMessage(WM_COMMAND, MAKEWPARAM(CCanvasMP3::kListId, plat::LBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(screen.GetList()->m_hWnd));
    Settle();
  }
};

// One table over real positions in the second recording: where the movie stands before the
// click, the button, then where it plays from (or stands) and the buttons' look.
TEST_F(MP3ScreenTest, TransportOverRealPositions) {
  CCanvasMP3* screen = OpenMP3();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Frame()->GetCurrentCanvasId(), 602u);
  ASSERT_EQ(screen->GetList()->GetCount(), 3);
  SelectRow(*screen, 1);
  TMovieWnd& movie = *screen->GetMovie();
  const int duration = movie.CallMovieToolbox1();
  ASSERT_NEAR(duration, kRecordingUnits, kLeeway);
  EXPECT_FALSE(movie.IsWindowVisible()) << "the sound's window stays hidden";
  const int step = duration * 5 / 100;
  TVideoControl& bar = *screen->GetVideoControl();
  EXPECT_EQ(Buttons(*screen), "back+0 play+1 pause-0 stop+0 forward+1 ");

  // Each case starts with the recording playing from a place (as a learner's earlier clicks
  // leave it), the transport having seen one step of it.
  struct Case {
    const char* what;
    int from;  // -1: as the case before left it
    TButtonPush* button;
    bool playing;
    int at;
    const char* buttons;
  };
  const int tick = 6;  // 10 ms
  const int end = duration - 300;
  const Case cases[] = {
      {"back mid-way", 6000, bar.GetRewind(), true, 6000 + tick - step, "back+1 play-1 pause+1 stop+1 forward+1 "},
      {"stop", -1, bar.GetStop(), false, 0, "back+0 play+1 pause-0 stop+0 forward+1 "},
      // Play and Pause stay as they were.
      {"back near the start", 300, bar.GetRewind(), true, 0, "back+0 play+1 pause-1 stop+1 forward+1 "},
      {"forward before the last 5%", 6000, bar.GetForward(), true, 6000 + tick + step,
       "back+1 play-1 pause+1 stop+1 forward+1 "},
      {"forward inside the last 5%", end, bar.GetForward(), false, end + tick,
       "back+1 play+1 pause-0 stop+0 forward+1 "},
  };
  for (const Case& c : cases) {
    if (c.from >= 0) {
      movie.PlaySegment(c.from, duration, L"");
      movie.Play();
      Run(10, &movie);
    }
    ClickButton(*c.button);
    EXPECT_EQ(movie.IsPlaying() != FALSE, c.playing) << c.what;
    EXPECT_NEAR(movie.CallMovieToolbox2(), c.at, 3) << c.what;
    EXPECT_EQ(Buttons(*screen), c.buttons) << c.what;
  }

  // Play starts at 0; pause holds the place, play again resumes from it.
  ClickButton(*bar.GetStop());
  ClickButton(*bar.GetPlay());
  EXPECT_TRUE(movie.IsPlaying());
  Run(1000, &movie);
  ClickButton(*bar.GetPause());
  EXPECT_TRUE(movie.IsPaused());
  EXPECT_EQ(Buttons(*screen), "back+1 play+1 pause-0 stop+0 forward+1 ");
  const int paused = movie.CallMovieToolbox2();
  EXPECT_NEAR(paused, 600, 30);
  Run(500, &movie);
  EXPECT_EQ(movie.CallMovieToolbox2(), paused);
  ClickButton(*bar.GetPlay());
  EXPECT_TRUE(movie.IsPlaying());
  EXPECT_NEAR(movie.CallMovieToolbox2(), paused, 2);
  EXPECT_EQ(Buttons(*screen), "back+1 play-1 pause+1 stop+1 forward+1 ");

  // The end: back at 0, stopped, Play offered again.
  ClickButton(*bar.GetStop());
  movie.PlaySegment(duration - 2 * step, duration, L"");
  ClickButton(*bar.GetForward());
  ASSERT_TRUE(movie.IsPlaying());
  Run(1500, &movie);
  EXPECT_FALSE(movie.IsPlaying());
  EXPECT_EQ(screen->GetPosition(), 0);
  EXPECT_EQ(movie.CallMovieToolbox2(), 0);
  EXPECT_EQ(Buttons(*screen), "back+0 play+1 pause-0 stop+0 forward+1 ");
}

// The rows follow the list's sorted order; a row shows its title and picture; the row already
// shown is not loaded again; a new visit starts at row 0; leaving stops the sound.
TEST_F(MP3ScreenTest, RowsTitlesPicturesAndANewVisit) {
  CCanvasMP3* screen = OpenMP3();
  ASSERT_NE(screen, nullptr);
  MP3ListBox& list = *screen->GetList();
  ASSERT_EQ(list.GetCount(), 3);
  const wchar_t* rows[] = {L"Greetings", L"At the cafe", L"In the city"};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(list.GetItem(i)->m_strListText, rows[i]);
  EXPECT_EQ(screen->GetSelectedRow(), 0);
  EXPECT_EQ(screen->GetTrackTitle()->GetText(), L"Greetings: hello and goodbye");
  EXPECT_TRUE(screen->IsPictureLoaded());
  ASSERT_TRUE(Shown(screen->GetPictureWindow()));
  // words1.png is 240 x 180, centred right of the list, 10 below its top.
  const RECT picture = RectIn(*screen->GetPictureWindow(), *screen);
  const RECT listRect = RectIn(list, *screen);
  EXPECT_EQ(picture.right - picture.left, 240);
  EXPECT_EQ(picture.bottom - picture.top, 180);
  EXPECT_EQ(picture.top, listRect.top + 10);
  const RECT bar = RectIn(*screen->GetVideoControl(), *screen);
  EXPECT_EQ(bar.top, picture.bottom + 10);
  EXPECT_EQ(bar.right - bar.left, 181);

  SelectRow(*screen, 2);
  EXPECT_EQ(screen->GetTrackTitle()->GetText(), L"In the city: the river and the station");
  ClickButton(*screen->GetVideoControl()->GetPlay());
  ASSERT_TRUE(screen->GetMovie()->IsPlaying());
  const std::wstring playing = screen->GetMovie()->GetName();
  EXPECT_NE(playing.find(L"words3.mp3"), std::wstring::npos);
  // The same row again changes nothing: the recording plays on.
  SelectRow(*screen, 2);
  EXPECT_TRUE(screen->GetMovie()->IsPlaying());

  Navigate(600);
  EXPECT_FALSE(screen->GetMovie()->IsPlaying()) << "leaving stops the sound";
  Navigate(602);
  ASSERT_EQ(Current(), screen);
  EXPECT_EQ(screen->GetSelectedRow(), 0);
  EXPECT_EQ(list.GetCurSel(), 0);
  EXPECT_EQ(screen->GetTrackTitle()->GetText(), L"Greetings: hello and goodbye");
  EXPECT_NE(screen->GetMovie()->GetName().find(L"words1.mp3"), std::wstring::npos);
}

// A missing picture shows FILE_NOT_EXIST with its name and the recording still plays; a
// recording that cannot be opened leaves the five buttons disabled.
TEST_F(MP3ScreenTest, MissingPictureAndUnplayableRecording) {
  InfoManager* store = GetInfoManager();
  ASSERT_NE(store, nullptr);
  DataMap* audio = store->GetGlobalDataManager().GetIdMap(L"AudioResources");
  ASSERT_NE(audio, nullptr);
  auto* second = dynamic_cast<CDATAGAudioResource*>(audio->Lookup(2));
  auto* third = dynamic_cast<CDATAGAudioResource*>(audio->Lookup(3));
  ASSERT_NE(second, nullptr);
  ASSERT_NE(third, nullptr);
  second->m_strText4 = L"nowhere.png";
  third->m_strText3 = L"words3.png";  // a picture is no MP3
  CCanvasMP3* screen = OpenMP3();
  ASSERT_NE(screen, nullptr);
  m_boxes.Clear();
  // The picture is looked for on the course disk too: the learner gives up the search.
  plat::InjectKey(VK_ESCAPE, true);
  plat::InjectKey(VK_ESCAPE, false);
  SelectRow(*screen, 1);
  ASSERT_EQ(m_boxes.Count(), 1u);
  EXPECT_EQ(m_boxes.Requests()[0].text, L"Orvalis cannot find nowhere.png.\nPlease check the installation.");
  EXPECT_FALSE(Shown(screen->GetPictureWindow()));
  ClickButton(*screen->GetVideoControl()->GetPlay());
  EXPECT_TRUE(screen->GetMovie()->IsPlaying());

  SelectRow(*screen, 2);
  EXPECT_EQ(Buttons(*screen).find('1'), std::string::npos) << Buttons(*screen);
  EXPECT_FALSE(screen->GetMovie()->IsPlaying());
}

// An empty list sends the learner back to the media centre on every visit; leaving the screen
// built without its transport bar is no crash.
TEST_F(MP3ScreenTest, AnEmptyListReturnsToTheMediaCentreEveryTime) {
  DataMap* audio = GetInfoManager()->GetGlobalDataManager().GetIdMap(L"AudioResources");
  ASSERT_NE(audio, nullptr);
  for (DWORD id : {1u, 2u, 3u}) audio->RemoveId(id, true);
  ASSERT_TRUE(audio->IsEmpty());
  OpenFromMediaCentre(602);
  EXPECT_EQ(Frame()->GetCurrentCanvasId(), 600u);
  Navigate(602);
  EXPECT_EQ(Frame()->GetCurrentCanvasId(), 600u);
  Navigate(500);
  EXPECT_EQ(Frame()->GetCurrentCanvasId(), 500u);
}

// The second recording playing: its title, picture and the transport with Pause.
TEST_F(MP3ScreenTest, GoldenSecondRecordingPlaying) {
  CCanvasMP3* screen = OpenMP3();
  ASSERT_NE(screen, nullptr);
  SelectRow(*screen, 1);
  ClickButton(*screen->GetVideoControl()->GetPlay());
  ASSERT_TRUE(screen->GetMovie()->IsPlaying());
  RECT client{};
  screen->GetClientRect(&client);
  EXPECT_TRUE(plat::test::MatchesGolden(*Grab(*screen, client), "mp3-second-recording-playing"));
}

}  // namespace
}  // namespace screens
