// The frame sound: asynchronous and synchronous play, restarting the same sound, and a
// synchronous wait that ends in every failure case within the sound's length plus a margin.
#include <gtest/gtest.h>

#include <atomic>

#include "framework/CanvasFixtures.h"
#include "platform/core/MessageBoxRecorder.h"
#include "platform/sound/NullAudioBackend.h"
#include "resources/SoundClock.h"
#include "resources/TSound.h"
#include "platform/window/WindowReset.h"

namespace {

using namespace canvastest;

const HWND kMainWindow = reinterpret_cast<HWND>(7);

class FrameWindowSound : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::ResetWindowSystem();
    m_library.AddSound("SND_SHORT", "Short", 300);
    m_library.Finish();
    m_app.OpenLibrary(m_library.Win());
    plat::SetAudioBackend(m_backend);
    // Every reading of the clock moves it on by 10 ms: a wait that never ends by itself ends
    // after a bounded number of passes.
    SoundClock::SetSource([this] { return m_now += 10; });
    m_device = std::make_unique<TDirectSound>();
    m_manager = std::make_unique<SoundManager>();
    m_app.SetSoundServices(m_device.get(), m_manager.get());
    m_frame.m_bLogSounds = false;
  }
  void TearDown() override {
    m_frame.StopFrameSound();
    m_manager->DeleteFinishedSounds();
    m_app.SetSoundServices(nullptr, nullptr);
    m_manager.reset();
    m_device.reset();
    SoundClock::SetSource(nullptr);
    plat::SetAudioBackend(nullptr);
    plat::ResetWindowSystem();
  }

  FolderLibrary m_library;
  ScreenApp m_app;
  std::shared_ptr<plat::NullAudioBackend> m_backend = std::make_shared<plat::NullAudioBackend>();
  std::atomic<DWORD> m_now{100000};
  std::unique_ptr<TDirectSound> m_device;
  std::unique_ptr<SoundManager> m_manager;
  LoggingFrame m_frame;
};

TEST_F(FrameWindowSound, ASynchronousSoundReturnsOnceItHasStopped) {
  ASSERT_EQ(m_device->Create(kMainWindow), 1);
  TSound* sound = m_frame.PlayFrameSound(L"SND_SHORT", 1, FALSE, TRUE);
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->GetStatus(), TSound::Stopped);
  EXPECT_EQ(m_frame.GetFrameSoundState(), 2);
  EXPECT_GT(m_app.m_nServicePasses, 0);
}

TEST_F(FrameWindowSound, AnAsynchronousSoundReturnsAtOnceAndTheSameOneRestarts) {
  ASSERT_EQ(m_device->Create(kMainWindow), 1);
  TSound* first = m_frame.PlayFrameSound(L"SND_SHORT", 1, TRUE, TRUE);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetStatus(), TSound::Playing);
  EXPECT_EQ(m_frame.GetFrameSoundState(), 1);
  EXPECT_EQ(m_app.m_nServicePasses, 0);
  EXPECT_EQ(m_frame.PlayFrameSound(L"SND_SHORT", 1, TRUE, TRUE), first) << "same name and tag: no reload";
  TSound* other = m_frame.PlayFrameSound(L"SND_SHORT", 2, TRUE, TRUE);
  EXPECT_NE(other, nullptr);
  EXPECT_TRUE(first->IsFinished()) << "another tag replaces the sound";
}

TEST_F(FrameWindowSound, TheSynchronousWaitEndsInEveryFailureCase) {
  plat::MessageBoxRecorder boxes;
  // A missing sound: nothing to wait for, and the message when asked for.
  EXPECT_EQ(m_frame.PlayFrameSound(L"SND_MISSING", 1, FALSE, TRUE), nullptr);
  ASSERT_EQ(boxes.Requests().size(), 1u);
  EXPECT_EQ(boxes.Requests()[0].text, L"Sound not found:  SND_MISSING");
  EXPECT_EQ(m_frame.PlayFrameSound(L"SND_MISSING", 1, FALSE, FALSE), nullptr);
  EXPECT_EQ(boxes.Requests().size(), 1u);

  // No device: the sound cannot play; the stop it reports at once ends the wait.
  TSound* mute = m_frame.PlayFrameSound(L"SND_SHORT", 1, FALSE, TRUE);
  ASSERT_NE(mute, nullptr);
  EXPECT_EQ(m_frame.GetFrameSoundState(), 2);
  EXPECT_EQ(m_app.m_nServicePasses, 0) << "no wait at all";

  // Playing, but its stop never arrives (no manager passes): the wait ends at its bound.
  ASSERT_EQ(m_device->Create(kMainWindow), 1);
  m_app.SetSoundServices(m_device.get(), nullptr);
  const DWORD before = m_now;
  TSound* stuck = m_frame.PlayFrameSound(L"SND_SHORT", 2, FALSE, TRUE);
  ASSERT_NE(stuck, nullptr);
  EXPECT_EQ(m_frame.GetFrameSoundState(), 2);
  const DWORD waited = m_now - before;
  EXPECT_GE(waited, 300 + TFrameWindow::kFrameSoundMarginMs);
  EXPECT_LE(waited, 300 + TFrameWindow::kFrameSoundMarginMs + 100);
  m_app.SetSoundServices(m_device.get(), m_manager.get());
}

}  // namespace
