/*
 * Keeps the list of sounds and drives them from a periodic timer. The timer carries only a number,
 * which OnTimer looks up under the global mutex, so a tick that comes after the manager's
 * destruction finds no entry and does nothing. Pass then works through the list that the other
 * methods add to and remove from. The mutex is recursive because locked calls nest on one thread,
 * as Pass does inside OnTimer.
 */
#include "resources/SoundManager.h"

#include "framework/base/Trace.h"
#include "framework/base/WinApp.h"
#include "resources/TDirectSound.h"
#include "resources/TSound.h"

#include <algorithm>
#include <atomic>
#include <map>

namespace {

constexpr UINT kRefillPeriodMs = 50;

// Set whenever the timer is started, never cleared.
std::atomic<bool> g_bRefillEnabled{false};

// The timer's user value is 32 bits wide: it names the manager by a number (under the
// global sound mutex).
std::map<DWORD, SoundManager*>& Managers() {
  static std::map<DWORD, SoundManager*> managers;
  return managers;
}
DWORD g_dwLastManagerId = 0;

}  // namespace

std::recursive_mutex& SoundManager::GlobalMutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

SoundManager::SoundManager() {
  std::lock_guard lock(GlobalMutex());
  m_dwId = ++g_dwLastManagerId;
  Managers()[m_dwId] = this;
}

SoundManager::~SoundManager() {
  for (TSound* sound : m_sounds) {
    sound->Stop(0);
    if (sound->HasKeepFlag()) sound->DetachFromManager();
  }
  m_timer.Stop();
  std::lock_guard lock(GlobalMutex());
  Managers().erase(m_dwId);
  std::list<TSound*> sounds;
  // The member list is emptied first, so a RemoveSound call made while a sound is deleted or
  // detached cannot disturb the loop below.
  sounds.swap(m_sounds);
  for (TSound* sound : sounds) {
    sound->Stop(0);
    if (sound->IsFinished()) {
      delete sound;
    } else {
      sound->DetachFromManager();
    }
  }
}

void SoundManager::StartTimer() {
  g_bRefillEnabled = true;
  m_timer.Start(kRefillPeriodMs, &SoundManager::OnTimer, m_dwId);
}

void SoundManager::OnTimer(DWORD user) {
  if (!g_bRefillEnabled) return;
  std::lock_guard lock(GlobalMutex());
  const auto it = Managers().find(user);
  if (it != Managers().end()) it->second->Pass();
}

int SoundManager::Pass() {
  std::lock_guard lock(GlobalMutex());
  for (TSound* sound : m_sounds) sound->FillBuffer();
  // A separate loop, so slow event handling cannot delay the refill of another sound in this pass.
  for (TSound* sound : m_sounds) sound->DispatchEvents();
  return 1;
}

void SoundManager::AddSound(TSound* sound) {
  if (sound == nullptr) return;
  std::lock_guard lock(GlobalMutex());
  // A sound already in the list is not entered twice, so one refill per pass holds.
  if (std::find(m_sounds.begin(), m_sounds.end(), sound) == m_sounds.end()) m_sounds.push_front(sound);
}

void SoundManager::RemoveSound(TSound* sound) {
  Trace(L"removing Sound: %p", static_cast<const void*>(sound));
  std::lock_guard lock(GlobalMutex());
  m_sounds.remove(sound);
}

void SoundManager::DeleteFinishedSounds() {
  std::lock_guard lock(GlobalMutex());
  for (auto it = m_sounds.begin(); it != m_sounds.end();) {
    TSound* sound = *it;
    if (!sound->IsFinished()) {
      ++it;
      continue;
    }
    // Erased before the delete, so the iterator has already moved on when the sound goes away.
    it = m_sounds.erase(it);
    sound->Stop(0);
    sound->DeleteListeners();
    delete sound;
  }
}

void SoundManager::CallIdleHooks() {
  std::lock_guard lock(GlobalMutex());
  for (TSound* sound : m_sounds) sound->OnIdle();
}

void SoundManager::ShutDown() {
  Trace(L"SoundManager Shutting Down");
  m_timer.Stop();
  for (TSound* sound : m_sounds) sound->ShutDown();
  // The device goes last, after the sounds that were listed have been shut down.
  if (TDirectSound* device = GetSoundDevice()) device->Release();
  Trace(L"SoundManager ShutDown");
}

void SoundManager::StartUp() {
  if (TDirectSound* device = GetSoundDevice()) device->Create(nullptr);
  Trace(L"SoundManager Starting Up");
  StartTimer();
  for (TSound* sound : m_sounds) sound->Start();
  Trace(L"SoundManager Started");
}

bool SoundManager::Contains(const TSound* sound) const {
  std::lock_guard lock(GlobalMutex());
  return std::find(m_sounds.begin(), m_sounds.end(), sound) != m_sounds.end();
}
