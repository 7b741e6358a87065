// Movie windows as the program shows them: a child of the current canvas of a TFrameWindow main
// window, on the default 32-bit display and on the 256-colour palette display, with the sound
// captured from the mix and one hand-moved clock for the sound, the movie and the messages.
#include <atomic>
#include <thread>

#include "MovieFixture.h"
#include "framework/ScreenFixture.h"

namespace movietest {
namespace {

// Where the movie window stands on the canvas.
constexpr int kLeft = 40;
constexpr int kTop = 30;

// What the callbacks receive, and whether they came on the UI thread.
class ThreadListener : public Listener {
 public:
  void OnDone(TMovieEvent* e) {
    Note();
    Listener::OnDone(e);
  }
  void OnTime(TMovieEvent* e) {
    Note();
    Listener::OnTime(e);
  }
  TMemberCallback<ThreadListener, TMovieEvent> Done() { return {this, &ThreadListener::OnDone}; }
  TMemberCallback<ThreadListener, TMovieEvent> Time() { return {this, &ThreadListener::OnTime}; }

  int m_nOffThread = 0;

 private:
  void Note() {
    if (!plat::IsUiThread() || std::this_thread::get_id() != m_ui) ++m_nOffThread;
  }
  std::thread::id m_ui = std::this_thread::get_id();
};

class MovieScreen : public screentest::ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    if (HasFatalFailure()) return;
    plat::SetAudioBackend(m_backend);
    m_backend->SetCapture(true);
    plat::SetMessageClock([this] { return m_ms.load(); });
    plat::SetMovieClock([this] { return static_cast<std::int64_t>(m_ms.load()) * 1000; });
  }
  void TearDown() override {
    m_movie.reset();
    TermQuickTime();
    ScreenFixture::TearDown();
    plat::SetMovieClock({});
    plat::SetAudioBackend(nullptr);
  }

  // The sample movie in a shown window of its size on the canvas.
  TMovieWnd* Make() {
    m_movie = std::make_unique<TMovieWnd>();
    if (!m_movie->Open(WinFixture(kSample))) return nullptr;
    RECT rc{kLeft, kTop, 0, 0};
    if (!m_movie->Create(L"MOVIE", rc, m_pCanvas, 200, FALSE, FALSE, FALSE)) return nullptr;
    m_movie->ShowWindow(SW_SHOW);
    plat::RunUntilIdle();
    return m_movie.get();
  }
  // Moves every clock by ms, 10 ms at a time, letting the movie settle and the messages run.
  void Run(int ms) {
    for (int t = 0; t < ms; t += 10) {
      if (m_movie && m_movie->GetPlayer()) {
        ASSERT_TRUE(m_movie->GetPlayer()->WaitSettled(8000));
      }
      m_backend->Advance(10);
      m_ms += 10;
      plat::RunUntilIdle();
    }
  }
  // A point of the movie window as it shows on the screen.
  COLORREF MoviePixel(int x, int y) const {
    const POINT at = OnScreen(kLeft + x, kTop + y);
    return plat::Desktop::Get().Screen().ColorAt(at.x, at.y);
  }
  COLORREF CanvasPixel(int x, int y) const {
    const POINT at = OnScreen(x, y);
    return plat::Desktop::Get().Screen().ColorAt(at.x, at.y);
  }
  // The tone heard in the last 100 ms of the mix.
  Heard LastTenth() const {
    const auto& mix = m_backend->CapturedSamples();
    return Listen(mix, mix.size() / 2 - 4410, 4410);
  }
  double LoudnessFrom(std::size_t frame) const {
    const std::size_t end = m_backend->CapturedSamples().size() / 2;
    return end > frame + 441 ? Listen(m_backend->CapturedSamples(), frame + 441, end - frame - 441).rms : 0.0;
  }
  std::size_t MixFrames() const { return m_backend->CapturedSamples().size() / 2; }

  std::shared_ptr<plat::NullAudioBackend> m_backend = std::make_shared<plat::NullAudioBackend>();
  // Read by the movies' workers too.
  std::atomic<DWORD> m_ms = 1000;
  std::unique_ptr<TMovieWnd> m_movie;
};

// The points of the picture checked: its middle and near each corner.
const POINT kPoints[] = {{160, 120}, {8, 8}, {311, 8}, {8, 231}, {311, 231}};

TEST_P(MovieScreen, AStretchDrawsEachSecondsColourIntoTheWindowWithItsToneAndCallbacks) {
  const COLORREF outside = CanvasPixel(kLeft + 330, kTop + 120);
  TMovieWnd* w = Make();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->GetParent(), m_pCanvas);
  ThreadListener listener;
  auto done = listener.Done();
  auto time = listener.Time();
  w->SetOnSegmentDone(&done);
  w->SetOnTime(&time);
  w->PlaySegment(600, 3000, L"");
  ASSERT_TRUE(w->Play());
  Run(500);
  for (int second = 1; second <= 4; ++second) {
    SCOPED_TRACE(second);
    EXPECT_NEAR(w->CallMovieToolbox2(), second * 600 + 300, 12);
    for (const POINT& p : kPoints) {
      EXPECT_TRUE(Near(MoviePixel(p.x, p.y), kSampleSeconds[second].colour))
          << p.x << "," << p.y << " " << std::hex << MoviePixel(p.x, p.y);
    }
    const Heard heard = LastTenth();
    EXPECT_GT(heard.rms, 1000.0);
    EXPECT_NEAR(heard.pitch, kSampleSeconds[second].pitch, 30.0);
    if (second < 4) Run(1000);
  }
  // The canvas around the window keeps its own picture.
  EXPECT_EQ(CanvasPixel(kLeft + 330, kTop + 120), outside);
  Run(600);
  ASSERT_EQ(listener.m_done.size(), 1u);
  EXPECT_EQ(listener.m_done[0].m_iValue, 3000);
  EXPECT_EQ(listener.m_done[0].m_pWnd, w);
  EXPECT_EQ(listener.m_nOffThread, 0) << "callbacks come on the UI thread";
  EXPECT_EQ(w->GetState(), TMovieWnd::kStateStopped);
  EXPECT_FALSE(IsAnyMoviePlaying());
  ASSERT_GT(listener.m_times.size(), 100u) << "progress about every 10 ms";
  EXPECT_GE(listener.m_times.front(), 600);
  EXPECT_LT(listener.m_times.front(), 620);
  EXPECT_GE(listener.m_times.back(), 3000);
  EXPECT_LE(listener.m_times.back(), 3012);
  for (std::size_t i = 1; i < listener.m_times.size(); ++i) EXPECT_LE(listener.m_times[i - 1], listener.m_times[i]);
  // The last picture stays when the stretch has ended; the sound does not.
  const std::size_t ended = MixFrames();
  const COLORREF last = MoviePixel(160, 120);
  Run(300);
  EXPECT_EQ(MoviePixel(160, 120), last);
  EXPECT_LT(LoudnessFrom(ended), 1.0);
  EXPECT_EQ(listener.m_done.size(), 1u);
}

TEST_P(MovieScreen, PauseResumeAndStopKeepThePlaceAndThePicture) {
  TMovieWnd* w = Make();
  ASSERT_NE(w, nullptr);
  ThreadListener listener;
  auto done = listener.Done();
  auto time = listener.Time();
  w->SetOnSegmentDone(&done);
  w->SetOnTime(&time);
  w->PlaySegment(0, 7200, L"");
  ASSERT_TRUE(w->Play());
  Run(1500);
  ASSERT_TRUE(w->Pause());
  EXPECT_EQ(w->GetState(), TMovieWnd::kStatePaused);
  const int paused = w->CallMovieToolbox2();
  EXPECT_NEAR(paused, 900, 12);
  const std::size_t times = listener.m_times.size();
  std::size_t from = MixFrames();
  Run(1000);
  EXPECT_EQ(w->CallMovieToolbox2(), paused);
  EXPECT_EQ(listener.m_times.size(), times) << "no progress while paused";
  EXPECT_TRUE(Near(MoviePixel(160, 120), kSampleSeconds[1].colour)) << std::hex << MoviePixel(160, 120);
  EXPECT_LT(LoudnessFrom(from), 1.0);
  // A canvas painted again while the movie is paused shows the paused picture again.
  m_pCanvas->Invalidate(FALSE);
  plat::RunUntilIdle();
  EXPECT_TRUE(Near(MoviePixel(160, 120), kSampleSeconds[1].colour)) << std::hex << MoviePixel(160, 120);

  ASSERT_TRUE(w->Resume());
  EXPECT_EQ(w->GetState(), TMovieWnd::kStatePlaying);
  Run(600);
  EXPECT_NEAR(w->CallMovieToolbox2(), paused + 360, 12);
  EXPECT_TRUE(Near(MoviePixel(160, 120), kSampleSeconds[2].colour)) << std::hex << MoviePixel(160, 120);
  EXPECT_NEAR(LastTenth().pitch, kSampleSeconds[2].pitch, 30.0);
  EXPECT_GT(listener.m_times.size(), times);

  ASSERT_TRUE(w->Stop());
  EXPECT_EQ(w->GetState(), TMovieWnd::kStateStopped);
  const int stopped = w->CallMovieToolbox2();
  from = MixFrames();
  Run(1000);
  EXPECT_EQ(w->CallMovieToolbox2(), stopped);
  EXPECT_TRUE(Near(MoviePixel(160, 120), kSampleSeconds[2].colour)) << std::hex << MoviePixel(160, 120);
  EXPECT_LT(LoudnessFrom(from), 1.0);
  EXPECT_TRUE(listener.m_done.empty()) << "a stopped stretch is not done";
  EXPECT_EQ(m_backend->OpenOutputs(), 0) << "a stopped movie frees the output";
  EXPECT_EQ(listener.m_nOffThread, 0);
}

INSTANTIATE_TEST_SUITE_P(Displays, MovieScreen, ::testing::Bool(), screentest::DisplayName);

}  // namespace
}  // namespace movietest
