#include "platform/movie/MoviePlayer.h"

#include <algorithm>
#include <chrono>

#include "platform/core/TraceSink.h"
#include "platform/movie/MovieClock.h"
#include "platform/movie/MovieDecoder.h"
#include "platform/movie/MovieSound.h"
#include "platform/movie/MovieTime.h"

namespace plat {

namespace {

// Pictures decoded ahead, and the most kept while the sound is being decoded further.
constexpr std::size_t kFramesAhead = 6;
constexpr std::size_t kFramesMost = 16;
// Taking pictures wakes the worker once no more than this many are left ahead, so that it decodes
// several in one go instead of waking for each.
constexpr std::size_t kFramesRefill = kFramesAhead / 2;
// Sound decoded ahead (frames), and the most kept while pictures are being decoded further.
constexpr std::size_t kSoundAhead = kMovieSoundRate * 3 / 10;
constexpr std::size_t kSoundMost = kMovieSoundRate * 5;
// The most silence put in front of sound that starts late.
constexpr std::int64_t kLongestGap = kMovieSoundRate * 2;
constexpr auto kWorkerPoll = std::chrono::milliseconds(5);
}  // namespace

std::unique_ptr<MoviePlayer> MoviePlayer::Open(const std::string& path, std::string* reason) {
  auto decoder = MovieDecoder::Open(path, reason);
  if (!decoder) return nullptr;
  return std::unique_ptr<MoviePlayer>(new MoviePlayer(std::move(decoder)));
}

MoviePlayer::MoviePlayer(std::unique_ptr<MovieDecoder> decoder)
    : m_pDecoder(std::move(decoder)),
      m_iWidth(m_pDecoder->Width()),
      m_iHeight(m_pDecoder->Height()),
      m_bHasVideo(m_pDecoder->HasVideo()),
      m_bHasSound(m_pDecoder->HasSound()),
      m_llDuration(m_pDecoder->Duration()) {
  m_worker = std::thread([this] { Work(); });
}

MoviePlayer::~MoviePlayer() {
  {
    std::lock_guard lock(m_mutex);
    m_bQuit = true;
  }
  m_wake.notify_all();
  m_worker.join();
}

int MoviePlayer::Duration() const { return static_cast<int>(TicksToUnits(m_llDuration)); }

void MoviePlayer::SetSoundWindow(HWND window) {
  std::lock_guard lock(m_mutex);
  m_hSoundWindow = window;
}

void MoviePlayer::SetVolume(int volume) {
  std::lock_guard lock(m_mutex);
  m_iVolume = volume;
  if (m_pSound) m_pSound->SetVolume(volume);
}

void MoviePlayer::Seek(int units) {
  const std::int64_t target = UnitsToTicks(std::max(0, units));
  std::unique_ptr<MovieSound> released;
  {
    std::lock_guard lock(m_mutex);
    // Going again where the last seek went, with nothing taken or played since, would only decode
    // the same pictures from the key frame once more (a window seeks on Create and on PlaySegment).
    if (m_bSeekFresh && !m_bRunning && target == m_llSeek && target == m_llPosition) return;
    m_bSeekPending = true;
    m_bSeekFresh = true;
    m_llSeek = target;
    m_llPosition = m_llSeek;
    m_bRunning = false;
    m_bSilent = false;
    m_bIdle = false;
    released = std::move(m_pSound);
    ResetPicturesLocked();
    m_pcm.clear();
  }
  m_wake.notify_all();
}

void MoviePlayer::Start() {
  {
    std::lock_guard lock(m_mutex);
    if (m_bStartWanted) return;
    m_bStartWanted = true;
    m_bIdle = false;
  }
  m_wake.notify_all();
}

void MoviePlayer::Stop() {
  std::unique_ptr<MovieSound> released;
  {
    std::lock_guard lock(m_mutex);
    m_bStartWanted = false;
    if (!m_bRunning) return;
    m_llPosition = NowLocked();
    m_bRunning = false;
    released = std::move(m_pSound);
    if (released || m_bSilent) {
      // What was written ahead of the play cursor is gone with the buffer, and a movie running
      // silently kept no sound: decode again from here, so that the next start has its sound.
      m_bSilent = false;
      m_bSeekPending = true;
      m_bSeekFresh = true;
      m_llSeek = m_llPosition;
      ResetPicturesLocked();
      m_pcm.clear();
    }
    m_bIdle = false;
  }
  m_wake.notify_all();
}

bool MoviePlayer::IsStarted() const {
  std::lock_guard lock(m_mutex);
  return m_bStartWanted;
}

std::int64_t MoviePlayer::NowLocked() const {
  if (!m_bRunning) return m_llPosition;
  if (m_pSound) return m_llPosition + SoundFramesToTicks(m_pSound->Played());
  return m_llPosition + (MovieClockNow() - m_llClockStart) * kMovieTicksPerSecond / 1000000;
}

int MoviePlayer::CurrentTime() const {
  std::lock_guard lock(m_mutex);
  return static_cast<int>(TicksToUnits(NowLocked()));
}

bool MoviePlayer::AtEnd() const {
  std::lock_guard lock(m_mutex);
  if (m_bSeekPending) return false;
  if ((m_bHasVideo && !PicturesDoneLocked()) || (m_bHasSound && !m_bSoundEnded)) return false;
  const std::int64_t now = NowLocked();
  return now >= m_llDataEnd && (m_frames.empty() || m_frames.back().m_llStart <= now);
}

bool MoviePlayer::TakeDueFrame() {
  bool taken = false;
  bool wake = false;
  // The pictures replaced are let go of after the lock: the worker need not wait for that.
  std::vector<DecodedPicture> replaced;
  {
    std::lock_guard lock(m_mutex);
    const std::int64_t now = NowLocked();
    while (!m_frames.empty() && m_frames.front().m_llStart <= now) {
      if (taken) ++m_nDropped;
      replaced.push_back(std::move(m_current));
      m_current = std::move(m_frames.front());
      m_frames.pop_front();
      taken = true;
    }
    if (taken) {
      m_bIdle = false;
      m_bSeekFresh = false;
    }
    wake = taken && m_frames.size() <= kFramesRefill;
  }
  if (wake) m_wake.notify_all();
  return taken;
}

std::int64_t MoviePlayer::NextFrameTicks() const {
  std::lock_guard lock(m_mutex);
  return m_frames.empty() ? -1 : m_frames.front().m_llStart;
}

int MoviePlayer::Dropped() const {
  std::lock_guard lock(m_mutex);
  return m_nDropped;
}

bool MoviePlayer::IsSilent() const {
  std::lock_guard lock(m_mutex);
  return m_bSilent;
}

bool MoviePlayer::WaitSettled(DWORD timeoutMs) const {
  std::unique_lock lock(m_mutex);
  m_bIdle = false;
  m_wake.notify_all();
  return m_settled.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] {
    return m_bQuit || (m_bIdle && !m_bSeekPending && (!m_bStartWanted || m_bRunning));
  });
}

bool MoviePlayer::WaitPicture(DWORD timeoutMs) const {
  std::unique_lock lock(m_mutex);
  return m_settled.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] {
    return m_bQuit || !m_frames.empty() || !m_bHasVideo || (PicturesDoneLocked() && !m_bSeekPending);
  });
}

void MoviePlayer::ConvertCurrent(int width, int height, MovieFrame* out) {
  m_painter.Convert(m_current, width, height, out);
}

bool MoviePlayer::DrawCurrent(int width, int height, std::uint8_t* bits, int stride) {
  return m_current.m_frame && m_painter.ConvertInto(m_current.m_frame.get(), width, height, bits, stride);
}

void MoviePlayer::ResetPicturesLocked() { m_frames.clear(); }

bool MoviePlayer::PicturesDoneLocked() const { return m_bVideoEnded; }

void MoviePlayer::PushFrameLocked(DecodedPicture&& picture) {
  // Of the pictures before a seek's target only the last one is kept, to show there should the
  // data end before it; once the target's picture comes it is not needed.
  if (picture.m_llEnd <= m_llSeek) {
    m_frames.clear();
  } else {
    while (!m_frames.empty() && m_frames.front().m_llEnd <= m_llSeek) m_frames.pop_front();
  }
  m_frames.push_back(std::move(picture));
  if (m_frames.size() > kFramesMost) {
    m_frames.pop_front();
    ++m_nDropped;
  }
}

bool MoviePlayer::PrerolledLocked() const {
  const bool pictures = !m_bHasVideo || !m_frames.empty() || PicturesDoneLocked();
  const bool sound = !m_bHasSound || m_pcm.size() / 2 >= kSoundAhead || m_bSoundEnded;
  return pictures && sound;
}

bool MoviePlayer::NeedsPicturesLocked() const {
  return m_bHasVideo && !m_bVideoEnded && m_frames.size() < kFramesAhead;
}

bool MoviePlayer::NeedsSoundLocked() const {
  if (!m_bHasSound || m_bSoundEnded) return false;
  if (m_bRunning && !m_pSound) {
    // Playing silently: the sound is decoded only to find where it ends.
    return m_llSeek + SoundFramesToTicks(m_llPcmFrames) < NowLocked() + SoundFramesToTicks(kSoundAhead);
  }
  return m_pcm.size() / 2 < kSoundAhead;
}

void MoviePlayer::BeginRunning(std::unique_lock<std::mutex>& lock) {
  const HWND window = m_hSoundWindow;
  const int volume = m_iVolume;
  std::unique_ptr<MovieSound> sound;
  if (m_bHasSound) {
    lock.unlock();
    sound = MovieSound::Create(window, volume);
    lock.lock();
    if (!m_bStartWanted || m_bSeekPending || m_bQuit || m_bRunning) {
      lock.unlock();
      sound.reset();
      lock.lock();
      return;
    }
  }
  m_bSilent = m_bHasSound && !sound;
  if (m_bSilent) {
    m_pcm.clear();
    TraceWrite(TraceChannel::Error, L"Movie: no sound output, the movie plays silently\n");
  }
  m_pSound = std::move(sound);
  if (m_pSound) {
    FeedSound(lock);
    m_pSound->Start();
  }
  m_llClockStart = MovieClockNow();
  m_bRunning = true;
  m_bSeekFresh = false;
}

void MoviePlayer::FeedSound(std::unique_lock<std::mutex>&) {
  const std::int64_t room = m_pSound->Room();
  const std::int64_t have = static_cast<std::int64_t>(m_pcm.size() / 2);
  const std::int64_t take = std::min(room, have);
  if (take > 0) {
    std::vector<std::int16_t> block(m_pcm.begin(), m_pcm.begin() + take * 2);
    m_pcm.erase(m_pcm.begin(), m_pcm.begin() + take * 2);
    m_pSound->Write(block.data(), take);
  }
  if (room > take && m_bSoundEnded) m_pSound->Write(nullptr, room - take);
}

bool MoviePlayer::Step(std::unique_lock<std::mutex>& lock) {
  if (m_bQuit) return false;
  if (m_bSeekPending) {
    const std::int64_t target = m_llSeek;
    m_bSeekPending = false;
    ResetPicturesLocked();
    m_pcm.clear();
    m_llPcmFrames = 0;
    m_bVideoEnded = false;
    m_bSoundEnded = false;
    m_llDataEnd = 0;
    UnlockAndTell(lock);
    m_pDecoder->Seek(target);
    lock.lock();
    return true;
  }
  if (m_bStartWanted && !m_bRunning && PrerolledLocked()) {
    BeginRunning(lock);
    // The worker may have gone idle while the converter finished the preroll: going idle again
    // after the start tells the waiters.
    m_bIdle = false;
    return true;
  }
  if (m_bRunning && m_pSound) FeedSound(lock);
  if (!NeedsPicturesLocked() && !NeedsSoundLocked()) {
    if (!m_bIdle) {
      m_bIdle = true;
      m_bTellWaiters = true;
    }
    if (m_bTellWaiters) {
      // Told without the lock; what changed meanwhile is looked at again before waiting.
      UnlockAndTell(lock);
      lock.lock();
      return true;
    }
    m_wake.wait_for(lock, kWorkerPoll);
    return true;
  }
  m_bIdle = false;
  const std::int64_t late = m_bRunning ? NowLocked() : -1;
  UnlockAndTell(lock);
  const MovieDecoder::Piece piece = m_pDecoder->Next();
  std::vector<std::int16_t> samples;
  DecodedPicture picture;
  bool skipped = false;
  if (piece == MovieDecoder::Piece::Picture) {
    skipped = m_pDecoder->PictureEnd() <= late;
    if (skipped) {
      picture.m_llStart = m_pDecoder->PictureStart();
      picture.m_llEnd = m_pDecoder->PictureEnd();
    } else {
      picture = m_pDecoder->TakeDecodedPicture();
    }
  } else if (piece == MovieDecoder::Piece::Sound) {
    samples = m_pDecoder->Sound();
  }
  lock.lock();
  if (m_bSeekPending || m_bQuit) return true;
  switch (piece) {
    case MovieDecoder::Piece::Picture:
      m_llDataEnd = std::max(m_llDataEnd, picture.m_llEnd);
      if (skipped || !picture.m_frame) {
        // Pictures before a seek's target were never meant to be shown.
        if (picture.m_llEnd > m_llSeek) ++m_nDropped;
        break;
      }
      PushFrameLocked(std::move(picture));
      m_bTellWaiters = true;
      break;
    case MovieDecoder::Piece::Sound: {
      const std::int64_t count = static_cast<std::int64_t>(samples.size() / 2);
      const std::int64_t start = m_pDecoder->SoundStart();
      m_llDataEnd = std::max(m_llDataEnd, start + SoundFramesToTicks(count));
      const std::int64_t offset = TicksToSoundFrames(start - m_llSeek);
      if (offset + count <= m_llPcmFrames) break;
      const bool keep = !m_bSilent && m_pcm.size() / 2 < kSoundMost;
      if (offset > m_llPcmFrames) {
        const std::int64_t gap = std::min(offset - m_llPcmFrames, kLongestGap);
        if (keep) m_pcm.insert(m_pcm.end(), static_cast<std::size_t>(gap * 2), 0);
        m_llPcmFrames += gap;
      }
      const std::int64_t skip = std::max<std::int64_t>(0, m_llPcmFrames - offset);
      if (skip < count) {
        if (keep) m_pcm.insert(m_pcm.end(), samples.begin() + skip * 2, samples.end());
        m_llPcmFrames += count - skip;
      }
      break;
    }
    case MovieDecoder::Piece::End:
      m_bVideoEnded = true;
      m_bSoundEnded = true;
      m_bTellWaiters = true;
      break;
  }
  return true;
}

void MoviePlayer::UnlockAndTell(std::unique_lock<std::mutex>& lock) {
  const bool tell = m_bTellWaiters;
  m_bTellWaiters = false;
  lock.unlock();
  if (tell) m_settled.notify_all();
}

void MoviePlayer::Work() {
  std::unique_lock lock(m_mutex);
  while (Step(lock)) {
  }
  UnlockAndTell(lock);
}

}  // namespace plat
