// Plays one sound resource on a secondary buffer of its own: loaded whole, or streamed
// through a ring of at most two seconds that the sound manager's 50 ms timer refills.
//
// Threads: the UI thread constructs, plays, pauses, stops, kills and changes listeners; the
// sound timer's thread refills (FillBuffer, with the global sound mutex held) and dispatches
// events (DispatchEvents). The sound's own mutex guards its state, buffer and event list.
// Listeners and the owner run on the timer thread without that mutex, from a copy of the
// listener list; RemoveListener waits for a dispatch in progress, so once it returns no
// removed listener runs again. A listener must therefore never wait for the UI thread.
// A sound that cannot play (no resource, no device, no buffer) makes its stopped event at
// once and dispatches it on the caller's thread, so nobody waits for a sound that never starts.
#pragma once

#include "platform/sound/DirectSoundBuffer.h"
#include "resources/SoundEvent.h"
#include "resources/TMediaObject.h"

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class SoundManager;
class TCallback;
class TResourceSound;

class TSound : public TMediaObject {
 public:
  enum Status : WORD { Playing = 1, Stopped = 4, PausedStatus = 5 };
  enum Flags : int { Loop = 1, Keep = 4, Stream = 16, DelayedStart = 32 };

  // Gets the sound resource of that name from the resource manager (a private instance),
  // or "SND_SOUNDMISSING" when there is none.
  TSound(const std::wstring& name, int cacheClass, int playFlags);
  // Plays a resource its creator built; owned: the sound deletes it.
  TSound(SoundManager* manager, TResourceSound* resource, int ownsResource, int playFlags);
  ~TSound() override;

  int IsPlaying() override;
  // 1 when playing; 0 (and a stopped event at once) when the sound cannot play.
  int Play(int unused) override;
  int Stop(int unused) override;
  int Pause() override;
  int ResumeIfPaused() override;
  virtual int FillBuffer();
  virtual int Resume();
  virtual void DispatchEvents();
  virtual void OnIdle() {}

  void SetPlayFlags(int flags);
  int SetPan(int pan);
  void Kill();
  // Keeps a copy of the callback; target is the object it calls, for RemoveListener.
  void AddListener(const TCallback& callback, const void* target);
  // Deletes every listener of that target.
  void RemoveListener(const void* target);
  void SaveWave(const std::wstring& path);
  void SetEventInfo(int valueA, int valueB, std::wstring name);

  // Used by the sound manager.
  void Start();
  void ShutDown();
  void DeleteListeners();
  int IsFinished() const { return m_bFinished.load(); }
  int HasKeepFlag() const;
  void DetachFromManager();

  WORD GetStatus() const;
  DWORD Duration() const;
  DWORD BufferSize() const;
  int HasBuffer() const;

 private:
  int MyStop();
  void StartUp();
  void RecomputeDuration();
  int CreateBuffer();
  int WriteWaveData(DWORD bytes);
  int WriteSilence(DWORD bytes);
  DWORD GetFreeBytes() const;
  int PlayBuffer(DWORD flags);
  void SetStatus(WORD status);
  void ReleaseResource();
  DWORD StartTimeFromNow() const;
  // A sound that cannot play says so at once: a stopped event, dispatched on this thread.
  void ReportCannotPlay();

  std::wstring m_strName;
  int m_iEventA = 0;
  int m_iEventB = 0;
  TResourceSound* m_pResource = nullptr;
  int m_bOwnsResource = 0;
  std::unique_ptr<plat::DirectSoundBuffer> m_pBuffer;
  SoundManager* m_pSoundManager = nullptr;
  DWORD m_dwTotal = 0;
  DWORD m_dwWritten = 0;
  DWORD m_dwBufferSize = 0;
  DWORD m_dwWriteCursor = 0;
  int m_bLoop = 0;
  int m_bKeep = 0;
  int m_bStream = 0;
  int m_bDelayedStart = 0;
  DWORD m_dwPauseTime = 0;
  DWORD m_dwStartTime = 0;
  DWORD m_dwDuration = 0;
  WORD m_wStatus = Stopped;
  std::atomic<int> m_bFinished{0};
  struct Listener {
    std::shared_ptr<TCallback> m_pCallback;  // shared with a dispatch in progress
    const void* m_pTarget = nullptr;
  };
  std::vector<Listener> m_listeners;
  std::deque<SoundEvent> m_events;
  mutable std::recursive_mutex m_mutex;
  std::recursive_mutex m_dispatchMutex;
};
