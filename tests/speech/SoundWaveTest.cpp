#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/ScreenFixture.h"
#include "framework/base/WinApp.h"
#include "platform/core/PathMap.h"
#include "platform/core/Text.h"
#include "platform/sound/AudioBackend.h"
#include "platform/sound/NullAudioBackend.h"
#include "resources/TDirectSound.h"
#include "resources/SoundClock.h"
#include "resources/SoundManager.h"
#include "speech/CSoundWaveComponent.h"
#include "speech/TSoundWave.h"

namespace {

const std::wstring kPhrase = plat::ToWindowsPath(ORV_TEST_DATA_DIR "/speech/wave/phrase-16000.wav");
constexpr long kSamples = 34112;

class SoundWave : public screentest::ScreenFixture {
 protected:
  std::unique_ptr<TSoundWave> Make(int width) {
    auto wave = std::make_unique<TSoundWave>();
    EXPECT_TRUE(wave->Create(WS_CHILD | WS_VISIBLE, RECT{8, 9, 8 + width, 65}, m_pCanvas));
    return wave;
  }
  static void Mouse(TSoundWave& wave, UINT msg, int x, WPARAM keys) {
    plat::SendMessageW(wave.GetSafeHwnd(), msg, keys, MAKELPARAM(static_cast<WORD>(x), 20));
  }
  static void Drag(TSoundWave& wave, int from, int to) {
    Mouse(wave, WM_LBUTTONDOWN, from, MK_LBUTTON);
    Mouse(wave, WM_MOUSEMOVE, (from + to) / 2, MK_LBUTTON);
    Mouse(wave, WM_LBUTTONUP, to, 0);
  }
};

// Speech from 8,192 (rounded down to 32 blocks) to 20,304: 757 blocks of 16 samples.
TEST_P(SoundWave, ASpanWiderThanTheWindowIsCompressed) {
  struct Case {
    int width;
    long samplesPerPixel;
  };
  for (const Case& c : {Case{304, 16 * 757 / 304 + 1}, Case{1000, 16}, Case{0, 16}}) {
    auto wave = Make(c.width);
    wave->LoadWave(kPhrase, L"good morning");
    ASSERT_EQ(wave->GetWaveData().m_nLoaded, 1);
    EXPECT_EQ(wave->GetWaveData().m_nViewStart, 8192);
    EXPECT_EQ(wave->GetWaveData().m_nSamplesPerPixel, c.samplesPerPixel) << "width " << c.width;
    EXPECT_EQ(wave->GetPhrase(), L"good morning");
    wave->UpdateWindow();
  }
}

TEST_P(SoundWave, ClicksAndShortDragsReplayTheWholeSoundLongerOnesTheStretch) {
  auto wave = Make(304);
  wave->LoadWave(kPhrase, L"good morning");
  const WaveData& data = wave->GetWaveData();
  const long spp = data.m_nSamplesPerPixel;
  struct Case {
    int from, to;
    long start, end;
  };
  const Case cases[] = {
      {100, 100, 0, kSamples - 1},                                // a click
      {100, 104, 0, kSamples - 1},                                // 4 pixels
      {100, 105, 8192 + 100 * spp, 8192 + 105 * spp},             // 5 pixels
      {120, 40, 8192 + 40 * spp, 8192 + 120 * spp},               // backwards
      {200, 3000, 8192 + 200 * spp, kSamples - 1},                // past the end: clamped
  };
  for (const Case& c : cases) {
    Drag(*wave, c.from, c.to);
    EXPECT_EQ(data.m_nSelectionStart, c.start) << c.from << " to " << c.to;
    EXPECT_EQ(data.m_nSelectionEnd, c.end) << c.from << " to " << c.to;
    plat::RunUntilIdle();
  }
}

TEST_P(SoundWave, AnEmptyOrFailedLoadShowsTheEmptyState) {
  auto wave = Make(304);
  wave->LoadWave(L"", L"");
  EXPECT_EQ(wave->GetWaveData().m_nLoaded, 0);
  wave->LoadWave(plat::ToWindowsPath(ORV_TEST_DATA_DIR "/speech/wave/stereo.wav"), L"x");
  EXPECT_EQ(wave->GetWaveData().m_nLoaded, -1);
  Drag(*wave, 10, 50);  // nothing to select or play
  EXPECT_EQ(wave->GetWaveData().m_nSelectionStart, 0);
  wave->LoadFromSound(L"", L"");
  EXPECT_EQ(wave->GetWaveData().m_nLoaded, 0);
  wave->UpdateWindow();
}

// The pronunciation pair: the model sound with a dragged stretch above, a recording below.
TEST_P(SoundWave, ThePairWithASelection) {
  auto native = std::make_unique<TSoundWave>();
  ASSERT_TRUE(native->Create(WS_CHILD | WS_VISIBLE, RECT{8, 9, 312, 65}, m_pCanvas));
  auto user = std::make_unique<TSoundWave>();
  ASSERT_TRUE(user->Create(WS_CHILD | WS_VISIBLE, RECT{8, 75, 312, 131}, m_pCanvas));
  user->SetBackgroundColor(RGB(214, 228, 200));
  user->SetGraphColor(RGB(46, 125, 50));
  user->SetShadowColor(RGB(27, 94, 32));
  native->LoadWave(kPhrase, L"good morning");
  user->LoadWave(plat::ToWindowsPath(ORV_TEST_DATA_DIR "/speech/wave/phrase-11025.wav"), L"good morning");
  Drag(*native, 100, 160);
  plat::RunUntilIdle();
  EXPECT_TRUE(MatchesGolden(*Grab(RECT{0, 0, 320, 140}), "wave-pair"));
}

INSTANTIATE_TEST_SUITE_P(Display, SoundWave, ::testing::Values(false));

// The number of frames python's wave module reads from a WAV file; -1 when it cannot.
long PythonFrames(const std::string& path) {
  const std::string command =
      "/usr/bin/python3 -c \"import wave,sys; print(wave.open(sys.argv[1],'rb').getnframes())\" '" + path + "' 2>&1";
  std::string answer;
  if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
    char line[128];
    while (std::fgets(line, sizeof line, pipe)) answer += line;
    ::pclose(pipe);
  }
  char* end = nullptr;
  const long frames = std::strtol(answer.c_str(), &end, 10);
  return end && *end == '\n' ? frames : -1;
}

// A window that keeps the ends of replayed selections it is told of.
class PlaybackHost : public plat::CWnd {
 public:
  std::vector<std::pair<WPARAM, LPARAM>> played;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == WM_WAVE_PLAYED) played.emplace_back(wParam, lParam);
    return CWnd::WindowProc(msg, wParam, lParam);
  }
};

// The waveform tests with a user folder in a temporary home and the course's global library,
// which holds the model sounds of the vocabulary words.
class ModelSound : public SoundWave {
 protected:
  void SetUp() override {
    m_home = std::filesystem::temp_directory_path() / ("orv-modelsound-" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_home);
    setenv("ORV_HOME", m_home.c_str(), 1);
    SoundWave::SetUp();
    std::filesystem::create_directories(plat::ToHostPath(UserDataFolder()));
    m_pApp->OpenLibrary(plat::ToWindowsPath(ORV_VOCAB_FIXTURES "/global.trl"));
  }
  void TearDown() override {
    SoundWave::TearDown();
    unsetenv("ORV_HOME");
    std::filesystem::remove_all(m_home);
  }
  std::filesystem::path m_home;
};

// Each word of the vocabulary grammar has its model sound; it loads whole (as many samples as a
// standard reader finds in the sound's WAV file), with its speech found.
TEST_P(ModelSound, EveryVocabularyWordLoadsWholeFromItsSound) {
  auto wave = Make(304);
  struct Case {
    const wchar_t* words;
    const char* name;
  };
  const Case cases[] = {{L"hello", "SND_BASICVOCAB_HELLO"},       {L"goodbye", "SND_BASICVOCAB_GOODBYE"},
                        {L"thank you", "SND_BASICVOCAB_THANK_YOU"}, {L"good morning", "SND_BASICVOCAB_GOOD_MORNING"},
                        {L"yes", "SND_BASICVOCAB_YES"},           {L"no", "SND_BASICVOCAB_NO"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const long frames = PythonFrames(std::string(ORV_VOCAB_FIXTURES "/source/vocab/") + c.name + ".wav");
    ASSERT_GT(frames, 1600) << "a tenth of a second at least";
    wave->LoadFromSound(plat::FromUtf8(c.name), c.words);
    const WaveData& data = wave->GetWaveData();
    ASSERT_EQ(data.m_nLoaded, 1);
    EXPECT_EQ(data.m_dwSamplesPerSec, 16000u);
    EXPECT_EQ(static_cast<long>(data.m_vecSamples.size()), frames);
    EXPECT_EQ(wave->GetPhrase(), c.words);
    EXPECT_GT(data.m_nPeak, 0);
    EXPECT_GE(data.m_nSpeechDuration, 100);
    wave->UpdateWindow();
  }
  // A name the library does not hold leaves the window as it was.
  wave->LoadFromSound(L"SND_BASICVOCAB_NOTHING", L"nothing");
  EXPECT_EQ(wave->GetWaveData().m_nLoaded, 1);
  EXPECT_EQ(wave->GetPhrase(), L"no");
}

// The pair of the pronunciation screens: two windows at their places on the panel, in the
// colours of the course's variables file, the model sound loaded by name above.
TEST_P(ModelSound, ThePanelHoldsBothWindowsInTheCourseColours) {
  ASSERT_TRUE(m_pApp->GetAppVariables()->ParseFile(plat::ToWindowsPath(ORV_SOURCE_DIR "/course/interface.orv")));
  CSoundWaveComponent panel;
  ASSERT_TRUE(panel.Create(0, WS_CHILD | WS_VISIBLE, RECT{0, 0, 320, 140}, m_pCanvas, 77));
  panel.CreateWaveWindows();
  ASSERT_NE(panel.GetNativeWave(), nullptr);
  ASSERT_NE(panel.GetUserWave(), nullptr);
  struct Case {
    TSoundWave* window;
    RECT rc;
    COLORREF background;
  };
  for (const Case& c : {Case{panel.GetNativeWave(), RECT{8, 9, 312, 65}, RGB(192, 191, 222)},
                        Case{panel.GetUserWave(), RECT{8, 75, 312, 131}, RGB(214, 228, 200)}}) {
    RECT rc{};
    c.window->GetWindowRect(&rc);
    panel.ScreenToClient(&rc);
    EXPECT_EQ(rc.left, c.rc.left);
    EXPECT_EQ(rc.top, c.rc.top);
    EXPECT_EQ(rc.right, c.rc.right);
    EXPECT_EQ(rc.bottom, c.rc.bottom);
    EXPECT_TRUE(c.window->IsWindowVisible());
  }
  panel.GetNativeWave()->LoadFromSound(L"SND_BASICVOCAB_GOOD_MORNING", L"good morning");
  EXPECT_EQ(panel.GetNativeWave()->GetWaveData().m_nLoaded, 1);
  panel.UpdateWindow();
  plat::RunUntilIdle();
  // The empty user window shows its background; the native one its background left of the speech.
  const auto shot = Grab(RECT{0, 0, 320, 140});
  EXPECT_EQ(shot->ColorAt(20, 100) & 0xFFFFFF, RGB(214, 228, 200));
  EXPECT_EQ(shot->ColorAt(10, 11) & 0xFFFFFF, RGB(192, 191, 222));
  panel.DestroyWindow();
}

// A replayed stretch that has played to its end is reported to the window's parent with the
// wave data and the window.
TEST_P(ModelSound, AReplayedStretchThatEndsIsReportedToTheParent) {
  auto backend = std::make_shared<plat::NullAudioBackend>();
  plat::SetAudioBackend(backend);
  std::atomic<DWORD> now{100000};
  SoundClock::SetSource([&now] { return now.load(); });
  auto device = std::make_unique<TDirectSound>();
  auto manager = std::make_unique<SoundManager>();
  ASSERT_EQ(device->Create(m_pFrame->GetSafeHwnd()), 1);
  m_pApp->SetSoundServices(device.get(), manager.get());
  PlaybackHost host;
  ASSERT_TRUE(host.CreateEx(0, plat::AfxRegisterWndClass(0), L"host", WS_CHILD | WS_VISIBLE, RECT{0, 0, 320, 80},
                            m_pCanvas, 0));
  auto wave = std::make_unique<TSoundWave>();
  ASSERT_TRUE(wave->Create(WS_CHILD | WS_VISIBLE, RECT{8, 9, 312, 65}, &host));
  wave->LoadFromSound(L"SND_BASICVOCAB_YES", L"yes");
  ASSERT_EQ(wave->GetWaveData().m_nLoaded, 1);
  Drag(*wave, 100, 100);  // a click replays the whole sound
  EXPECT_TRUE(host.played.empty()) << "still playing";
  const long ms = static_cast<long>(wave->GetWaveData().m_vecSamples.size()) / 16;
  for (long t = 0; t < ms + 1000 && host.played.empty(); t += 50) {
    backend->Advance(50);
    now += 50;
    manager->Pass();
    plat::RunUntilIdle();
    plat::WaitMessageTimeout(1);
    plat::RunUntilIdle();
  }
  ASSERT_EQ(host.played.size(), 1u);
  EXPECT_EQ(host.played[0].first, reinterpret_cast<WPARAM>(&wave->GetWaveData()));
  EXPECT_EQ(host.played[0].second, reinterpret_cast<LPARAM>(wave->GetSafeHwnd()));
  wave.reset();
  host.DestroyWindow();
  manager->DeleteFinishedSounds();
  m_pApp->SetSoundServices(nullptr, nullptr);
  manager.reset();
  device.reset();
  SoundClock::SetSource(nullptr);
  plat::SetAudioBackend(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Display, ModelSound, ::testing::Values(false));

}  // namespace
