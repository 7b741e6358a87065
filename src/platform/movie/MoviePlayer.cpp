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
// Sound decoded ahead (frames), and the most kept while pictures are being decoded further.
constexpr std::size_t kSoundAhead = kMovieSoundRate * 3 / 10;
constexpr std::size_t kSoundMost = kMovieSoundRate * 5;
// The most silence put in front of sound that starts late.
constexpr std::int64_t kLongestGap = kMovieSoundRate * 2;
constexpr auto kWorkerPoll = std::chrono::milliseconds(5);
// Pixel buffers kept for reuse: enough for every picture decoded ahead and the one shown, so that
// a steady movie allocates (and the system zeroes) no picture memory.
constexpr std::size_t kSpareBuffers = kFramesAhead + 2;

// Pixel buffers that closed movies leave behind, for the next movie to use: fresh memory costs a
// page fault per page as the first picture is written into it. At most kPoolBytes are kept.
class PixelPool {
 public:
  static PixelPool& Get() {
    static PixelPool pool;
    return pool;
  }
  std::vector<std::uint32_t> Take() {
    std::lock_guard lock(m_mutex);
    if (m_buffers.empty()) return {};
    std::vector<std::uint32_t> pixels = std::move(m_buffers.back());
    m_buffers.pop_back();
    m_bytes -= Bytes(pixels);
    return pixels;
  }
  void Give(std::vector<std::uint32_t>&& pixels) {
    if (pixels.empty()) return;
    std::lock_guard lock(m_mutex);
    if (m_bytes + Bytes(pixels) > kPoolBytes) return;
    m_bytes += Bytes(pixels);
    m_buffers.push_back(std::move(pixels));
  }

 private:
  static constexpr std::size_t kPoolBytes = 16u << 20;
  static std::size_t Bytes(const std::vector<std::uint32_t>& pixels) { return pixels.capacity() * sizeof(std::uint32_t); }

  std::mutex m_mutex;
  std::vector<std::vector<std::uint32_t>> m_buffers;
  std::size_t m_bytes = 0;
};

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
  m_pSound.reset();
  PixelPool& pool = PixelPool::Get();
  for (MovieFrame& frame : m_frames) pool.Give(std::move(frame.m_pixels));
  for (auto& pixels : m_spare) pool.Give(std::move(pixels));
  pool.Give(std::move(m_current.m_pixels));
}

int MoviePlayer::Duration() const { return static_cast<int>(TicksToUnits(m_llDuration)); }

void MoviePlayer::SetOutputSize(int width, int height) {
  std::lock_guard lock(m_mutex);
  m_iOutputWidth = std::max(0, width);
  m_iOutputHeight = std::max(0, height);
}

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
  std::unique_ptr<MovieSound> released;
  {
    std::lock_guard lock(m_mutex);
    m_bSeekPending = true;
    m_llSeek = UnitsToTicks(std::max(0, units));
    m_llPosition = m_llSeek;
    m_bRunning = false;
    m_bIdle = false;
    released = std::move(m_pSound);
    ClearFramesLocked();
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
    if (released) {
      // What was written ahead of the play cursor is gone with the buffer: decode again from here.
      m_bSeekPending = true;
      m_llSeek = m_llPosition;
      ClearFramesLocked();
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
  if ((m_bHasVideo && !m_bVideoEnded) || (m_bHasSound && !m_bSoundEnded)) return false;
  const std::int64_t now = NowLocked();
  return now >= m_llDataEnd && (m_frames.empty() || m_frames.back().m_llStart <= now);
}

bool MoviePlayer::TakeDueFrame() {
  bool taken = false;
  {
    std::lock_guard lock(m_mutex);
    const std::int64_t now = NowLocked();
    while (!m_frames.empty() && m_frames.front().m_llStart <= now) {
      if (taken) ++m_nDropped;
      RecycleLocked(std::move(m_current.m_pixels));
      m_current = std::move(m_frames.front());
      m_frames.pop_front();
      taken = true;
    }
    if (taken) m_bIdle = false;
  }
  if (taken) m_wake.notify_all();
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
    return m_bQuit || !m_frames.empty() || !m_bHasVideo || (m_bVideoEnded && !m_bSeekPending);
  });
}

void MoviePlayer::RecycleLocked(std::vector<std::uint32_t>&& pixels) {
  if (pixels.empty()) return;
  if (m_spare.size() < kSpareBuffers) {
    m_spare.push_back(std::move(pixels));
  } else {
    PixelPool::Get().Give(std::move(pixels));
  }
}

void MoviePlayer::ClearFramesLocked() {
  for (MovieFrame& frame : m_frames) RecycleLocked(std::move(frame.m_pixels));
  m_frames.clear();
}

bool MoviePlayer::PrerolledLocked() const {
  const bool pictures = !m_bHasVideo || !m_frames.empty() || m_bVideoEnded;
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
    ClearFramesLocked();
    m_pcm.clear();
    m_llPcmFrames = 0;
    m_bVideoEnded = false;
    m_bSoundEnded = false;
    m_llDataEnd = 0;
    lock.unlock();
    m_pDecoder->Seek(target);
    lock.lock();
    return true;
  }
  if (m_bStartWanted && !m_bRunning && PrerolledLocked()) {
    BeginRunning(lock);
    return true;
  }
  if (m_bRunning && m_pSound) FeedSound(lock);
  if (!NeedsPicturesLocked() && !NeedsSoundLocked()) {
    if (!m_bIdle) {
      m_bIdle = true;
      m_settled.notify_all();
    }
    m_wake.wait_for(lock, kWorkerPoll);
    return true;
  }
  m_bIdle = false;
  const int width = m_iOutputWidth;
  const int height = m_iOutputHeight;
  const std::int64_t late = m_bRunning ? NowLocked() : -1;
  MovieFrame frame;
  if (!m_spare.empty()) {
    frame.m_pixels = std::move(m_spare.back());
    m_spare.pop_back();
  } else {
    frame.m_pixels = PixelPool::Get().Take();
  }
  lock.unlock();
  const MovieDecoder::Piece piece = m_pDecoder->Next();
  std::vector<std::int16_t> samples;
  bool skipped = false;
  if (piece == MovieDecoder::Piece::Picture) {
    skipped = m_pDecoder->PictureEnd() <= late;
    if (skipped) {
      frame.m_llStart = m_pDecoder->PictureStart();
      frame.m_llEnd = m_pDecoder->PictureEnd();
    } else {
      m_pDecoder->ConvertPicture(width, height, &frame);
    }
  } else if (piece == MovieDecoder::Piece::Sound) {
    samples = m_pDecoder->Sound();
  }
  lock.lock();
  if (m_bSeekPending || m_bQuit) {
    RecycleLocked(std::move(frame.m_pixels));
    return true;
  }
  switch (piece) {
    case MovieDecoder::Piece::Picture:
      m_llDataEnd = std::max(m_llDataEnd, frame.m_llEnd);
      if (skipped) {
        RecycleLocked(std::move(frame.m_pixels));
        ++m_nDropped;
        break;
      }
      // Of the pictures before the target only the last one is kept: it shows at the target.
      if (frame.m_llEnd <= m_llSeek) ClearFramesLocked();
      m_frames.push_back(std::move(frame));
      if (m_frames.size() > kFramesMost) {
        RecycleLocked(std::move(m_frames.front().m_pixels));
        m_frames.pop_front();
        ++m_nDropped;
      }
      m_settled.notify_all();
      break;
    case MovieDecoder::Piece::Sound: {
      RecycleLocked(std::move(frame.m_pixels));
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
      RecycleLocked(std::move(frame.m_pixels));
      m_bVideoEnded = true;
      m_bSoundEnded = true;
      m_settled.notify_all();
      break;
  }
  return true;
}

void MoviePlayer::Work() {
  std::unique_lock lock(m_mutex);
  while (Step(lock)) {
  }
}

}  // namespace plat
