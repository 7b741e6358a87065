#include "framework/ScreenFixture.h"
#include "platform/core/PathMap.h"
#include "speech/TSoundWave.h"

namespace {

const std::wstring kPhrase = plat::ToWindowsPath(ORV_TEST_DATA_DIR "/speech/wave/phrase-16000.wav");
constexpr long kSamples = 34108;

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

}  // namespace
