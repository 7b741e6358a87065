/*
 * Drives TMovieWnd through the MovieBench fixture and checks what a user would see and hear:
 * window pixels, the loudness and pitch of the mixed sound, and the values the callbacks get. A
 * typical case makes a window with Make, sets a stretch with PlaySegment, calls Play, lets Run
 * advance the time and then samples. Movie time counts 600 units a second and Run takes
 * milliseconds, so Run(500) moves a playing movie by 300. Windows from Make are owned by
 * m_windows, and a test's raw pointer is good only until that vector is cleared.
 */
#include <fstream>

#include "MovieFixture.h"
#include "platform/window/InputApi.h"

namespace movietest {
namespace {

TEST_F(MovieBench, EveryOperationWithoutAMovieAnswersFalse) {
  TMovieWnd wnd;
  EXPECT_FALSE(wnd.Play());
  EXPECT_FALSE(wnd.Stop());
  EXPECT_FALSE(wnd.Pause());
  EXPECT_FALSE(wnd.Resume());
  EXPECT_FALSE(wnd.Idle());
  EXPECT_EQ(wnd.Task(), 0);
  EXPECT_EQ(wnd.CheckTime(), TMovieWnd::kCheckGoOn);
  // Without a movie the stretch is not even stored: the end stays 0, not 600.
  wnd.PlaySegment(0, 600, L"Play");
  EXPECT_EQ(wnd.GetSegmentEnd(), 0);
  EXPECT_FALSE(wnd.Open(L""));
  EXPECT_EQ(wnd.GetState(), TMovieWnd::kStateNone);
  EXPECT_FALSE(wnd.IsPlaying());
  EXPECT_FALSE(IsAnyMoviePlaying());
}

TEST_F(MovieBench, PauseResumeAndEmptyStretchesOfAStoppedWindowChangeNothing) {
  TMovieWnd* w = Make(kSample);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->GetState(), TMovieWnd::kStateStopped);
  EXPECT_EQ(w->GetName(), L"OVIE");
  int width = 0;
  int height = 0;
  w->GetMovieSize(width, height);
  EXPECT_EQ(width, 320);
  EXPECT_EQ(height, 240);
  // The first toolbox call gives the movie's length, here 12 seconds or 7200 units; the second,
  // used below, gives the current time.
  EXPECT_EQ(w->CallMovieToolbox1(), 12 * 600);
  // With a movie open, Pause and Resume answer true even when stopped, but neither may move the
  // state: Resume must not start a movie that was never played.
  EXPECT_TRUE(w->Pause());
  EXPECT_EQ(w->GetState(), TMovieWnd::kStateStopped);
  EXPECT_TRUE(w->Resume());
  EXPECT_EQ(w->GetState(), TMovieWnd::kStateStopped);
  w->PlaySegment(600, 1200, L"");
  // An empty stretch (900 to 900) and a reversed one (1200 to 600) are ignored, so the first
  // stretch, 600 to 1200, stays in force.
  w->PlaySegment(900, 900, L"Play");
  w->PlaySegment(1200, 600, L"");
  EXPECT_EQ(w->GetSegmentStart(), 600);
  EXPECT_EQ(w->GetSegmentEnd(), 1200);
  EXPECT_FALSE(StopAllMovies());
  EXPECT_EQ(w->SetVolume(0), 0);
  EXPECT_EQ(w->GetVolume(), 0);
  // A negative volume is kept as given, not clamped to 0.
  w->SetVolume(-5);
  EXPECT_EQ(w->GetVolume(), -5);
  Run(100);
  // PlaySegment has already moved the time to the stretch's start, without Play.
  EXPECT_EQ(w->CallMovieToolbox2(), 600) << "a stopped movie's time stays";
}

TEST_F(MovieBench, AStretchShowsEachSecondsColourAndSoundsOnlyInsideIt) {
  TMovieWnd* w = Make(kSample);
  ASSERT_NE(w, nullptr);
  Listener listener;
  auto done = listener.Done();
  auto time = listener.Time();
  w->SetOnSegmentDone(&done);
  w->SetOnTime(&time);
  w->PlaySegment(600, 2400, L"Play");
  Run(100);
  EXPECT_FALSE(w->IsPlaying()) << "\"Play\" starts nothing";
  const std::size_t before = MixFrames();
  EXPECT_LT(Listen(m_backend->CapturedSamples(), 0, before).rms, 1.0);

  ASSERT_TRUE(w->Play());
  // Half a second in puts each look mid-second, away from the colour changes: 600 + 300 = 900,
  // then 1500 and 2100. The tolerance of 12 units is 20 ms.
  Run(500);
  for (int second = 1; second <= 3; ++second) {
    SCOPED_TRACE(second);
    EXPECT_NEAR(w->CallMovieToolbox2(), second * 600 + 300, 12);
    EXPECT_TRUE(Near(Pixel(20 + 160, 20 + 120), kSampleSeconds[second].colour))
        << std::hex << Pixel(20 + 160, 20 + 120);
    // Only the newest 4410 frames are measured, so the tone of the second before does not blur the
    // pitch.
    const Heard heard = Listen(m_backend->CapturedSamples(), MixFrames() - 4410, 4410);
    EXPECT_GT(heard.rms, 1000.0);
    EXPECT_NEAR(heard.pitch, kSampleSeconds[second].pitch, 30.0);
    // No step follows the third look, so the time is still 2100 and the Run(600) below adds up to
    // 360 units, enough to pass the end at 2400.
    if (second < 3) Run(1000);
  }
  Run(600);
  ASSERT_EQ(listener.m_done.size(), 1u);
  EXPECT_EQ(listener.m_done[0].m_iValue, 2400);
  EXPECT_EQ(listener.m_done[0].m_pWnd, w);
  EXPECT_EQ(w->GetState(), TMovieWnd::kStateStopped);
  EXPECT_FALSE(IsAnyMoviePlaying());
  ASSERT_FALSE(listener.m_times.empty());
  EXPECT_LT(listener.m_times.front(), 620);
  // The last report comes from the check that finds the end, so it may overshoot 2400 by up to 12
  // units but must not fall short.
  EXPECT_GE(listener.m_times.back(), 2400);
  EXPECT_LE(listener.m_times.back(), 2412);
  for (std::size_t i = 1; i < listener.m_times.size(); ++i) EXPECT_LE(listener.m_times[i - 1], listener.m_times[i]);
  // Counted after the stop, so the loudness below covers only sound mixed since then.
  const std::size_t ended = MixFrames();
  Run(300);
  EXPECT_LT(LoudnessFrom(ended), 1.0) << "the sound stops with the stretch";
  EXPECT_EQ(listener.m_done.size(), 1u);
  EXPECT_EQ(m_backend->OpenOutputs(), 0) << "a stopped movie frees the output";
}

TEST_F(MovieBench, PauseAndResumeKeepThePlace) {
  TMovieWnd* w = Make(kSample);
  ASSERT_NE(w, nullptr);
  w->PlaySegment(0, 7200, L"");
  ASSERT_TRUE(w->Play());
  Run(1000);
  ASSERT_TRUE(w->Pause());
  EXPECT_TRUE(w->IsPaused());
  const int paused = w->CallMovieToolbox2();
  EXPECT_NEAR(paused, 600, 12);
  const std::size_t from = MixFrames();
  Run(500);
  EXPECT_EQ(w->CallMovieToolbox2(), paused);
  EXPECT_LT(LoudnessFrom(from), 1.0);
  ASSERT_TRUE(w->Resume());
  EXPECT_TRUE(w->IsPlaying());
  Run(500);
  // Measured from the paused time, not from the wall clock: the 500 ms spent paused must not
  // count.
  EXPECT_NEAR(w->CallMovieToolbox2(), paused + 300, 12);
  EXPECT_TRUE(Near(Pixel(180, 140), kSampleSeconds[1].colour)) << std::hex << Pixel(180, 140);
  EXPECT_NEAR(Listen(m_backend->CapturedSamples(), MixFrames() - 4410, 4410).pitch, kSampleSeconds[1].pitch, 30.0);
}

TEST_F(MovieBench, AStretchPastTheDataEndsWhereTheDataDoes) {
  TMovieWnd* w = Make(kSample);
  ASSERT_NE(w, nullptr);
  Listener listener;
  auto done = listener.Done();
  w->SetOnSegmentDone(&done);
  // The data ends at 7200, so 300 units remain, and Run(700) allows for 420.
  w->PlaySegment(6900, 9000, L"");
  ASSERT_TRUE(w->Play());
  Run(700);
  ASSERT_EQ(listener.m_done.size(), 1u);
  // The callback gets the end that was asked for, 9000, although the movie ran out near 7200.
  EXPECT_EQ(listener.m_done[0].m_iValue, 9000);
  EXPECT_EQ(w->GetState(), TMovieWnd::kStateStopped);
  EXPECT_LE(w->CallMovieToolbox2(), 7260);
  // Played at or past the end, a stretch reports its end at the next check.
  w->PlaySegment(8000, 9000, L"");
  ASSERT_TRUE(w->Play());
  Run(50);
  EXPECT_EQ(listener.m_done.size(), 2u);
  EXPECT_FALSE(w->IsPlaying());
}

TEST_F(MovieBench, StopAllStopsEveryPlayingWindow) {
  TMovieWnd* a = Make(kSample, 20, 20);
  TMovieWnd* b = Make(kSample, 360, 20);
  ASSERT_TRUE(a && b);
  a->PlaySegment(0, 7200, L"");
  b->PlaySegment(600, 7200, L"");
  // The second window starts first, so the list check below can tell construction order from
  // playing order.
  ASSERT_TRUE(b->Play());
  EXPECT_TRUE(IsAnyMoviePlaying());
  ASSERT_TRUE(a->Play());
  Run(200);
  EXPECT_EQ(m_backend->OpenOutputs(), 1) << "one output for the process";
  EXPECT_TRUE(StopAllMovies());
  EXPECT_EQ(a->GetState(), TMovieWnd::kStateStopped);
  EXPECT_EQ(b->GetState(), TMovieWnd::kStateStopped);
  EXPECT_FALSE(IsAnyMoviePlaying());
  // The answer tells whether anything was stopped, so a second call gives false.
  EXPECT_FALSE(StopAllMovies());
  // The list holds windows in construction order, and loses them with their windows.
  ASSERT_EQ(MovieWindowList().size(), 2u);
  EXPECT_EQ(MovieWindowList()[0], a);
  // Destroys both windows; a and b dangle from here on.
  m_windows.clear();
  EXPECT_TRUE(MovieWindowList().empty());
}

TEST_F(MovieBench, TheClickAndMoveCallbacksGetTheMousePosition) {
  TMovieWnd* w = Make(kSample);
  ASSERT_NE(w, nullptr);
  Listener listener;
  auto click = listener.Click();
  auto move = listener.Move();
  w->SetOnClick(&click);
  w->SetOnMouseMove(&move);
  plat::InjectMouseMove(50, 60);
  plat::RunUntilIdle();
  ASSERT_FALSE(listener.m_moves.empty());
  // The position is relative to the window, whose corner is at (20, 20): x = 50 - 20 = 30 in the
  // low 16 bits and y = 60 - 20 = 40 above them.
  EXPECT_EQ(listener.m_moves.back().m_iValue, 30 | (40 << 16));
  plat::InjectMouseButton(50, 60, 0, true);
  plat::RunUntilIdle();
  EXPECT_TRUE(listener.m_clicks.empty()) << "a press is no click";
  plat::InjectMouseButton(50, 60, 0, false);
  plat::RunUntilIdle();
  ASSERT_EQ(listener.m_clicks.size(), 1u);
  EXPECT_EQ(listener.m_clicks[0].m_iValue, 30 | (40 << 16));
  EXPECT_EQ(listener.m_clicks[0].m_pWnd, w);
}

TEST_F(MovieBench, AnMp3InAHiddenWindowPlaysAndEnds) {
  TMovieWnd* w = Make(kSampleMp3, 0, 0, false);
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->IsWindowVisible());
  Listener listener;
  auto done = listener.Done();
  w->SetOnSegmentDone(&done);
  w->PlaySegment(0, 6000, L"");
  ASSERT_TRUE(w->Play());
  Run(1000);
  const Heard heard = Listen(m_backend->CapturedSamples(), MixFrames() - 4410, 4410);
  EXPECT_GT(heard.rms, 1000.0);
  EXPECT_NEAR(heard.pitch, 440.0, 30.0);
  // With the second before, 3.4 s have passed. The sound ends at about 3 s (1800 units), well
  // before the stretch's 6000, and its end still counts as the stretch's end.
  Run(2400);
  ASSERT_EQ(listener.m_done.size(), 1u);
  EXPECT_EQ(listener.m_done[0].m_iValue, 6000);
  EXPECT_NEAR(w->CallMovieToolbox2(), 1800, 60);
}

TEST_F(MovieBench, WithoutASoundOutputTheMoviePlaysSilentlyOnItsClock) {
  TMovieWnd* w = Make(kSample);
  ASSERT_NE(w, nullptr);
  // Makes the output fail to open when Play asks for it. Play must still succeed, and the time
  // must advance without a sound device to pace it.
  m_backend->QueueOpenResults({DSERR_NODRIVER});
  w->PlaySegment(1200, 1800, L"");
  ASSERT_TRUE(w->Play());
  Run(500);
  EXPECT_TRUE(w->GetPlayer()->IsSilent());
  EXPECT_NEAR(w->CallMovieToolbox2(), 1500, 12);
  EXPECT_TRUE(Near(Pixel(180, 140), kSampleSeconds[2].colour)) << std::hex << Pixel(180, 140);
  Run(600);
  EXPECT_FALSE(w->IsPlaying());
  bool traced = false;
  std::lock_guard lock(m_traceMutex);
  for (const auto& line : m_trace) traced = traced || line.find(L"silently") != std::wstring::npos;
  EXPECT_TRUE(traced);
}

// Deletes its window from the done callback.
class Deleter {
 public:
  explicit Deleter(std::vector<std::unique_ptr<TMovieWnd>>* windows) : m_pWindows(windows) {}
  void OnDone(TMovieEvent*) {
    // Destroys the window while its own callback is running, so the code that made the call must
    // not touch the window afterwards. The counter is safe to raise because the Deleter belongs to
    // the test, not to the window.
    m_pWindows->clear();
    ++m_nCalls;
  }
  std::vector<std::unique_ptr<TMovieWnd>>* m_pWindows;
  int m_nCalls = 0;
};

TEST_F(MovieBench, ADoneCallbackMayDeleteItsWindow) {
  TMovieWnd* w = Make(kSample);
  ASSERT_NE(w, nullptr);
  Deleter deleter(&m_windows);
  TMemberCallback<Deleter, TMovieEvent> done(&deleter, &Deleter::OnDone);
  w->SetOnSegmentDone(&done);
  w->PlaySegment(0, 120, L"");
  ASSERT_TRUE(w->Play());
  // The stretch of 120 units lasts 200 ms, so the callback has run by now and w is dangling; the
  // checks below use only the deleter and the lists.
  Run(300);
  EXPECT_EQ(deleter.m_nCalls, 1);
  EXPECT_TRUE(m_windows.empty());
  EXPECT_TRUE(MovieWindowList().empty());
}

TEST_F(MovieBench, FilesThatAreNoPlayableMovieDoNotOpen) {
  // The process id keeps test runs going on at the same time out of each other's folders.
  const auto folder = std::filesystem::path(::testing::TempDir()) / ("orv-movies-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto write = [&](const std::string& name, const std::string& bytes) {
    std::ofstream(folder / name, std::ios::binary) << bytes;
    return (folder / name).string();
  };
  std::ifstream in(Fixture(kSample), std::ios::binary);
  const std::string sample((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A fixture that could not be read would make the truncated case just another empty file; this
  // stops the test first.
  ASSERT_GT(sample.size(), 100000u);
  // The playlist and the concat script are text that names other media. Their .mov names must not
  // get them opened, even where the file they point to is the good sample.
  const std::string cases[] = {
      (folder / "missing.mov").string(),
      write("empty.mov", ""),
      write("text.mov", "This is not a movie at all, just a line of text.\n"),
      write("truncated.mov", sample.substr(0, sample.size() / 3)),
      write("playlist.mov", "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\nhttp://127.0.0.1:9/a.ts\n"),
      write("concat.mov", "ffconcat version 1.0\nfile '" + Fixture(kSample) + "'\n"),
      Fixture("matroska.mov"),
      Fixture("huge.mov"),
  };
  for (const std::string& path : cases) {
    SCOPED_TRACE(path);
    // Cleared for each file, so that a message from the case before cannot satisfy the check.
    m_trace.clear();
    TMovieWnd wnd;
    EXPECT_FALSE(wnd.Open(plat::ToWindowsPath(path)));
    ASSERT_FALSE(m_trace.empty());
    EXPECT_NE(m_trace.back().find(L"cannot open"), std::wstring::npos) << plat::ToUtf8(m_trace.back());
  }
  std::filesystem::remove_all(folder);
}

TEST_F(MovieBench, DamageMidwayPlaysWhatDecodesAndEnds) {
  std::ifstream in(Fixture(kSample), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Overwrites the tenth of the file from 40% to 50% with a repeating pattern. The size stays the
  // same, and data before and after the damage remains intact.
  for (std::size_t i = bytes.size() * 4 / 10; i < bytes.size() * 5 / 10; ++i) bytes[i] = static_cast<char>(i * 7);
  const auto path = std::filesystem::path(::testing::TempDir()) / ("orv-damaged-" + std::to_string(::getpid()) + ".mov");
  std::ofstream(path, std::ios::binary) << bytes;
  auto wnd = std::make_unique<TMovieWnd>();
  ASSERT_TRUE(wnd->Open(plat::ToWindowsPath(path.string())));
  // Only the corner is given, with no size, yet the window must cover (180, 140), the point read
  // below.
  RECT rc{20, 20, 0, 0};
  ASSERT_TRUE(wnd->Create(L"X", rc, &m_parent, 5, FALSE, FALSE, FALSE));
  wnd->ShowWindow(SW_SHOW);
  m_windows.push_back(std::move(wnd));
  TMovieWnd* w = m_windows.back().get();
  Listener listener;
  auto done = listener.Done();
  w->SetOnSegmentDone(&done);
  w->PlaySegment(0, 9000, L"");
  ASSERT_TRUE(w->Play());
  Run(1500);
  EXPECT_TRUE(Near(Pixel(180, 140), kSampleSeconds[1].colour)) << std::hex << Pixel(180, 140);
  // Together with the first 1.5 s this makes 13 s, longer than the 12 s movie, so the end must
  // come despite the damage, and only once.
  Run(11500);
  EXPECT_EQ(listener.m_done.size(), 1u);
  EXPECT_FALSE(w->IsPlaying());
  std::filesystem::remove(path);
}

class ThreadedMovie : public MovieBench {};

TEST_F(ThreadedMovie, PlayStopAndCloseInALoop) {
  for (int i = 0; i < 12; ++i) {
    TMovieWnd* w = Make(kSample);
    ASSERT_NE(w, nullptr);
    // The start moves through 0, 600, 1200, 1800 and 2400, so rounds begin at different places in
    // the file.
    w->PlaySegment(600 * (i % 5), 7200, L"");
    ASSERT_TRUE(w->Play());
    Run(30);
    w->Stop();
    // Starts again straight after Stop, so that the window is torn down soon after a restart.
    w->Play();
    w->SetVolume(128);
    // Odd rounds close the movie before the window goes; even rounds leave the whole cleanup to
    // the destructor.
    if (i % 2) w->Close();
    m_windows.clear();
  }
  EXPECT_TRUE(MovieWindowList().empty());
}

}  // namespace
}  // namespace movietest

#include "framework/base/AppVariables.h"
#include "framework/base/WinApp.h"
#include "platform/movie/MovieLayer.h"
#include "resources/SoundManager.h"
#include "resources/TDirectSound.h"

namespace movietest {
namespace {

// An application holding the program's sound device and manager.
class MovieApp : public TWinApp {
 public:
  AppVariables* GetAppVariables() override {
    // Made at the first call; later calls return the same object, which the application owns.
    if (!m_pAppVariables) m_pAppVariables = std::make_unique<AppVariables>();
    return m_pAppVariables.get();
  }
  // Stores the pointers without taking ownership: the caller keeps both objects alive until it
  // sets others or null.
  void SetSound(TDirectSound* device, SoundManager* manager) {
    m_pSoundDevice = device;
    m_pSoundManager = manager;
  }

 protected:
  // The manager is not checked for null, so SetSound must come before anything that leads here.
  void ShutDownSounds() override { m_pSoundManager->ShutDown(); }
};

TEST_F(MovieBench, StopAllTwoReleasesTheProgramsSoundButNotTheMoviesAndThreeStopsIt) {
  MovieApp app;
  TDirectSound device;
  SoundManager manager;
  app.SetSound(&device, &manager);
  ASSERT_EQ(device.Create(m_parent.m_hWnd), 1);
  TMovieWnd* w = Make(kSample);
  ASSERT_NE(w, nullptr);
  w->PlaySegment(0, 7200, L"");
  ASSERT_TRUE(w->Play());
  Run(300);
  EXPECT_EQ(m_backend->OpenOutputs(), 1) << "the program and the movie share one output";
  app.StopAll(2);
  EXPECT_TRUE(w->IsPlaying());
  // Taken after StopAll(2), so sound mixed earlier cannot pass for the movie going on. At about
  // 0.6 s the movie is still in its first second, hence the pitch of entry 0.
  std::size_t from = MixFrames();
  Run(300);
  EXPECT_GT(LoudnessFrom(from), 1000.0) << "the movie's tone goes on";
  EXPECT_NEAR(Listen(m_backend->CapturedSamples(), MixFrames() - 4410, 4410).pitch, kSampleSeconds[0].pitch, 30.0);
  app.StopAll(3);
  EXPECT_FALSE(w->IsPlaying());
  from = MixFrames();
  Run(100);
  EXPECT_LT(LoudnessFrom(from), 1.0);
  // device and manager are declared after app and so are destroyed before it; app must not keep
  // their addresses until its own end.
  app.SetSound(nullptr, nullptr);
}

TEST_F(MovieBench, TheMovieLayerStartsOnceAndMayFailToStart) {
  // The layer is stopped first so that the Open below has to start it again and meets the refusal.
  TermQuickTime();
  plat::SetMovieLayerAvailable(false);
  MovieApp app;
  TMovieWnd wnd;
  EXPECT_FALSE(wnd.Open(WinFixture(kSample)));
  EXPECT_FALSE(IsQuickTimeInitialized());
  EXPECT_FALSE(app.CreateSpeechServer()) << "no speech server without the movie layer";
  plat::SetMovieLayerAvailable(true);
  m_trace.clear();
  EXPECT_TRUE(InitQuickTime());
  // The second call answers true as well but starts nothing, which the single trace line below
  // shows.
  EXPECT_TRUE(InitQuickTime());
  ASSERT_EQ(m_trace.size(), 1u);
  // rfind with position 0 matches only at the very start, so this is a prefix test.
  EXPECT_EQ(m_trace[0].rfind(L"+++QT Init: ", 0), 0u) << plat::ToUtf8(m_trace[0]);
  EXPECT_TRUE(wnd.Open(WinFixture(kSample)));
  app.ExitInstance();
  EXPECT_FALSE(IsQuickTimeInitialized()) << "the application's end stops the movie layer";
}

}  // namespace
}  // namespace movietest

namespace movietest {
namespace {

TEST_F(MovieBench, PicturesStandUprightAtTheirSizeAndScaledToTheWindow) {
  TMovieWnd* natural = Make("halves.mov", 20, 20);
  ASSERT_NE(natural, nullptr);
  auto scaled = std::make_unique<TMovieWnd>();
  ASSERT_TRUE(scaled->Open(WinFixture("halves.mov")));
  // The second window is twice the movie's size, so its sample points are those of the first
  // doubled: (32, 6) becomes (64, 12) and (32, 42) becomes (64, 84).
  RECT rc{200, 20, 200 + 128, 20 + 96};
  ASSERT_TRUE(scaled->Create(L"S", rc, &m_parent, 9, FALSE, TRUE, FALSE));
  scaled->ShowWindow(SW_SHOW);
  m_windows.push_back(std::move(scaled));
  for (auto& wnd : m_windows) {
    wnd->PlaySegment(0, 200, L"");
    wnd->Play();
  }
  Run(100);
  EXPECT_TRUE(Near(Pixel(20 + 32, 20 + 6), RGB(255, 0, 0))) << std::hex << Pixel(52, 26);
  EXPECT_TRUE(Near(Pixel(20 + 32, 20 + 42), RGB(0, 0, 255))) << std::hex << Pixel(52, 62);
  EXPECT_TRUE(Near(Pixel(200 + 64, 20 + 12), RGB(255, 0, 0))) << std::hex << Pixel(264, 32);
  EXPECT_TRUE(Near(Pixel(200 + 64, 20 + 84), RGB(0, 0, 255))) << std::hex << Pixel(264, 104);
  // Only 4 pixels from the bottom right corner: a picture drawn at its own size would not reach
  // this far.
  EXPECT_TRUE(Near(Pixel(200 + 124, 20 + 92), RGB(0, 0, 255))) << "the picture fills the window";
}

// A repaint of part of the window (a clip smaller than the client area, as when another window
// covers the rest) draws the picture inside the part only. halves.mov is red above, blue below.
TEST_F(MovieBench, APartialRepaintDrawsThePictureInsideItsClipOnly) {
  TMovieWnd* w = Make("halves.mov", 20, 20);
  ASSERT_NE(w, nullptr);
  w->PlaySegment(0, 200, L"");
  w->Play();
  Run(50);
  // Stopped so that no new picture covers the green painted below.
  w->Stop();
  ASSERT_TRUE(Near(Pixel(20 + 32, 20 + 6), RGB(255, 0, 0))) << std::hex << Pixel(52, 26);
  RECT client;
  w->GetClientRect(&client);
  HDC dc = w->GetDC();
  HBRUSH green = plat::CreateSolidBrush(RGB(0, 255, 0));
  plat::FillRect(dc, &client, green);
  plat::DeleteObject(green);
  w->ReleaseDC(dc);
  // Proves that the green is there; otherwise the checks outside the part would mean nothing.
  ASSERT_TRUE(Near(Pixel(20 + 32, 20 + 6), RGB(0, 255, 0)));
  const RECT part{0, 0, 16, 12};
  w->InvalidateRect(&part, FALSE);
  // Paints the invalid part at once, without a run of the message loop that could repaint more.
  w->UpdateWindow();
  // (4, 4) lies inside the 16 x 12 part. The next two points lie to its right and below it, and
  // both must stay green.
  EXPECT_TRUE(Near(Pixel(20 + 4, 20 + 4), RGB(255, 0, 0))) << std::hex << Pixel(24, 24);
  EXPECT_TRUE(Near(Pixel(20 + 32, 20 + 6), RGB(0, 255, 0))) << "outside the part nothing is drawn";
  EXPECT_TRUE(Near(Pixel(20 + 32, 20 + 42), RGB(0, 255, 0)));
}

}  // namespace
}  // namespace movietest
