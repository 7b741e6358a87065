/*
 * Plays sounds on one thread while the manager's timer works on another, then checks what reaches
 * the output. The first test changes listeners, play state and the manager's list round after
 * round on the bench's device. The second sends a tone through the SDL backend into a file and
 * measures its length and pitch from the samples. There the driver settings come before the
 * backend, the backend before the device, and the app lets go of device and manager before they
 * are destroyed.
 */
#include "SoundTestBench.h"

#include "platform/sound/SdlAudioBackend.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

using namespace std::chrono_literals;

// The 50 ms timer runs on its own thread while the UI thread plays, pauses, kills and
// changes listeners; listener objects are deleted as soon as they are removed.
class ThreadedSoundPlayback : public soundtest::SoundBench {};

TEST_F(ThreadedSoundPlayback, ListenersAndSoundsChangeWhileTheTimerDispatches) {
  OpenDevice();
  m_manager->StartTimer();
  std::vector<TSound*> sounds;
  // Sounds 1 and 3 carry Keep and sounds 0 and 2 do not, so the clean-up at the end of each round
  // meets both kinds.
  for (int i = 0; i < 4; ++i) {
    sounds.push_back(MakeSound(soundwaves::Tone(22050, 0.5, [](double) { return 440.0; }),
                               TSound::Stream | (i % 2 ? TSound::Keep : 0)));
  }
  for (int round = 0; round < 200; ++round) {
    for (TSound* sound : sounds) {
      // The vector keeps its pointers after DeleteFinishedSounds, so a sound is used only while
      // the manager still lists it.
      if (!m_manager->Contains(sound)) continue;
      auto listener = std::make_unique<soundtest::EventLog>();
      sound->AddListener(listener->Callback(), listener.get());
      switch (round % 3) {
        case 0: sound->Play(1); break;
        case 1: sound->Pause(); break;
        default: sound->Play(1); break;
      }
      m_backend->Advance(30);
      m_now += 120;
      // The listener dies at the end of this pass, so it has to be removed first; a later callback
      // would otherwise get a dangling pointer.
      sound->RemoveListener(listener.get());
    }
    m_manager->DeleteFinishedSounds();
    m_manager->CallIdleHooks();
    // Over 200 rounds this adds up to at least 200 ms, so the 50 ms timer comes due several times
    // during the changes.
    std::this_thread::sleep_for(1ms);
  }
  m_manager->ShutDown();
}

// What the disk audio driver wrote: native 16-bit stereo samples at 44100 Hz, no header.
std::vector<std::int16_t> ReadSamples(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::vector<char> raw((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The division drops an odd last byte, so 7 bytes give 3 samples; a file that cannot be opened
  // gives none.
  std::vector<std::int16_t> samples(raw.size() / 2);
  std::memcpy(samples.data(), raw.data(), samples.size() * 2);
  return samples;
}

TEST(ThreadedSoundDiskOutput, AToneThroughTSoundComesOutOfTheDiskDriver) {
  const auto path = std::filesystem::temp_directory_path() / ("orv-tsound-" + std::to_string(::getpid()) + ".raw");
  // SDL picks its driver from the environment when audio is initialised, so both variables are set
  // before the backend exists.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
  plat::SetAudioBackend(std::make_shared<plat::SdlAudioBackend>());
  {
    soundtest::SoundTestApp app;
    TDirectSound device;
    ASSERT_EQ(device.Create(soundtest::kMainWindow), 1);
    SoundManager manager;
    app.SetSoundServices(&device, &manager);
    manager.StartTimer();
    // Two and a half seconds, streamed through the two-second ring.
    auto* sound = new TSound(&manager,
                             soundwaves::MakeResource(soundwaves::WaveFile(
                                 22050, soundwaves::Tone(22050, 2.5, [](double) { return 440.0; }))),
                             1, TSound::Stream);
    ASSERT_EQ(sound->Play(1), 1);
    // Polls for at least 10 seconds before giving up, four times the length of the tone.
    for (int i = 0; i < 1000 && !sound->IsFinished(); ++i) std::this_thread::sleep_for(10ms);
    ASSERT_EQ(sound->IsFinished(), 1) << "the sound did not end";
    manager.DeleteFinishedSounds();
    manager.ShutDown();
    // The app is declared first and so outlives the device and the manager; it must not keep
    // pointers to them.
    app.SetSoundServices(nullptr, nullptr);
  }
  plat::SetAudioBackend(nullptr);

  const auto samples = ReadSamples(path);
  std::filesystem::remove(path);
  // These starting values fail the check below when every sample is zero or the file is empty.
  std::size_t first = samples.size();
  std::size_t last = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (samples[i] != 0) {
      // Two samples make a frame, so samples 6 and 7 both belong to frame 3.
      first = std::min(first, i / 2);
      last = i / 2;
    }
  }
  ASSERT_LT(first, last) << "nothing was played";
  const double seconds = static_cast<double>(last - first + 1) / 44100.0;
  EXPECT_NEAR(seconds, 2.5, 0.15);
  std::size_t crossings = 0;
  for (std::size_t i = first + 1; i <= last; ++i) {
    // Only the left channel is read. A sine rises through zero once per period, so 2.5 seconds at
    // 440 Hz give about 1100 crossings.
    if (samples[2 * (i - 1)] < 0 && samples[2 * i] >= 0) ++crossings;
  }
  EXPECT_NEAR(crossings / seconds, 440.0, 4.0);
}

}  // namespace
