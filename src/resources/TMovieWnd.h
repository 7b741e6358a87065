// A child window that plays a stretch of one movie between two times (in 1/600 s), its pictures
// scaled into the client area and its sound in the program's mix. It tells its owner through
// callbacks when the stretch has ended, how far it has got while playing, and when the mouse
// moves or the left button is released over it. While it plays a 10 ms window timer runs Idle.
//
// Use: Open (path), Create, PlaySegment (start, end), Play, then Idle runs until the segment-done
// callback comes. State: 0 no movie, 1 stopped, 2 playing, 3 paused. Every movie window is in the
// process's list (MovieWindows.h).
#pragma once

#include <memory>
#include <string>

#include "framework/base/TCallback.h"
#include "framework/windows/TWnd.h"
#include "platform/movie/MovieFrame.h"
#include "resources/TMovieEvent.h"

namespace plat {
class MoviePlayer;
}

class TMovieWnd : public TWnd {
 public:
  TMovieWnd();
  ~TMovieWnd() override;

  static constexpr int kStateNone = 0;
  static constexpr int kStateStopped = 1;
  static constexpr int kStatePlaying = 2;
  static constexpr int kStatePaused = 3;
  static constexpr int kCheckGoOn = 1;
  static constexpr int kCheckEnded = 4;

  // Opens the movie file (a Windows path); FALSE with the reason traced when it cannot be played.
  virtual BOOL Open(const std::wstring& path);
  // Makes the window (a hidden child) on the rectangle, which takes the movie's size when its bottom
  // is 0, and readies the open movie at time 0. The pictures fill the window either way.
  virtual BOOL Create(const std::wstring& name, RECT& rc, plat::CWnd* parent, int ctrlId, BOOL showController,
                      BOOL useRect, BOOL border);
  using TWnd::Create;
  virtual void Close();
  virtual BOOL IsPlaying() { return m_iState == kStatePlaying; }
  virtual BOOL IsPaused() { return m_iState == kStatePaused; }
  virtual BOOL Play();
  virtual BOOL Stop();
  virtual BOOL Pause();
  virtual BOOL Resume();
  // The movie's due picture, the end check and the progress callback; whether it still plays.
  virtual BOOL Idle();
  virtual void SetOnSegmentDone(const TCallback* callback);
  virtual void SetOnTime(const TCallback* callback);
  virtual void SetOnClick(const TCallback* callback);
  virtual void SetOnMouseMove(const TCallback* callback);
  virtual int Task();
  // Goes to start and makes end the stretch's end; nothing unless a movie is ready and start < end.
  virtual void PlaySegment(int start, int end, const std::wstring& mode);
  // 256 is full volume; 0 or less is silent. Read back as set.
  virtual int SetVolume(int volume);
  virtual short GetVolume();
  virtual int CheckTime();
  virtual void FireSegmentDone();
  virtual void FireTime(int time);

  void GetMovieSize(int& width, int& height) const;
  // The current movie time.
  int CallMovieToolbox2(void* record = nullptr);
  // The movie's duration.
  int CallMovieToolbox1();
  static int GetTimeScale();

  int GetState() const { return m_iState; }
  int GetSegmentStart() const { return m_iSegmentStart; }
  int GetSegmentEnd() const { return m_iSegmentEnd; }
  const std::wstring& GetName() const { return m_strName; }
  const RECT& GetMovieRect() const { return m_rcMovie; }
  plat::MoviePlayer* GetPlayer() const { return m_pPlayer.get(); }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void OnDestroy() override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(HDC) override { return TRUE; }

 private:
  void Fire(const std::unique_ptr<TCallback>& callback, int value);
  void StopPlayer();
  // Converts the picture straight into the pixels the DC draws on, when they are 32-bit and the
  // whole client area is visible; false otherwise.
  bool DrawIntoTarget(HDC dc, const RECT& client);

  std::unique_ptr<plat::MoviePlayer> m_pPlayer;
  plat::MovieFrame m_paintFrame;  // the picture converted for the DIB path, kept for its buffer
  bool m_bController = false;
  RECT m_rcMovie{};
  std::wstring m_strName;
  std::unique_ptr<TCallback> m_pOnSegmentDone;
  std::unique_ptr<TCallback> m_pOnTime;
  std::unique_ptr<TCallback> m_pOnClick;
  std::unique_ptr<TCallback> m_pOnMouseMove;
  int m_iState = kStateNone;
  int m_iSegmentStart = 0;
  int m_iSegmentEnd = 0;
  int m_iVolume = 256;
  // Cleared by the destructor: a callback that deletes the window ends the caller's work on it.
  std::shared_ptr<bool> m_pAlive = std::make_shared<bool>(true);
};
