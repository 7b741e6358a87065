/*
 * Checks who deletes a sound once it has played. The first test lets the manager remove a finished
 * sound on a later clean-up call, and counts listener copies to show they go with it. The second
 * destroys the manager itself and deletes the sound it left alone.
 */
#include "SoundTestBench.h"

namespace {

// A listener that counts its live copies.
class CountedListener : public TCallback {
 public:
  CountedListener() { ++s_nAlive; }
  // Clone copies through here, so copies must be counted too, or their destructors would take the
  // count below zero.
  CountedListener(const CountedListener&) : TCallback() { ++s_nAlive; }
  ~CountedListener() override { --s_nAlive; }
  void Invoke(void*) override {}
  std::unique_ptr<TCallback> Clone() const override { return std::make_unique<CountedListener>(*this); }

  static inline int s_nAlive = 0;
};

class SoundManagerLife : public soundtest::SoundBench {
 protected:
  void SetUp() override {
    SoundBench::SetUp();
    OpenDevice();
  }
  TSound* Second(int flags) {
    return MakeSound(soundwaves::Tone(22050, 1.0, [](double) { return 440.0; }), flags);
  }
};

TEST_F(SoundManagerLife, AFinishedSoundGoesOnTheNextIdlePassWithItsListeners) {
  TSound* sound = Second(TSound::Stream);
  {
    CountedListener listener;
    sound->AddListener(listener, &listener);
  }
  EXPECT_EQ(CountedListener::s_nAlive, 1) << "the sound keeps its own copy";
  sound->Play(1);
  Run(1000);
  EXPECT_TRUE(m_manager->Contains(sound));
  m_manager->DeleteFinishedSounds();
  EXPECT_FALSE(m_manager->Contains(sound));
  EXPECT_EQ(CountedListener::s_nAlive, 0);
}

TEST_F(SoundManagerLife, TheManagerDeletesFinishedSoundsAndLetsTheOthersGo) {
  TSound* finished = Second(TSound::Stream);
  TSound* kept = Second(TSound::Stream | TSound::Keep);
  finished->Play(1);
  kept->Play(1);
  Run(1000);
  EXPECT_EQ(finished->IsFinished(), 1);
  EXPECT_EQ(kept->IsFinished(), 0);
  m_app.SetSoundServices(m_device.get(), nullptr);
  m_manager.reset();  // deletes the finished sound; the kept one is its user's to delete
  delete kept;
  // TearDown asks the manager about each listed sound and then runs its clean-up, so the deleted
  // pointers are dropped and a new manager is made.
  m_sounds.clear();
  m_manager = std::make_unique<SoundManager>();
}

}  // namespace
