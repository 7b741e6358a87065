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

// Pictures decoded ahead (waiting for conversion, being converted and converted), and the most kept
// of each while the sound is being decoded further.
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
  m_converter = std::thread([this] { Convert(); });
}

MoviePlayer::~MoviePlayer() {
  {
    std::lock_guard lock(m_mutex);
    m_bQuit = true;
  }
  m_wake.notify_all();
  m_convertWake.notify_all();
  m_worker.join();
  m_converter.join();
  m_decoded.clear();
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
    wake = taken && PicturesAheadLocked() <= kFramesRefill;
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
    return m_bQuit || (m_bIdle && !m_bSeekPending && (!m_bStartWanted || m_bRunning) && m_decoded.empty() &&
                       !m_bConverting);
  });
}

bool MoviePlayer::WaitPicture(DWORD timeoutMs) const {
  std::unique_lock lock(m_mutex);
  return m_settled.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] {
    return m_bQuit || !m_frames.empty() || !m_bHasVideo || (PicturesDoneLocked() && !m_bSeekPending);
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

void MoviePlayer::ClearDecodedLocked() { m_decoded.clear(); }

void MoviePlayer::ResetPicturesLocked() {
  ClearFramesLocked();
  ClearDecodedLocked();
  ++m_nGeneration;
}

std::size_t MoviePlayer::PicturesAheadLocked() const {
  return m_frames.size() + m_decoded.size() + (m_bConverting ? 1 : 0);
}

bool MoviePlayer::PicturesDoneLocked() const { return m_bVideoEnded && m_decoded.empty() && !m_bConverting; }

std::vector<std::uint32_t> MoviePlayer::TakeBufferLocked() {
  if (m_spare.empty()) return PixelPool::Get().Take();
  std::vector<std::uint32_t> pixels = std::move(m_spare.back());
  m_spare.pop_back();
  return pixels;
}

void MoviePlayer::PushFrameLocked(MovieFrame&& frame) {
  // Of the pictures before a seek's target only the last one is kept, to show there should the
  // data end before it; once the target's picture comes it is not needed.
  if (frame.m_llEnd <= m_llSeek) {
    ClearFramesLocked();
  } else {
    while (!m_frames.empty() && m_frames.front().m_llEnd <= m_llSeek) {
      RecycleLocked(std::move(m_frames.front().m_pixels));
      m_frames.pop_front();
    }
  }
  m_frames.push_back(std::move(frame));
  if (m_frames.size() > kFramesMost) {
    RecycleLocked(std::move(m_frames.front().m_pixels));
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
  return m_bHasVideo && !m_bVideoEnded && PicturesAheadLocked() < kFramesAhead;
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
    ResetPicturesLocked();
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
    // The worker may have gone idle while the converter finished the preroll: going idle again
    // after the start tells the waiters.
    m_bIdle = false;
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
  const std::int64_t late = m_bRunning ? NowLocked() : -1;
  lock.unlock();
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
      // Pictures before the seek target that a later one replaces need no conversion.
      if (picture.m_llEnd <= m_llSeek) ClearDecodedLocked();
      m_decoded.push_back(std::move(picture));
      if (m_decoded.size() > kFramesMost) {
        m_decoded.pop_front();
        ++m_nDropped;
      }
      m_convertWake.notify_one();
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

bool MoviePlayer::ConvertStep(std::unique_lock<std::mutex>& lock, PictureConverter& converter) {
  m_convertWake.wait(lock, [this] { return m_bQuit || !m_decoded.empty(); });
  if (m_bQuit) return false;
  DecodedPicture picture = std::move(m_decoded.front());
  m_decoded.pop_front();
  if (m_bRunning && picture.m_llEnd <= NowLocked()) {
    // Too late to be shown: not worth converting.
    if (picture.m_llEnd > m_llSeek) ++m_nDropped;
    m_settled.notify_all();
    return true;
  }
  const std::uint64_t generation = m_nGeneration;
  const int width = m_iOutputWidth;
  const int height = m_iOutputHeight;
  MovieFrame frame;
  frame.m_pixels = TakeBufferLocked();
  m_bConverting = true;
  lock.unlock();
  converter.Convert(picture, width, height, &frame);
  picture.m_frame.reset();
  lock.lock();
  m_bConverting = false;
  if (m_bQuit || generation != m_nGeneration) {
    // A seek or a stop came while converting: the picture belongs to the time before it.
    RecycleLocked(std::move(frame.m_pixels));
  } else {
    PushFrameLocked(std::move(frame));
    // The first picture may complete the preroll of a pending start.
    if (m_bStartWanted && !m_bRunning) m_wake.notify_all();
  }
  m_settled.notify_all();
  return true;
}

void MoviePlayer::Convert() {
  PictureConverter converter;
  std::unique_lock lock(m_mutex);
  while (ConvertStep(lock, converter)) {
  }
}

}  // namespace plat
