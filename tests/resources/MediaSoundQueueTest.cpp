/*
 * Drives a media manager's sound queue by hand and checks that tones play one after another, and
 * that tones whose output fails to open leave the queue empty.
 */
#include "SoundTestBench.h"

#include "resources/TMediaManager.h"

namespace {

class MediaSoundQueue : public soundtest::SoundBench {
 protected:
  TSound* Tone(double seconds) {
    return MakeSound(soundwaves::Tone(22050, seconds, [](double) { return 440.0; }), TSound::Stream | TSound::Keep);
  }
  TMediaManager m_media;
};

TEST_F(MediaSoundQueue, SoundsInModeOnePlayOneAfterAnother) {
  OpenDevice();
  TSound* first = Tone(1.0);
  TSound* second = Tone(1.0);
  m_media.AddItem(first, 1, 0);
  m_media.AddItem(second, 1, 0);
  m_media.StartQueue();
  m_media.Update();
  EXPECT_EQ(first->GetStatus(), TSound::Playing);
  // At 950 ms the one-second first tone is still sounding, so the next Update must leave the
  // second stopped.
  Run(950);
  m_media.Update();
  EXPECT_EQ(second->GetStatus(), TSound::Stopped);
  Run(50);  // the first ends and its stop event reaches the manager
  EXPECT_EQ(m_media.ActiveCount(), 0);
  // Nothing is active by now; the second tone starts only through this Update.
  m_media.Update();
  EXPECT_EQ(second->GetStatus(), TSound::Playing);
  Run(1000);
  EXPECT_EQ(m_media.ActiveCount(), 0);
  EXPECT_EQ(m_media.QueuedCount(), 0);
}

TEST_F(MediaSoundQueue, SoundsThatCannotPlayDoNotHoldTheQueue) {
  // One failure for each tone, set up before Update tries to play them.
  m_backend->QueueOpenResults({DSERR_NODRIVER, DSERR_NODRIVER});
  TSound* first = Tone(1.0);
  TSound* second = Tone(1.0);
  m_media.AddItem(first, 1, 0);
  m_media.AddItem(second, 1, 0);
  m_media.StartQueue();
  m_media.Update();
  m_media.Update();
  EXPECT_EQ(m_media.ActiveCount(), 0);
  EXPECT_EQ(m_media.QueuedCount(), 0) << "both were tried at once";
}

}  // namespace
