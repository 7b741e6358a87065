// One open movie, played between times on a worker thread of its own.
//
// The worker demuxes and decodes into a small queue of pictures and, while the movie runs, keeps
// its sound buffer filled a little ahead. The owner's (UI) thread takes the picture due now and
// converts it to 32 bits as it draws, straight into the window's pixels where it can: a picture is
// written once, at the size it is shown, and only when it is shown. Movie time is the sound's play
// position when the movie has sound and an output, else the movie clock (MovieClock.h). A movie
// holds its sound device only while it runs: a stopped movie frees the output.
//
// Every call returns promptly: seeks are carried out by the worker, and the destructor joins it.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/WinTypes.h"
#include "platform/movie/MovieDecoder.h"
#include "platform/movie/MovieFrame.h"

namespace plat {

class MovieSound;

class MoviePlayer {
 public:
  ~MoviePlayer();
  MoviePlayer(const MoviePlayer&) = delete;
  MoviePlayer& operator=(const MoviePlayer&) = delete;

  // Opens the file (a host path); null with the reason when it cannot be played.
  static std::unique_ptr<MoviePlayer> Open(const std::string& path, std::string* reason);

  int Width() const { return m_iWidth; }
  int Height() const { return m_iHeight; }
  bool HasVideo() const { return m_bHasVideo; }
  bool HasSound() const { return m_bHasSound; }
  // The movie's length in 1/600 s (0 when the file does not say).
  int Duration() const;

  // The window the sound device cooperates with; without one the movie plays silently.
  void SetSoundWindow(HWND window);
  // 256 is full, 0 or less silent.
  void SetVolume(int volume);

  // Goes to the time (1/600 s); the movie stops running.
  void Seek(int units);
  // Runs from the current time once the worker has the first picture and sound ready.
  void Start();
  // Stops at the current time and frees the sound output.
  void Stop();
  bool IsStarted() const;
  // The current movie time in 1/600 s.
  int CurrentTime() const;
  // True when the data has ended and the time has passed its last picture and sound.
  bool AtEnd() const;

  // Takes the newest picture that is due now; false when the current one stays.
  bool TakeDueFrame();
  // The picture to draw (without a frame before the first); owner's thread only.
  const DecodedPicture& CurrentPicture() const { return m_current; }
  // The picture to draw converted to 32 bits at the size (0: its own size); black before the first.
  // Owner's thread only.
  void ConvertCurrent(int width, int height, MovieFrame* out);
  // The same written to rows of width x height pixels at bits, stride bytes apart (negative for
  // rows from the bottom); false, writing nothing, before the first picture. Owner's thread only.
  bool DrawCurrent(int width, int height, std::uint8_t* bits, int stride);
  // The start of the next queued picture in ticks, or -1 when none is queued.
  std::int64_t NextFrameTicks() const;
  // Pictures that came too late to be drawn.
  int Dropped() const;
  // Waits until the worker has nothing left to do for now (queues full or data ended, a pending
  // start carried out). False after the time-out.
  bool WaitSettled(DWORD timeoutMs) const;
  // Waits until a picture is queued or the pictures have ended. False after the time-out.
  bool WaitPicture(DWORD timeoutMs) const;
  // True when the movie runs without a sound output although it has sound.
  bool IsSilent() const;

 private:
  explicit MoviePlayer(std::unique_ptr<MovieDecoder> decoder);
  void Work();
  void PushFrameLocked(DecodedPicture&& picture);
  // Drops every picture decoded so far.
  void ResetPicturesLocked();
  // The pictures have ended.
  bool PicturesDoneLocked() const;
  bool Step(std::unique_lock<std::mutex>& lock);
  // Lets go of the lock, then wakes the owner's waits if the worker has news for them. A waiter
  // woken while the worker still held the lock would only go to sleep again on the lock.
  void UnlockAndTell(std::unique_lock<std::mutex>& lock);
  void BeginRunning(std::unique_lock<std::mutex>& lock);
  void FeedSound(std::unique_lock<std::mutex>& lock);
  std::int64_t NowLocked() const;
  bool PrerolledLocked() const;
  bool NeedsPicturesLocked() const;
  bool NeedsSoundLocked() const;

  std::unique_ptr<MovieDecoder> m_pDecoder;
  int m_iWidth = 0;
  int m_iHeight = 0;
  bool m_bHasVideo = false;
  bool m_bHasSound = false;
  std::int64_t m_llDuration = 0;

  mutable std::mutex m_mutex;
  mutable std::condition_variable m_wake;
  mutable std::condition_variable m_settled;
  bool m_bQuit = false;
  bool m_bSeekPending = false;
  // The queue and the decoder are as the seek to m_llSeek left them: nothing taken, not run since.
  bool m_bSeekFresh = true;
  std::int64_t m_llSeek = 0;
  bool m_bStartWanted = false;
  bool m_bRunning = false;
  mutable bool m_bIdle = false;
  bool m_bTellWaiters = false;  // pictures queued, the end reached or the worker idle since the last telling
  bool m_bSilent = false;
  std::int64_t m_llPosition = 0;    // ticks: the time while not running, the start while running
  std::int64_t m_llClockStart = 0;  // movie clock (us) when running began
  HWND m_hSoundWindow = nullptr;
  int m_iVolume = 256;
  int m_nDropped = 0;

  std::deque<DecodedPicture> m_frames;
  std::deque<std::int16_t> m_pcm;   // decoded sound from m_llPcmTime on, stereo frames
  std::int64_t m_llPcmFrames = 0;   // sound frames of the target time line appended so far
  bool m_bVideoEnded = false;
  bool m_bSoundEnded = false;
  std::int64_t m_llDataEnd = 0;     // ticks: the end of the last picture or sound decoded
  std::unique_ptr<MovieSound> m_pSound;

  DecodedPicture m_current;
  PictureConverter m_painter;  // owner's thread
  std::thread m_worker;
};

}  // namespace plat
