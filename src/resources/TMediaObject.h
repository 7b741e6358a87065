// The base of playable media: what the media manager queues, starts, pauses and stops.
//
// The owner is set by the media manager while the object is queued or active; it is read
// on the sound timer's thread when events are dispatched, hence atomic.
#pragma once

#include "resources/ResourceKey.h"

#include <atomic>

class TMediaManager;

class TMediaObject {
 public:
  TMediaObject() = default;
  TMediaObject(const TMediaObject&) = delete;
  TMediaObject& operator=(const TMediaObject&) = delete;
  // Tells the owner to drop the object from its active list and its queue.
  virtual ~TMediaObject();

  virtual int IsPlaying() = 0;
  virtual int Play(int unused) = 0;
  virtual int Stop(int unused) = 0;
  // The stop the media manager uses; the same as Stop.
  virtual int Halt(int unused) { return Stop(unused); }
  virtual int Pause() = 0;
  // Plays again when paused; otherwise returns 1.
  virtual int ResumeIfPaused() = 0;
  // Called by the media manager before Play.
  virtual void OnStartHook() {}
  // Called by the media manager when the object reports that it stopped.
  virtual void OnFinishedHook() {}
  // Asked of an object whose content is not ready, with the names it was queued with.
  virtual void PrepareFromNames(ResourceKey first, ResourceKey second, int value) {}

  TMediaManager* Owner() const { return m_pOwner.load(); }
  void SetOwner(TMediaManager* owner) { m_pOwner.store(owner); }

  std::atomic<int> m_bContentReady{1};
  std::atomic<int> m_bRewindOnStop{1};
  std::atomic<int> m_bReady{0};
  std::atomic<int> m_iMediaId{0};

 private:
  std::atomic<TMediaManager*> m_pOwner{nullptr};
};
