// A sound device on the null audio backend with one clock for the device and the sounds,
// the application's sound device and manager, and the refill pass run by the test.
#pragma once

#include "SoundWaves.h"
#include "framework/base/AppVariables.h"
#include "framework/base/TMemberCallback.h"
#include "framework/base/WinApp.h"
#include "platform/core/MessageBoxRecorder.h"
#include "platform/core/TraceSink.h"
#include "platform/sound/NullAudioBackend.h"
#include "resources/SoundClock.h"
#include "resources/SoundEvent.h"
#include "resources/SoundManager.h"
#include "resources/TDirectSound.h"
#include "resources/TSound.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace soundtest {

inline const HWND kMainWindow = reinterpret_cast<HWND>(7);

// Records the event codes a sound hands to its listener.
class EventLog {
 public:
  void OnEvent(SoundEvent* event) {
    std::lock_guard lock(m_mutex);
    m_codes.push_back(event->m_iCode);
    m_last = *event;
  }
  std::vector<int> Codes() {
    std::lock_guard lock(m_mutex);
    return m_codes;
  }
  SoundEvent Last() {
    std::lock_guard lock(m_mutex);
    return m_last;
  }
  TMemberCallback<EventLog, SoundEvent> Callback() { return {this, &EventLog::OnEvent}; }

 private:
  std::mutex m_mutex;
  std::vector<int> m_codes;
  SoundEvent m_last;
};

// The application of the sound tests: it holds the sound device and manager and a settings
// store with the text of the no-sound-card message.
class SoundTestApp : public TWinApp {
 public:
  AppVariables* GetAppVariables() override {
    if (!m_pAppVariables) {
      m_pAppVariables = std::make_unique<AppVariables>();
      m_pAppVariables->ParseLine(L"IDS_NO_SOUND_CARD = \"No sound card was found.\"");
    }
    return m_pAppVariables.get();
  }
  void SetResources(TResourceManager* manager) { m_pResourceManager = manager; }
  void SetSoundServices(TDirectSound* device, SoundManager* manager) {
    m_pSoundDevice = device;
    m_pSoundManager = manager;
  }
};

class SoundBench : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::SetAudioBackend(m_backend);
    SoundClock::SetSource([this] { return m_now.load(); });
    plat::SetTraceResponder([this](plat::TraceChannel channel, std::wstring_view line) {
      std::lock_guard lock(m_traceMutex);
      (channel == plat::TraceChannel::Error ? m_errors : m_lines).emplace_back(line);
    });
    m_device = std::make_unique<TDirectSound>();
    m_manager = std::make_unique<SoundManager>();
    m_app.SetSoundServices(m_device.get(), m_manager.get());
  }

  void TearDown() override {
    for (TSound* sound : m_sounds) {
      if (m_manager->Contains(sound)) sound->Kill();
    }
    m_manager->DeleteFinishedSounds();
    m_app.SetSoundServices(nullptr, nullptr);
    m_manager.reset();
    m_device.reset();
    SoundClock::SetSource(nullptr);
    plat::SetAudioBackend(nullptr);
    plat::SetTraceResponder(nullptr);
  }

  void OpenDevice() { ASSERT_EQ(m_device->Create(kMainWindow), 1); }

  // Runs the device, the clock and the 50 ms refill for the given time.
  void Run(DWORD milliseconds) {
    for (DWORD t = 0; t < milliseconds; t += 50) {
      m_backend->Advance(50);
      m_now += 50;
      m_manager->Pass();
    }
  }

  // A sound on its own resource (22050 Hz mono), kept for clean-up.
  TSound* MakeSound(const std::vector<std::int16_t>& samples, int flags) {
    auto* sound = new TSound(m_manager.get(), soundwaves::MakeResource(soundwaves::WaveFile(22050, samples)),
                             1, flags);
    m_sounds.push_back(sound);
    return sound;
  }
  TSound* Named(const std::wstring& name, int flags) {
    auto* sound = new TSound(name, 3, flags);
    m_sounds.push_back(sound);
    return sound;
  }

  bool Traced(const std::vector<std::wstring>& lines, const std::wstring& text) {
    std::lock_guard lock(m_traceMutex);
    for (const auto& line : lines) {
      if (line == text) return true;
    }
    return false;
  }

  SoundTestApp m_app;
  std::shared_ptr<plat::NullAudioBackend> m_backend = std::make_shared<plat::NullAudioBackend>();
  std::atomic<DWORD> m_now{100000};
  std::mutex m_traceMutex;
  std::vector<std::wstring> m_lines;
  std::vector<std::wstring> m_errors;
  plat::MessageBoxRecorder m_boxes;
  std::unique_ptr<TDirectSound> m_device;
  std::unique_ptr<SoundManager> m_manager;
  std::vector<TSound*> m_sounds;
};

}  // namespace soundtest
