/*
 * Plays one sound resource by copying its decoded PCM into a DirectSound buffer and judging its
 * end by the clock. Play rewinds the resource, lets StartUp build a buffer when there is none, and
 * starts it. A loaded sound is written whole in StartUp; a streamed one is filled by Resume and
 * topped up by FillBuffer. For a streamed sound m_dwWritten counts the PCM taken from the
 * resource, while m_dwWriteCursor is the ring offset where the next bytes go. Status changes are
 * queued under m_mutex, and DispatchEvents delivers them after letting go of it.
 */
#include "resources/TSound.h"

#include "framework/base/TCallback.h"
#include "framework/base/Trace.h"
#include "framework/base/WinApp.h"
#include "platform/core/File.h"
#include "resources/SoundClock.h"
#include "resources/SoundManager.h"
#include "resources/ResourceType.h"
#include "resources/TResourceManager.h"
#include "resources/TResourceSound.h"
#include "resources/TDirectSound.h"
#include "resources/TMediaManager.h"
#include "resources/TraceDSResult.h"

#include <cstring>

namespace {

const wchar_t kSource[] = L".\\Sound";
// Added to the start time, not to the buffer's start: elapsed time stays 0 this long, so a 2000 ms
// sound is taken as over 3500 ms after Play.
constexpr DWORD kDelayedStartMs = 1500;

const wchar_t* PanErrorText(HRESULT hr) {
  switch (hr) {
    case DSERR_OUTOFMEMORY: return L"DS Error: DSERR_OUTOFMEMORY";
    case DSERR_INVALIDPARAM: return L"DS Error: DSERR_INVALIDPARAM";
    case DSERR_ALLOCATED: return L"DS Error: DSERR_ALLOCATED";
    case DSERR_INVALIDCALL: return L"DS Error: DSERR_INVALIDCALL";
    case DSERR_PRIOLEVELNEEDED: return L"DS Error: DSERR_PRIOLEVELNEEDED";
    case DSERR_BUFFERLOST: return L"DS Error: DSERR_BUFFERLOST";
    case DSERR_UNINITIALIZED: return L"DS Error: DSERR_UNINITIALIZED";
    default: return L"DS Error: Undefined Error!";
  }
}

// A private instance of the named sound from the resource manager; null when there is none
// or it has no data.
TResourceSound* AcquireSound(const std::wstring& name, int cacheClass) {
  TResourceManager* manager = GetResourceManager();
  if (manager == nullptr) return nullptr;
  TResource* resource = manager->GetResource(ResourceType::Sound, name, TRUE, cacheClass);
  auto* sound = dynamic_cast<TResourceSound*>(resource);
  if (sound != nullptr && sound->m_pStream != nullptr) return sound;
  // A resource of another class or without a stream is given back here, so the caller owes a
  // release only for a non-null result.
  if (resource != nullptr) manager->ReleaseResource(resource);
  return nullptr;
}

int EventCode(WORD status) {
  switch (status) {
    case TSound::Playing: return SoundEvent::Started;
    case TSound::Stopped: return SoundEvent::Stopped;
    case TSound::PausedStatus: return SoundEvent::Paused;
    default: return SoundEvent::Other;
  }
}

}  // namespace

TSound::TSound(const std::wstring& name, int cacheClass, int playFlags) {
  m_pResource = AcquireSound(name, cacheClass);
  if (m_pResource == nullptr) m_pResource = AcquireSound(L"SND_SOUNDMISSING", cacheClass);
  if (m_pResource == nullptr) {
    m_bReady = 0;
    TraceError(L"TSound: Could not get sound resource %s", name);
    return;
  }
  m_bReady = 1;
  // Also registers the sound with the manager, which a sound without a resource does not reach.
  SetPlayFlags(playFlags);
}

TSound::TSound(SoundManager* manager, TResourceSound* resource, int ownsResource, int playFlags)
    : m_pResource(resource), m_bOwnsResource(ownsResource), m_pSoundManager(manager) {
  if (resource == nullptr || resource->m_pStream == nullptr) {
    m_bReady = 0;
    TraceError(L"TSound: Resource is NULL");
    return;
  }
  m_bReady = 1;
  m_bLoop = (playFlags & Loop) != 0;
  m_bKeep = (playFlags & Keep) != 0;
  m_bStream = (playFlags & Stream) != 0;
  m_bDelayedStart = (playFlags & DelayedStart) != 0;
  m_dwTotal = resource->m_dwPCMLength;
  RecomputeDuration();
  // Done last: once the manager knows the sound, the timer thread can call FillBuffer, which needs
  // the flags, total and duration.
  if (m_pSoundManager) m_pSoundManager->AddSound(this);
}

TSound::~TSound() {
  Trace(L"TSound: %p being deleted", static_cast<const void*>(this));
  // Waits for a timer pass in progress; a sound the manager deletes is already off its list.
  if (SoundManager* manager = m_pSoundManager) {
    // m_mutex must not be held yet. The timer thread takes it in FillBuffer while holding the
    // global sound mutex, so waiting for that thread with m_mutex locked would deadlock.
    if (manager->Contains(this)) manager->RemoveSound(this);
  }
  std::lock_guard lock(m_mutex);
  m_pBuffer.reset();
  m_events.clear();
  m_listeners.clear();
  ReleaseResource();
}

void TSound::SetPlayFlags(int flags) {
  {
    std::lock_guard lock(m_mutex);
    m_bLoop = (flags & Loop) != 0;
    m_bKeep = (flags & Keep) != 0;
    m_bStream = (flags & Stream) != 0;
    m_bDelayedStart = (flags & DelayedStart) != 0;
    if (m_pResource) {
      m_dwWritten = 0;
      m_dwTotal = m_pResource->m_dwPCMLength;
      RecomputeDuration();
      SetPan(static_cast<int>(m_pResource->m_adwRecord[0]));
    }
    m_pSoundManager = GetSoundManager();
  }
  // Called after the lock has ended, to keep the timer thread's order: global sound mutex first,
  // then m_mutex.
  if (m_pSoundManager) m_pSoundManager->AddSound(this);
}

void TSound::RecomputeDuration() {
  WAVEFORMATEX format;
  if (m_pResource == nullptr || !m_pResource->GetPCMFormat(&format) ||
      format.nAvgBytesPerSec == 0) {
    // With a duration of 0, FillBuffer finds the sound over on its first pass.
    m_dwDuration = 0;
    return;
  }
  // The product needs 64 bits, as it passes the DWORD range from 4,294,968 bytes on. Example:
  // 441000 bytes at 176400 bytes a second give 2500 ms.
  m_dwDuration = static_cast<DWORD>(static_cast<std::uint64_t>(m_dwTotal) * 1000 / format.nAvgBytesPerSec);
}

DWORD TSound::StartTimeFromNow() const { return SoundClock::Now() + (m_bDelayedStart ? kDelayedStartMs : 0); }

int TSound::IsPlaying() {
  std::lock_guard lock(m_mutex);
  return m_wStatus == Playing;
}

WORD TSound::GetStatus() const {
  std::lock_guard lock(m_mutex);
  return m_wStatus;
}

DWORD TSound::Duration() const {
  std::lock_guard lock(m_mutex);
  return m_dwDuration;
}

DWORD TSound::BufferSize() const {
  std::lock_guard lock(m_mutex);
  return m_dwBufferSize;
}

int TSound::HasBuffer() const {
  std::lock_guard lock(m_mutex);
  return m_pBuffer != nullptr;
}

int TSound::HasKeepFlag() const {
  std::lock_guard lock(m_mutex);
  return m_bKeep;
}

void TSound::DetachFromManager() {
  std::lock_guard lock(m_mutex);
  // With a null manager the destructor skips the removal from the list.
  m_pSoundManager = nullptr;
}

int TSound::CreateBuffer() {
  m_pBuffer.reset();
  TDirectSound* device = GetSoundDevice();
  plat::DirectSound* ds = device ? device->Device() : nullptr;
  WAVEFORMATEX format;
  if (ds == nullptr || m_pResource == nullptr || !m_pResource->GetPCMFormat(&format)) return 0;
  DWORD size = m_dwTotal;
  // A streamed sound gets two seconds at most: at 176400 bytes a second a ten-second sound has a
  // ring of 352800 bytes, a one-second sound one of 176400.
  if (m_bStream) size = std::min(size, 2 * format.nAvgBytesPerSec);
  DSBUFFERDESC desc;
  desc.dwSize = sizeof desc;
  desc.dwFlags = DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;
  desc.dwBufferBytes = size;
  desc.lpwfxFormat = &format;
  const HRESULT hr = ds->CreateSoundBuffer(&desc, &m_pBuffer);
  TraceDSResult(kSource, __LINE__, hr);
  if (FAILED(hr)) m_pBuffer.reset();
  // The size the buffer reports, not the one asked for, since the ring arithmetic in GetFreeBytes
  // and WriteWaveData wraps at it.
  m_dwBufferSize = m_pBuffer ? m_pBuffer->Size() : 0;
  return m_pBuffer != nullptr;
}

void TSound::Start() {
  Trace(L"TSound: %p Starting Up", static_cast<const void*>(this));
  StartUp();
}

// Prepares the sound without playing it. Play calls this with m_mutex already held, which works
// because the mutex is recursive.
void TSound::StartUp() {
  std::lock_guard lock(m_mutex);
  m_dwStartTime = StartTimeFromNow();
  m_dwPauseTime = 0;
  m_bReady = 1;
  RecomputeDuration();
  if (m_pResource == nullptr) {
    TraceError(L"TSound: No Resource");
    return;
  }
  m_dwWriteCursor = 0;
  TDirectSound* device = GetSoundDevice();
  if (device == nullptr || device->Device() == nullptr) {
    // A missing device gets one chance: the manager's start-up may create it, so the device is
    // asked for again afterwards.
    if (SoundManager* manager = GetSoundManager()) manager->StartUp();
    device = GetSoundDevice();
    if (device == nullptr || device->Device() == nullptr) Trace(L"NO DIRECTSOUND ???????????????????");
  }
  // The manager's start-up may have prepared this sound already: only one buffer remains.
  CreateBuffer();
  if (!m_pBuffer) {
    m_bReady = 0;
    TraceError(L"TSound: Sound buffer is NULL");
    return;
  }
  m_dwWriteCursor = 0;
  // A streamed ring stays unfilled here because Resume fills it; filling it in both places would
  // take the first two seconds from the resource twice.
  if (!m_bStream) WriteWaveData(m_dwBufferSize);
}

int TSound::PlayBuffer(DWORD flags) {
  HRESULT hr = m_pBuffer->Play(0, 0, flags);
  TraceDSResult(kSource, __LINE__, hr);
  // A lost buffer must be restored before it can play, so this case gets one more try; the result
  // is that of the last Play.
  if (hr == DSERR_BUFFERLOST) {
    hr = m_pBuffer->Restore();
    TraceDSResult(kSource, __LINE__, hr);
    hr = m_pBuffer->Play(0, 0, flags);
    TraceDSResult(kSource, __LINE__, hr);
  }
  return SUCCEEDED(hr);
}

void TSound::ReportCannotPlay() {
  {
    std::lock_guard lock(m_mutex);
    if (m_wStatus != Stopped) {
      SetStatus(Stopped);
    } else {
      // SetStatus makes no event when the status stays the same, so for a sound that is already
      // stopped the event is queued by hand. Otherwise a waiting listener would hear nothing.
      m_events.push_back({this, SoundEvent::Stopped, m_iEventA, m_iEventB, m_strName, Owner() != nullptr});
    }
  }
  // Never waits for the timer thread (which may be waiting for the caller's media manager):
  // a dispatch in progress there delivers the event itself.
  std::unique_lock dispatching(m_dispatchMutex, std::try_to_lock);
  // DispatchEvents locks m_dispatchMutex a second time on this thread, which the recursive mutex
  // allows.
  if (dispatching.owns_lock()) DispatchEvents();
}

int TSound::Play(int) {
  int result = 0;
  {
    std::lock_guard lock(m_mutex);
    if (m_pResource == nullptr) {
      result = 0;
    } else {
      const bool paused = m_wStatus == PausedStatus;
      // A paused sound goes on where it stopped: its buffer and its data agree.
      if (!paused) {
        m_pResource->Rewind();
        m_dwWritten = 0;
      }
      // MyStop drops the buffer, so a stopped sound gets a new one here. The rewind above has to
      // come first, because StartUp reads a loaded sound's data from the current position.
      if (!m_pBuffer) StartUp();
      if (m_bStream) {
        result = Resume();
      } else if (m_pBuffer) {
        if (!paused) m_pBuffer->SetCurrentPosition(0);
        if (PlayBuffer(m_bLoop ? DSBPLAY_LOOPING : 0)) {
          if (paused) {
            // Moves the start time forward by the length of the pause, so the pause doesn't count
            // as played time. Example: started at 1000, paused at 3000, resumed at 8000 gives a
            // start of 6000, and the elapsed time is still 2000.
            m_dwStartTime += SoundClock::Now() - m_dwPauseTime;
            m_dwPauseTime = 0;
          } else {
            m_dwStartTime = StartTimeFromNow();
          }
          SetStatus(Playing);
          result = 1;
        }
      }
    }
  }
  // Resume reports failure with 0 or 6, and both end here. The report waits until m_mutex is
  // released, because it may run listeners on this thread.
  if (result != 1) ReportCannotPlay();
  return result == 1 ? 1 : 0;
}

int TSound::Resume() {
  std::lock_guard lock(m_mutex);
  if (!m_bReady || !m_pBuffer) return 6;
  if (m_wStatus == PausedStatus) {
    m_dwStartTime += SoundClock::Now() - m_dwPauseTime;
    m_dwPauseTime = 0;
  } else {
    // Played again while playing: the ring starts over at 0 with the data from its start.
    m_pBuffer->SetCurrentPosition(0);
    m_dwWriteCursor = 0;
    // A full write brings the write cursor back to 0, where playback begins, so GetFreeBytes then
    // yields just what has been played since.
    if (WriteWaveData(m_dwBufferSize)) m_dwWritten += m_dwBufferSize;
    m_dwStartTime = StartTimeFromNow();
  }
  // The ring loops whether or not the Loop flag is set; FillBuffer decides by the clock when the
  // sound ends or starts over.
  if (!PlayBuffer(DSBPLAY_LOOPING)) return 0;
  SetStatus(Playing);
  return 1;
}

int TSound::ResumeIfPaused() {
  // A sound that isn't paused has nothing to resume, which counts as success.
  if (GetStatus() != PausedStatus) return 1;
  return Play(1);
}

// The caller holds m_mutex. Stopping drops the buffer, so a second call returns 0 and makes no
// further event.
int TSound::MyStop() {
  Trace(L"TSound: %p MyStop  Buffer: %p  Init: %d", static_cast<const void*>(this),
        static_cast<const void*>(m_pBuffer.get()), static_cast<int>(m_bReady));
  if (!m_bReady || !m_pBuffer) return 0;
  TraceDSResult(kSource, __LINE__, m_pBuffer->Stop());
  m_pBuffer.reset();
  if (m_bRewindOnStop && m_pResource) {
    m_pResource->Rewind();
    m_dwWritten = 0;
    m_dwWriteCursor = 0;
  }
  SetStatus(Stopped);
  return 1;
}

int TSound::Stop(int) {
  std::lock_guard lock(m_mutex);
  return MyStop();
}

int TSound::Pause() {
  std::lock_guard lock(m_mutex);
  Trace(L"TSound: %p Pause  Buffer: %p  Init: %d", static_cast<const void*>(this),
        static_cast<const void*>(m_pBuffer.get()), static_cast<int>(m_bReady));
  if (!m_bReady || !m_pBuffer) return 0;
  // Unlike a stop, a pause keeps the buffer, its position and the ring's contents, which Play
  // relies on to go on from there. In another status the call changes nothing and still returns 1.
  if (m_wStatus == Playing) {
    TraceDSResult(kSource, __LINE__, m_pBuffer->Stop());
    m_dwPauseTime = SoundClock::Now();
    SetStatus(PausedStatus);
  }
  return 1;
}

void TSound::ReleaseResource() {
  if (m_pResource == nullptr) return;
  // An owned resource is deleted, a borrowed one goes back to the resource manager. The pointer is
  // cleared afterwards, so the destructor can call this again after Kill.
  if (m_bOwnsResource) {
    delete m_pResource;
  } else {
    if (TResourceManager* manager = GetResourceManager()) manager->ReleaseResource(m_pResource);
  }
  m_pResource = nullptr;
}

void TSound::Kill() {
  Trace(L"TSound: %p FillBuffer Kill Calling MyStop", static_cast<const void*>(this));
  std::lock_guard lock(m_mutex);
  // Has to run before ReleaseResource, as it may still rewind the resource. Afterwards Play finds
  // no resource and reports that it cannot play.
  MyStop();
  m_bFinished = 1;
  ReleaseResource();
}

void TSound::ShutDown() {
  Trace(L"TSound: %p Shutting Down", static_cast<const void*>(this));
  std::lock_guard lock(m_mutex);
  // The resource stays, so a later Start or Play can build the buffer again.
  MyStop();
  m_pBuffer.reset();
}

// Bytes from the write cursor up to the play cursor, which have been played and may be
// overwritten; the buffer must exist. In a ring of 1000 with the write cursor at 800, a play
// position of 900 gives 100 and one of 300 gives 300 + 1000 - 800 = 500. Equal cursors mean a full
// ring, and a failed query also gives 0, so nothing is written.
DWORD TSound::GetFreeBytes() const {
  DWORD play = 0;
  DWORD write = 0;
  if (FAILED(m_pBuffer->GetCurrentPosition(&play, &write))) return 0;
  return play >= m_dwWriteCursor ? play - m_dwWriteCursor : play + m_dwBufferSize - m_dwWriteCursor;
}

int TSound::WriteWaveData(DWORD bytes) {
  void* part1 = nullptr;
  void* part2 = nullptr;
  DWORD bytes1 = 0;
  DWORD bytes2 = 0;
  // A region that runs past the end of the ring comes back in two parts. Example: 500 bytes at
  // cursor 800 in a ring of 1000 are 200 bytes at 800 and 300 at 0, and the cursor ends at 300.
  const HRESULT hr = m_pBuffer->Lock(m_dwWriteCursor, bytes, &part1, &bytes1, &part2, &bytes2, 0);
  if (FAILED(hr)) {
    TraceDSResult(kSource, __LINE__, hr);
    TraceError(L"TSound: Error, unable to lock sound buffer");
    return 0;
  }
  int ok = 1;
  const DWORD got1 = m_pResource->Read(part1, bytes1);
  if (got1 < bytes1) {
    TraceError(L"TSound: Error, read failure");
    ok = 0;
  }
  DWORD got2 = 0;
  if (part2 != nullptr && bytes2 != 0) {
    got2 = m_pResource->Read(part2, bytes2);
    if (got2 < bytes2) {
      TraceError(L"TSound: Error, read failure");
      ok = 0;
    }
  }
  // Moves by the bytes really read. After a short read the result is 0, and the callers don't add
  // to m_dwWritten.
  m_dwWriteCursor = (m_dwWriteCursor + got1 + got2) % m_dwBufferSize;
  TraceDSResult(kSource, __LINE__, m_pBuffer->Unlock(part1, got1, part2, got2));
  return ok;
}

int TSound::WriteSilence(DWORD bytes) {
  // A looping sound needs no silence, since FillBuffer writes its data again from the play cursor
  // when the duration is over.
  if (m_bLoop) return 1;
  void* part1 = nullptr;
  void* part2 = nullptr;
  DWORD bytes1 = 0;
  DWORD bytes2 = 0;
  const HRESULT hr = m_pBuffer->Lock(m_dwWriteCursor, bytes, &part1, &bytes1, &part2, &bytes2, 0);
  if (FAILED(hr)) return hr == DSERR_INVALIDCALL ? 1 : 0;
  WAVEFORMATEX format;
  m_pResource->GetPCMFormat(&format);
  // 8-bit PCM is unsigned with its middle at 128; wider samples are signed, with silence at 0.
  const int fill = format.wBitsPerSample == 8 ? 128 : 0;
  std::memset(part1, fill, bytes1);
  if (part2 != nullptr) std::memset(part2, fill, bytes2);
  m_dwWriteCursor = (m_dwWriteCursor + bytes1 + bytes2) % m_dwBufferSize;
  TraceDSResult(kSource, __LINE__, m_pBuffer->Unlock(part1, bytes1, part2, bytes2));
  return 1;
}

// One timer pass: finds out by the clock whether the sound is still running, then refills the
// ring, starts a loop over or ends the sound. Returns 0 when there is nothing playing.
int TSound::FillBuffer() {
  bool callIdle = false;
  {
    std::lock_guard lock(m_mutex);
    if (!m_pBuffer || m_wStatus != Playing || m_pResource == nullptr) return 0;
    const DWORD remaining = m_dwWritten >= m_dwTotal ? 0 : m_dwTotal - m_dwWritten;
    const DWORD now = SoundClock::Now();
    // The signed difference covers a start still to come and a clock that wraps. With now at 1000
    // and a delayed start at 2500 it is -1500, so elapsed is 0; a start at 0xFFFFFF00 and now at
    // 0x100 give 512.
    const auto sinceStart = static_cast<std::int32_t>(now - m_dwStartTime);
    const DWORD elapsed = sinceStart > 0 ? static_cast<DWORD>(sinceStart) : 0;
    const bool running = elapsed < m_dwDuration;
    // A loaded sound has no ring to refill; unless it loops, it is stopped here once its duration
    // has passed.
    if (!m_bStream) {
      if (!running && !m_bLoop) {
        MyStop();
        m_pResource->Rewind();
        m_dwWritten = 0;
      }
    } else if (running) {
      const DWORD free = GetFreeBytes();
      if (free == 0) return 1;
      // The data is used up but the ring still plays, so played regions are silenced; otherwise
      // old data would be heard again before the clock ends the sound.
      if (remaining == 0) {
        if (!WriteSilence(free)) TraceError(L"TSound: WriteSilence failed");
      } else if (remaining >= free) {
        if (WriteWaveData(free)) {
          m_dwWritten += free;
        } else {
          TraceError(L"TSound: WriteWaveData failed");
        }
      } else if (WriteWaveData(remaining)) {
        m_dwWritten += remaining;
        if (!WriteSilence(free - remaining)) TraceError(L"TSound: WriteSilence failed");
      } else {
        TraceError(L"TSound: WriteWaveData failed");
      }
    } else if (m_bLoop) {
      m_pResource->Rewind();
      m_dwWritten = 0;
      m_dwStartTime = StartTimeFromNow();
      // The ring has played out: refill all of it from the play cursor, so the data starts
      // again at once instead of after a second pass through stale data.
      DWORD play = 0;
      DWORD write = 0;
      if (SUCCEEDED(m_pBuffer->GetCurrentPosition(&play, &write))) {
        m_dwWriteCursor = play;
        // Limited to the total, because the ring may be larger than the data.
        if (WriteWaveData(std::min(m_dwBufferSize, m_dwTotal))) m_dwWritten = std::min(m_dwBufferSize, m_dwTotal);
      }
    } else {
      MyStop();
      // MyStop rewinds only when m_bRewindOnStop is set; here the data goes back to its start in
      // either case.
      m_pResource->Rewind();
      m_dwWritten = 0;
      // A kept sound stays usable and is told that it is idle; without the flag it is marked
      // finished, which the manager can query through IsFinished.
      if (m_bKeep) {
        callIdle = true;
      } else {
        m_bFinished = 1;
      }
    }
  }
  // Called after the lock has ended, so an override doesn't run inside this method's hold on
  // m_mutex.
  if (callIdle) OnIdle();
  return 1;
}

// The caller holds m_mutex. The event takes a copy of the values and name and notes whether there
// is an owner, so a later SetEventInfo doesn't change events already queued.
void TSound::SetStatus(WORD status) {
  if (status == m_wStatus) return;
  Trace(L"TSound: %p Setting Status to :%d", static_cast<const void*>(this), static_cast<int>(status));
  m_wStatus = status;
  m_events.push_back({this, EventCode(status), m_iEventA, m_iEventB, m_strName, Owner() != nullptr});
}

// Takes one event at a time, oldest first, until the queue is empty, so events that a listener
// causes are delivered in the same call. m_dispatchMutex stays locked throughout and keeps two
// threads from delivering at once.
void TSound::DispatchEvents() {
  std::lock_guard dispatching(m_dispatchMutex);
  for (;;) {
    SoundEvent event;
    std::vector<Listener> listeners;
    {
      std::lock_guard lock(m_mutex);
      if (m_events.empty()) return;
      event = std::move(m_events.front());
      m_events.pop_front();
      // The copy shares the callbacks, so one that removes its own listener while running stays
      // alive until its call returns.
      listeners = m_listeners;
    }
    for (const auto& listener : listeners) listener.m_pCallback->Invoke(&event);
    if (event.m_bHadOwner) {
      // The owner is asked for again, as it may have gone since the event was queued.
      if (TMediaManager* owner = Owner()) owner->OnMediaEvent(this, event.m_iCode);
    }
  }
}

void TSound::AddListener(const TCallback& callback, const void* target) {
  // The clone is made before m_mutex is taken, so the callback's copying code runs outside it.
  Listener listener{std::shared_ptr<TCallback>(callback.Clone()), target};
  std::lock_guard lock(m_mutex);
  m_listeners.push_back(std::move(listener));
}

void TSound::RemoveListener(const void* target) {
  // Waits for a dispatch in progress: afterwards no removed listener runs again.
  std::lock_guard dispatching(m_dispatchMutex);
  std::lock_guard lock(m_mutex);
  std::erase_if(m_listeners, [target](const Listener& listener) { return listener.m_pTarget == target; });
}

void TSound::DeleteListeners() {
  // Same order as in DispatchEvents, m_dispatchMutex before m_mutex; the reverse could deadlock
  // with a dispatch in progress.
  std::lock_guard dispatching(m_dispatchMutex);
  std::lock_guard lock(m_mutex);
  m_listeners.clear();
}

int TSound::SetPan(int pan) {
  std::lock_guard lock(m_mutex);
  if (!m_bReady || !m_pBuffer || pan < DSBPAN_LEFT || pan > DSBPAN_RIGHT) return 0;
  // The resource is there whenever a buffer is, because CreateBuffer needs one and Kill drops the
  // buffer first. The pan is recorded before the device call and stays recorded if that fails.
  m_pResource->m_adwRecord[0] = static_cast<DWORD>(pan);
  const HRESULT hr = m_pBuffer->SetPan(pan);
  if (FAILED(hr)) {
    TraceError(PanErrorText(hr));
    return 0;
  }
  return 1;
}

void TSound::SetEventInfo(int valueA, int valueB, std::wstring name) {
  std::lock_guard lock(m_mutex);
  m_iEventA = valueA;
  m_iEventB = valueB;
  m_strName = std::move(name);
}

void TSound::SaveWave(const std::wstring& path) {
  std::lock_guard lock(m_mutex);
  if (m_pResource == nullptr) return;
  plat::CFile file;
  if (!file.Open(path, plat::CFile::modeCreate | plat::CFile::modeWrite)) return;
  WAVEFORMATEX format;
  m_pResource->GetPCMFormat(&format);
  format.cbSize = 0;
  // The whole sound from its start; the sizes are those of the data really written.
  m_pResource->Rewind();
  auto writeU32 = [&file](DWORD v) {
    // RIFF sizes are little-endian, so the bytes are laid out one by one, whatever the machine's
    // own order.
    std::uint8_t b[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                         static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
    file.Write(b, 4);
  };
  try {
    file.Write("RIFF", 4);
    // 38 is what follows this field before the data: 4 for "WAVE", 8 + 18 for the format chunk and
    // 8 for the data chunk's header. Both sizes are provisional until the data has been written.
    writeU32(38);
    file.Write("WAVEfmt ", 8);
    writeU32(18);
    file.Write(&format, sizeof format);
    file.Write("data", 4);
    writeU32(0);
    DWORD written = 0;
    std::vector<std::uint8_t> chunk(16384);
    while (written < m_dwTotal) {
      const DWORD want = std::min<DWORD>(static_cast<DWORD>(chunk.size()), m_dwTotal - written);
      const DWORD got = m_pResource->Read(chunk.data(), want);
      // Data that ends before m_dwTotal ends the loop early, and the sizes below then follow the
      // bytes written.
      if (got == 0) break;
      file.Write(chunk.data(), got);
      written += got;
    }
    // Offset 4 holds the RIFF size and offset 42 the data size: 1000 bytes of PCM give 1038 and
    // 1000.
    file.Seek(4, plat::CFile::begin);
    writeU32(38 + written);
    file.Seek(42, plat::CFile::begin);
    writeU32(written);
    file.Close();
  } catch (const plat::CFileException&) {
    file.Abort();
  }
  // Saving moved the read position that playback also uses, so the resource and m_dwWritten go
  // back to the start together.
  m_pResource->Rewind();
  m_dwWritten = 0;
}
