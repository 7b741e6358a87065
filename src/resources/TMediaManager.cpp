/*
 * Moves media entries from a waiting queue to an active list and takes them out when their objects
 * finish. Add gives an entry its id and makes this manager the object's owner, Update decides when
 * the head of the queue may start, and StartNext plays it. OnMediaEvent and OnMediaFinished later
 * remove it. Notifications are only collected along the way and reach the listener when
 * FlushNotifications is called.
 */
#include "resources/TMediaManager.h"

#include "framework/base/Trace.h"
#include "resources/TMediaObject.h"

// Halting comes first, since ClearAll only detaches objects; after both, no queued or active
// object still points at this manager.
TMediaManager::~TMediaManager() {
  StopAll(1);
  ClearAll();
  DeleteListener();
}

// Takes no lock itself: its callers already hold m_mutex.
void TMediaManager::Notify(DWORD code, TMediaObject* object, DWORD count1, DWORD count2, DWORD id) {
  m_notifications.push_back({code, object, count1, count2, id});
}

int TMediaManager::FlushNotifications() {
  std::lock_guard lock(m_mutex);
  while (!m_notifications.empty()) {
    const MediaNotification notification = m_notifications.front();
    // Taken off before delivery, so a listener that calls back into FlushNotifications does not
    // get it twice. Without a listener, or when muted, it is dropped rather than kept.
    m_notifications.pop_front();
    if (m_pListener && !m_bMute) m_pListener->OnNotification(notification);
  }
  return 0;
}

void TMediaManager::ClearAll() {
  std::lock_guard lock(m_mutex);
  for (auto* list : {&m_queue, &m_active}) {
    for (auto& entry : *list) entry->m_pObject->SetOwner(nullptr);
    list->clear();
  }
  // Frees a queue held by a mode 1 entry, since the detached object has no manager left to report
  // to.
  m_bReady = 1;
}

void TMediaManager::StartQueue() {
  std::lock_guard lock(m_mutex);
  if (m_queue.empty()) {
    TraceError(L"MediaManager: Can't start empty queue");
    return;
  }
  // Only the state changes here; the first entry starts in a later Update.
  m_iState = Running;
  if (m_pListener) Notify(MediaNotification::QueueStarted, nullptr, static_cast<DWORD>(m_queue.size()), 0, 0);
}

void TMediaManager::StopAll(int notify) {
  std::lock_guard lock(m_mutex);
  // Both counts are taken before the swap empties m_active; queued entries stay queued.
  const auto queued = static_cast<DWORD>(m_queue.size());
  const auto active = static_cast<DWORD>(m_active.size());
  // Taken off the list first: a stopped object reports its stop back to this manager.
  std::list<std::unique_ptr<MediaEntry>> stopping;
  stopping.swap(m_active);
  for (auto& entry : stopping) {
    entry->m_pObject->SetOwner(nullptr);
    entry->m_pObject->Halt(0);
  }
  m_iState = Stopped;
  if (m_pListener && notify) Notify(MediaNotification::QueueDone, nullptr, queued, active, 0);
}

void TMediaManager::PauseAll() {
  std::lock_guard lock(m_mutex);
  if (m_iState != Running) return;
  m_iState = Paused;
  for (auto& entry : m_active) entry->m_pObject->Pause();
}

void TMediaManager::ResumeAll() {
  std::lock_guard lock(m_mutex);
  if (m_iState != Paused) return;
  m_iState = Running;
  for (auto& entry : m_active) entry->m_pObject->ResumeIfPaused();
}

void TMediaManager::DeleteListener() {
  std::lock_guard lock(m_mutex);
  m_pListener.reset();
}

int TMediaManager::Add(std::unique_ptr<MediaEntry> entry) {
  std::lock_guard lock(m_mutex);
  if (entry->m_pObject == nullptr || !entry->m_pObject->m_bReady) {
    TraceError(L"TMediaManager: Media Can't Be Added");
    return 0;
  }
  // Ids start at 1, so the 0 returned on refusal cannot be mistaken for one.
  entry->m_iId = m_iNextId++;
  entry->m_pObject->SetOwner(this);
  const int id = entry->m_iId;
  m_queue.push_back(std::move(entry));
  return id;
}

int TMediaManager::AddItem(TMediaObject* object, int startMode, int wait) {
  auto entry = std::make_unique<MediaEntry>();
  entry->m_pObject = object;
  entry->m_iStartMode = startMode;
  entry->m_bWait = wait;
  return Add(std::move(entry));
}

int TMediaManager::AddNamedItem1(TMediaObject* object, const ResourceKey& name, int startMode, int wait) {
  return AddNamedItem(object, name, ResourceKey(), 0, startMode, wait);
}

int TMediaManager::AddNamedItem(TMediaObject* object, const ResourceKey& name, const ResourceKey& second, int value,
                                int startMode, int wait) {
  auto entry = std::make_unique<MediaEntry>();
  entry->m_pObject = object;
  entry->m_iStartMode = startMode;
  entry->m_bWait = wait;
  // Marks the keys as usable: StartNext passes them to PrepareFromNames if the content is not
  // ready by then.
  entry->m_bNames = 1;
  entry->m_first = name;
  entry->m_second = second;
  entry->m_iValue = value;
  return Add(std::move(entry));
}

void TMediaManager::RemoveQueued(TMediaObject* object) {
  std::lock_guard lock(m_mutex);
  m_queue.remove_if([object](const std::unique_ptr<MediaEntry>& entry) {
    if (entry->m_pObject != object) return false;
    object->SetOwner(nullptr);
    return true;
  });
}

void TMediaManager::OnMediaFinished(TMediaObject* object) {
  std::lock_guard lock(m_mutex);
  int lastId = 0;
  bool found = false;
  m_active.remove_if([&](const std::unique_ptr<MediaEntry>& entry) {
    if (entry->m_pObject != object) return false;
    object->SetOwner(nullptr);
    lastId = entry->m_iId;
    found = true;
    return true;
  });
  // A report for an object that is no longer active, such as one arriving after StopAll, ends here
  // without notifications.
  if (!found) return;
  if (m_pListener) Notify(MediaNotification::Finished, object, 0, 0, static_cast<DWORD>(lastId));
  if (m_queue.empty() && m_active.empty()) Notify(MediaNotification::QueueDone, nullptr, 0, 0, 0);
}

void TMediaManager::OnMediaEvent(TMediaObject* object, int code) {
  if (code != 1 && code != 6) return;
  std::lock_guard lock(m_mutex);
  // Only the object that holds the queue frees it: with id 3 awaited, a finish of id 2 leaves
  // m_bReady at 0.
  if (object->m_iMediaId == m_iWaitedId) m_bReady = 1;
  object->OnFinishedHook();
  OnMediaFinished(object);
}

void TMediaManager::Update() {
  std::lock_guard lock(m_mutex);
  if (m_queue.empty()) return;
  const MediaEntry& first = *m_queue.front();
  // Three things hold the head back: it waits for the active objects to finish, the queue is not
  // running, or a mode 1 entry has not reported its end.
  if ((first.m_bWait && !m_active.empty()) || m_iState != Running || !m_bReady) return;
  if (first.m_iStartMode == 0) {
    StartNext();
  } else if (first.m_iStartMode == 1) {
    // The queue is held before the object plays, so that a stop it reports at once frees it.
    m_bReady = 0;
    // The id is read before StartNext, because the entry may be gone once its object has played.
    m_iWaitedId = first.m_iId;
    StartNext();
  }
}

void TMediaManager::StartNext() {
  std::lock_guard lock(m_mutex);
  if (m_queue.empty()) return;
  std::unique_ptr<MediaEntry> entry = std::move(m_queue.front());
  m_queue.pop_front();
  TMediaObject* object = entry->m_pObject;
  if (!object->m_bContentReady && entry->m_bNames) object->PrepareFromNames(entry->m_first, entry->m_second, entry->m_iValue);
  // Set again because an object queued twice loses its owner when its first run finishes.
  object->SetOwner(this);
  // Needed before Play, as OnMediaEvent compares it with m_iWaitedId.
  object->m_iMediaId = entry->m_iId;
  const int id = entry->m_iId;
  // Active before it plays: a stop reported during Play finds the entry.
  m_active.push_back(std::move(entry));
  m_pCurrent = object;
  if (m_pListener) Notify(MediaNotification::Started, object, 0, 0, static_cast<DWORD>(id));
  object->OnStartHook();
  object->Play(1);
}

void TMediaManager::SetListener(std::unique_ptr<TMediaListener> listener) {
  std::lock_guard lock(m_mutex);
  // Replacing destroys the previous listener; null leaves none.
  m_pListener = std::move(listener);
}

void TMediaManager::SetMute(int mute) {
  std::lock_guard lock(m_mutex);
  m_bMute = mute;
}

int TMediaManager::State() const {
  std::lock_guard lock(m_mutex);
  return m_iState;
}

int TMediaManager::QueuedCount() const {
  std::lock_guard lock(m_mutex);
  return static_cast<int>(m_queue.size());
}

int TMediaManager::ActiveCount() const {
  std::lock_guard lock(m_mutex);
  return static_cast<int>(m_active.size());
}

int TMediaManager::PendingNotifications() const {
  std::lock_guard lock(m_mutex);
  return static_cast<int>(m_notifications.size());
}

// The object started last, which may have finished since.
TMediaObject* TMediaManager::Current() const {
  std::lock_guard lock(m_mutex);
  return m_pCurrent;
}
