// Plays media objects one after another or side by side.
//
// Users queue objects with a start mode and start the queue; the UI thread's idle pass
// (Update) starts the queued objects. An entry of mode 1 holds the queue until its object
// reports that it stopped (OnMediaEvent, which arrives on the sound timer's thread).
// A recursive mutex guards the lists, the state and the notifications; the manager calls
// its objects with it held, so an object must not wait for another thread that needs it.
#pragma once

#include "resources/MediaEntry.h"
#include "resources/MediaNotification.h"
#include "resources/TMediaListener.h"

#include <deque>
#include <list>
#include <memory>
#include <mutex>

class TMediaObject;

class TMediaManager {
 public:
  enum State { Running = 0, Stopped = 1, Paused = 2 };

  TMediaManager() = default;
  TMediaManager(const TMediaManager&) = delete;
  TMediaManager& operator=(const TMediaManager&) = delete;
  virtual ~TMediaManager();

  virtual int FlushNotifications();
  virtual void ClearAll();
  virtual void StartQueue();
  virtual void StopAll(int notify);
  virtual void PauseAll();
  virtual void ResumeAll();
  virtual void DeleteListener();
  virtual int AddNamedItem1(TMediaObject* object, const ResourceKey& name, int startMode, int wait);
  virtual int AddNamedItem(TMediaObject* object, const ResourceKey& name, const ResourceKey& second, int value,
                           int startMode, int wait);
  virtual int AddItem(TMediaObject* object, int startMode, int wait);
  virtual void RemoveQueued(TMediaObject* object);
  virtual void OnMediaFinished(TMediaObject* object);
  virtual void StartNext();

  // The idle pass: starts the first queued entry when it may start.
  void Update();
  // An object's event (any thread): codes 1 and 6 mean the object finished.
  void OnMediaEvent(TMediaObject* object, int code);

  void SetListener(std::unique_ptr<TMediaListener> listener);
  void SetMute(int mute);

  int State() const;
  int QueuedCount() const;
  int ActiveCount() const;
  int PendingNotifications() const;
  TMediaObject* Current() const;

 private:
  int Add(std::unique_ptr<MediaEntry> entry);
  void Notify(DWORD code, TMediaObject* object, DWORD count1, DWORD count2, DWORD id);

  mutable std::recursive_mutex m_mutex;
  std::list<std::unique_ptr<MediaEntry>> m_queue;
  std::list<std::unique_ptr<MediaEntry>> m_active;
  std::deque<MediaNotification> m_notifications;
  int m_iState = Stopped;
  int m_iNextId = 1;
  int m_bReady = 1;
  int m_bMute = 0;
  int m_iWaitedId = 0;
  TMediaObject* m_pCurrent = nullptr;
  std::unique_ptr<TMediaListener> m_pListener;
};
