/*
 * Plays synthetic tones through the null audio backend and checks timing, events and captured
 * output. The usual tone rises in pitch along its data, so the pitch heard at a given output time
 * tells which part of the data was playing. A typical test makes a sound, starts it and calls Run,
 * which advances the device and the clock and then makes the refill pass, in steps of 50 ms.
 * Results come from the sound's state, from an EventLog and from the captured stereo samples.
 */
#include "SoundTestBench.h"

#include "platform/core/Text.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using soundwaves::Tone;
using soundtest::EventLog;

// MakeSound writes 22050 into the wave header whatever rate the samples were made for, so a
// different value here would shift every expected pitch and length.
constexpr DWORD kRate = 22050;

// 300 Hz rising by 100 Hz a second: the frequency played tells which part of the data played.
double Sweep(double t) { return 300.0 + 100.0 * t; }

// The frequency of the left output channel around the given output time (44100 Hz stereo).
double PlayedFrequency(const std::vector<std::int16_t>& out, double at) {
  const auto first = static_cast<std::size_t>((at - 0.1) * 44100);
  const auto last = static_cast<std::size_t>((at + 0.1) * 44100);
  // A frame is two values, so the last index is doubled before the check. The -1 is far from every
  // expected pitch, so a capture that is too short fails the comparison.
  if (2 * last > out.size()) return -1.0;
  std::size_t crossings = 0;
  for (std::size_t i = first + 1; i < last; ++i) {
    // A tone crosses zero upwards once a cycle. Over the 0.2 s window 70 crossings give 350 Hz,
    // and one crossing more or less moves the result by 5 Hz, which the tolerances of the callers
    // have to allow for.
    if (out[2 * (i - 1)] < 0 && out[2 * i] >= 0) ++crossings;
  }
  return crossings / 0.2;
}

double Peak(const std::vector<std::int16_t>& out, double from, double to) {
  int peak = 0;
  for (auto i = static_cast<std::size_t>(from * 44100); i < static_cast<std::size_t>(to * 44100) && 2 * i < out.size();
       ++i) {
    peak = std::max(peak, std::abs(static_cast<int>(out[2 * i])));
  }
  return peak;
}

class SoundPlayback : public soundtest::SoundBench {
 protected:
  void SetUp() override {
    SoundBench::SetUp();
    OpenDevice();
    // Capture starts before any sound plays, so that sample 0 of the output is time 0 for
    // PlayedFrequency and Peak.
    m_backend->SetCapture(true);
  }
};

TEST_F(SoundPlayback, StreamedFiveSecondsUseATwoSecondRingAndStopAtTheEnd) {
  TSound* sound = MakeSound(Tone(kRate, 5.0, Sweep), TSound::Stream);
  EventLog log;
  sound->AddListener(log.Callback(), &log);
  ASSERT_EQ(sound->Play(1), 1);
  // Two seconds of 16-bit mono are 2 * 22050 * 2 = 88200 bytes. The data has 220500, so the ring
  // must be refilled while it plays.
  EXPECT_EQ(sound->BufferSize(), 88200u);
  EXPECT_EQ(sound->Duration(), 5000u);
  // This makes 99 passes and the later Run(50) makes the hundredth, which pins the stop to a
  // single pass.
  Run(4950);
  EXPECT_EQ(sound->GetStatus(), TSound::Playing);
  EXPECT_EQ(log.Codes(), std::vector<int>{SoundEvent::Started});
  Run(50);
  EXPECT_EQ(sound->GetStatus(), TSound::Stopped);
  EXPECT_EQ(sound->IsFinished(), 1);
  EXPECT_FALSE(sound->HasBuffer());
  EXPECT_EQ(log.Codes(), (std::vector<int>{SoundEvent::Started, SoundEvent::Stopped}));

  const auto out = m_backend->CapturedSamples();
  // The times past 2 s depend on refills: at 2.5 s the pitch must be 550 Hz, where an unchanged
  // ring would repeat the 350 Hz of 0.5 s.
  for (double t : {0.5, 1.5, 2.5, 3.5, 4.5}) {
    EXPECT_NEAR(PlayedFrequency(out, t), Sweep(t), 15.0) << "the refilled ring plays the data in order, at " << t;
  }
  m_manager->DeleteFinishedSounds();
  EXPECT_FALSE(m_manager->Contains(sound));
}

TEST_F(SoundPlayback, EndTimesOfDelayedPausedAndKeptSounds) {
  struct Case {
    int flags;
    DWORD pauseAt;  // 0: no pause
    // Both end times are milliseconds since the case began and include any waiting. With the
    // pause, 1000 played + 3000 paused + 4000 left = 8000; the delayed start ends 1500 later than
    // the plain one.
    DWORD stillPlaying;
    DWORD stopped;
    int finished;
  } cases[] = {
      {TSound::Stream, 0, 4950, 5000, 1},
      {TSound::Stream | TSound::DelayedStart, 0, 6450, 6500, 1},
      {TSound::Stream, 1000, 7950, 8000, 1},  // paused for 3 s
      {TSound::Stream | TSound::Keep, 0, 4950, 5000, 0},
      {0, 0, 4950, 5000, 0},  // loaded whole: stops, its user kills it
  };
  for (const auto& c : cases) {
    const DWORD started = m_now;
    TSound* sound = MakeSound(Tone(kRate, 5.0, Sweep), c.flags);
    ASSERT_EQ(sound->Play(1), 1);
    if (c.flags == 0) {
      EXPECT_EQ(sound->BufferSize(), 220500u);
    }
    if (c.pauseAt) {
      Run(c.pauseAt);
      ASSERT_EQ(sound->Pause(), 1);
      EXPECT_EQ(sound->GetStatus(), TSound::PausedStatus);
      Run(3000);
      ASSERT_EQ(sound->Play(1), 1);
    }
    // The time already used is taken off: the paused case has spent 4000 ms and runs 3950 more,
    // while the others run the full time.
    Run(c.stillPlaying - (m_now - started));
    EXPECT_EQ(sound->GetStatus(), TSound::Playing) << c.flags << " at " << c.stillPlaying;
    Run(50);
    EXPECT_EQ(sound->GetStatus(), TSound::Stopped) << c.flags << " at " << c.stopped;
    EXPECT_EQ(sound->IsFinished(), c.finished) << c.flags;
    // Kept sounds and those loaded whole do not report themselves finished, so each case kills its
    // sound before the clean-up and leaves none for the next.
    sound->Kill();
    m_manager->DeleteFinishedSounds();
  }
}

TEST_F(SoundPlayback, PlayAfterPauseGoesOnWhereTheDataStopped) {
  TSound* sound = MakeSound(Tone(kRate, 5.0, Sweep), TSound::Stream);
  EventLog log;
  sound->AddListener(log.Callback(), &log);
  sound->Play(1);
  Run(1000);
  sound->Pause();
  sound->Pause();
  Run(3000);
  sound->Play(1);
  Run(4000);
  EXPECT_EQ(log.Codes(), (std::vector<int>{SoundEvent::Started, SoundEvent::Paused, SoundEvent::Started,
                                           SoundEvent::Stopped}))
      << "a second pause makes no second event";
  const auto out = m_backend->CapturedSamples();
  // The pause lasts from 1.0 to 4.0 s, and the window stays 0.1 s inside it at both ends.
  EXPECT_LT(Peak(out, 1.1, 3.9), 1.0) << "silent while paused";
  // The 3 s of silence are subtracted: output at 4.5 s is data at 1.5 s, so 450 Hz.
  for (double t : {4.5, 5.5, 6.5, 7.5}) {
    EXPECT_NEAR(PlayedFrequency(out, t), Sweep(t - 3.0), 15.0) << "data after the pause, at " << t;
  }
}

TEST_F(SoundPlayback, PlayWhilePlayingStartsTheDataAgain) {
  TSound* sound = MakeSound(Tone(kRate, 5.0, Sweep), TSound::Stream);
  sound->Play(1);
  // Run works in whole 50 ms steps, so this is really 1350 ms. The check at 1.83 s therefore hears
  // data at 0.48 s, about 348 Hz and within the tolerance; without a restart it would be about 483
  // Hz.
  Run(1330);  // the write cursor is somewhere inside the ring
  sound->Play(1);
  Run(1000);
  const auto out = m_backend->CapturedSamples();
  EXPECT_NEAR(PlayedFrequency(out, 1.33 + 0.5), Sweep(0.5), 15.0) << "from the start of the data";
}

TEST_F(SoundPlayback, LoopingStreamRestartsItsData) {
  TSound* sound = MakeSound(Tone(kRate, 5.0, Sweep), TSound::Stream | TSound::Loop);
  sound->Play(1);
  Run(11000);
  EXPECT_EQ(sound->GetStatus(), TSound::Playing);
  EXPECT_EQ(sound->IsFinished(), 0);
  const auto out = m_backend->CapturedSamples();
  // The 5 s of data fill the ring two and a half times, so the restart falls in the middle of it.
  // Output at 5.5 s must be back at 350 Hz.
  for (double t : {1.5, 3.5, 5.5, 6.5, 8.5, 10.5}) {
    EXPECT_NEAR(PlayedFrequency(out, t), Sweep(std::fmod(t, 5.0)), 20.0) << "at " << t;
  }
}

TEST_F(SoundPlayback, EventsCarryTheEventInfoAndRemovedListenersHearNothing) {
  TSound* sound = MakeSound(Tone(kRate, 1.0, Sweep), TSound::Stream | TSound::Keep);
  sound->SetEventInfo(3, 9, L"greeting");
  EventLog kept;
  EventLog removed;
  sound->AddListener(kept.Callback(), &kept);
  sound->AddListener(removed.Callback(), &removed);
  sound->Play(1);
  Run(50);
  // The listener is found by the address given as the second argument of AddListener, since the
  // callback object itself was a temporary.
  sound->RemoveListener(&removed);
  Run(1000);
  EXPECT_EQ(kept.Codes(), (std::vector<int>{SoundEvent::Started, SoundEvent::Stopped}));
  EXPECT_EQ(removed.Codes(), std::vector<int>{SoundEvent::Started});
  const SoundEvent last = kept.Last();
  EXPECT_EQ(last.m_pSound, sound);
  EXPECT_EQ(last.m_iValueA, 3);
  EXPECT_EQ(last.m_iValueB, 9);
  EXPECT_EQ(last.m_strName, L"greeting");
}

TEST_F(SoundPlayback, PanNeedsABufferAndARange) {
  TSound* sound = MakeSound(Tone(kRate, 1.0, Sweep), TSound::Stream);
  EXPECT_EQ(sound->SetPan(100), 0) << "no buffer before it plays";
  sound->Play(1);
  // 10001 is one past the end of the range and is refused; -10000 is the limit on the left side
  // and is accepted.
  EXPECT_EQ(sound->SetPan(10001), 0);
  EXPECT_EQ(sound->SetPan(-10000), 1);
  Run(500);
  const auto out = m_backend->CapturedSamples();
  int right = 0;
  // Odd positions hold the right channel, which full left must leave at exactly 0.
  for (std::size_t i = 1; i < out.size(); i += 2) right = std::max(right, std::abs(static_cast<int>(out[i])));
  EXPECT_EQ(right, 0) << "full left";
}

TEST_F(SoundPlayback, AMissingNameFallsBackToTheMissingSound) {
  // The two lengths differ, so a Duration of 500 proves that the fallback was loaded.
  soundwaves::SoundLibrary library({{L"SND_SOUNDMISSING", soundwaves::WaveFile(kRate, Tone(kRate, 0.5, Sweep))},
                                    {L"SND_HELLO", soundwaves::WaveFile(kRate, Tone(kRate, 1.5, Sweep))}});
  m_app.SetResources(library.Manager());
  TSound* hello = Named(L"SND_HELLO", TSound::Stream);
  EXPECT_EQ(hello->m_bReady, 1);
  EXPECT_EQ(hello->Duration(), 1500u);
  TSound* fallback = Named(L"SND_NO_SUCH", TSound::Stream);
  EXPECT_EQ(fallback->m_bReady, 1);
  EXPECT_EQ(fallback->Duration(), 500u);
  EXPECT_EQ(fallback->Play(1), 1);
  // The resources go back to the library's manager before it closes.
  hello->Kill();
  fallback->Kill();
  m_manager->DeleteFinishedSounds();
  // The library is local to this test but m_app lives on into TearDown, so the pointer is cleared
  // first.
  m_app.SetResources(nullptr);
}

TEST_F(SoundPlayback, ANameThatNoLibraryHoldsCannotPlay) {
  auto nothing = std::make_unique<TSound>(L"SND_NO_SUCH", 3, TSound::Stream);  // listed nowhere: ours to delete
  EXPECT_EQ(nothing->m_bReady, 0);
  EXPECT_TRUE(Traced(m_errors, L"TSound: Could not get sound resource SND_NO_SUCH"));
  EventLog log;
  nothing->AddListener(log.Callback(), &log);
  EXPECT_EQ(nothing->Play(1), 0);
  EXPECT_EQ(log.Codes(), std::vector<int>{SoundEvent::Stopped}) << "told at once, no waiting for the timer";
}

TEST_F(SoundPlayback, ShutDownReleasesTheDeviceAndTheNextPlayOpensItAgain) {
  TSound* sound = MakeSound(Tone(kRate, 5.0, Sweep), TSound::Stream | TSound::Keep);
  sound->Play(1);
  Run(500);
  m_manager->ShutDown();
  EXPECT_EQ(sound->GetStatus(), TSound::Stopped);
  EXPECT_FALSE(sound->HasBuffer());
  EXPECT_EQ(m_device->Device(), nullptr);
  EXPECT_EQ(m_backend->OpenOutputs(), 0);
  EXPECT_TRUE(Traced(m_lines, L"SoundManager ShutDown"));

  ASSERT_EQ(sound->Play(1), 1);
  EXPECT_NE(m_device->Device(), nullptr);
  EXPECT_EQ(m_backend->OpenOutputs(), 1);
  // SetUp opened the output once and this Play is the second time.
  EXPECT_EQ(m_backend->OpenCount(), 2);
  EXPECT_TRUE(sound->HasBuffer());
  EXPECT_TRUE(Traced(m_lines, L"SoundManager Started"));
  // The 500 ms played before the shutdown do not count: the sound lasts its full 5000 ms again, so
  // it began from the start of its data.
  Run(4950);
  EXPECT_EQ(sound->GetStatus(), TSound::Playing);
  Run(50);
  EXPECT_EQ(sound->GetStatus(), TSound::Stopped);
}

TEST_F(SoundPlayback, SaveWaveWritesTheWholeSoundWithTheSizesWritten) {
  const auto samples = Tone(kRate, 1.0, Sweep);
  TSound* sound = MakeSound(samples, TSound::Stream);
  sound->Play(1);
  // Stopping halfway leaves the read position inside the data; SaveWave must still write it from
  // the first sample.
  Run(500);  // the data is partly read
  sound->Stop(0);
  const std::string path = ::testing::TempDir() + "orv-savewave.wav";
  sound->SaveWave(plat::FromUtf8(path));
  std::FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  std::vector<std::uint8_t> bytes(200000);
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
  std::fclose(file);
  std::remove(path.c_str());
  const auto expected = soundwaves::WaveFile(kRate, samples);
  // The saved header is 46 bytes, two more than the 44 of WaveFile, so the data size sits at
  // offset 42 and the samples are compared from 46 against 44.
  ASSERT_EQ(bytes.size(), 46 + samples.size() * 2);
  DWORD riff = 0;
  DWORD data = 0;
  std::memcpy(&riff, bytes.data() + 4, 4);
  std::memcpy(&data, bytes.data() + 42, 4);
  EXPECT_EQ(riff, bytes.size() - 8);
  EXPECT_EQ(data, samples.size() * 2);
  EXPECT_EQ(std::memcmp(bytes.data() + 46, expected.data() + 44, data), 0);
}

// The saved file as python's wave module reads it: one 16-bit channel at the sound's rate,
// every sample, in order.
TEST_F(SoundPlayback, SaveWaveWritesAFileAStandardReaderReadsWhole) {
  const auto samples = Tone(kRate, 0.5, Sweep);
  TSound* sound = MakeSound(samples, TSound::Stream);
  const std::string path = ::testing::TempDir() + "orv-savewave-python.wav";
  const std::string raw = path + ".raw";
  sound->SaveWave(plat::FromUtf8(path));
  // Errors go to the same pipe as the answer, so a Python failure shows up in the comparison
  // below.
  const std::string command =
      "/usr/bin/python3 -c \"import wave,sys\n"
      "w=wave.open(sys.argv[1],'rb')\n"
      "print(w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes())\n"
      "open(sys.argv[2],'wb').write(w.readframes(w.getnframes()))\" '" + path + "' '" + raw + "' 2>&1";
  std::string answer;
  if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, pipe)) answer += line;
    ::pclose(pipe);
  }
  EXPECT_EQ(answer, "1 2 22050 " + std::to_string(samples.size()) + "\n");
  // Room for 16 extra samples lets a file that is too long show as a wrong count.
  std::vector<std::int16_t> read(samples.size() + 16);
  std::size_t count = 0;
  if (std::FILE* file = std::fopen(raw.c_str(), "rb")) {
    count = std::fread(read.data(), 2, read.size(), file);
    std::fclose(file);
  }
  std::remove(path.c_str());
  std::remove(raw.c_str());
  ASSERT_EQ(count, samples.size());
  read.resize(count);
  EXPECT_EQ(read, samples);
}

}  // namespace
