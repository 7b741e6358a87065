// The list of live sounds and the 50 ms timer that, on its own thread, refills every
// streamed sound's buffer and dispatches every sound's events.
//
// The global sound mutex guards the list and is held for the timer's whole pass; it is
// always taken before a sound's own mutex. The UI thread's idle pass deletes finished
// sounds. Shutting down stops every sound and releases the device; the next sound that
// starts opens it again.
#pragma once

#include "framework/base/TMultimediaTimer.h"

#include <list>
#include <mutex>

class TSound;

class SoundManager {
 public:
  SoundManager();
  SoundManager(const SoundManager&) = delete;
  SoundManager& operator=(const SoundManager&) = delete;
  virtual ~SoundManager();

  virtual void CallIdleHooks();

  void StartTimer();
  void AddSound(TSound* sound);
  void RemoveSound(TSound* sound);
  void DeleteFinishedSounds();
  void ShutDown();
  void StartUp();

  // The timer's function (the user value names the manager): a pass, once the refill is enabled.
  static void OnTimer(DWORD user);
  // One pass under the global mutex: every sound refilled, then every sound's events.
  int Pass();

  bool Contains(const TSound* sound) const;

  static std::recursive_mutex& GlobalMutex();

 private:
  DWORD m_dwId = 0;
  std::list<TSound*> m_sounds;
  TMultimediaTimer m_timer;
};
