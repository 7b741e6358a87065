// What the Basic simulation manager and the screen's request queue need of the screen
// (IBasicSimsHost), what the manager needs of that queue (IBasicSimsQueue), and the sound-end
// record the queue hands back.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/window/CWnd.h"
#include "sims/SimsQueueRecords.h"

class InfoManager;

// The sound sources of a request.
inline constexpr int kSoundFromFile = 100;
inline constexpr int kSoundFromResource = 101;
// The number that marks a replayed answer's sound.
inline constexpr int kReplayedAnswer = 1201;

class IBasicSimsHost {
 public:
  virtual ~IBasicSimsHost() = default;
  // The display phase or prompt changed.
  virtual void SetStateButtons() = 0;
  virtual void SetPossibleAnswers(int layout, int redraw) = 0;
  virtual void SetMovieBackGround(const std::wstring& picture) = 0;
  virtual void OnSimEnd() = 0;
  virtual void PauseSims() = 0;
  virtual void InvalidateControls() = 0;
  // Answer label i (0 to 2), repainted.
  virtual void SetAnswerLabel(int i, const std::wstring& text) = 0;
  // The subtitle label, repainted.
  virtual void SetSubtitle(const std::wstring& text) = 0;
  virtual void ShowHint() = 0;
  virtual void ShowVideoWindow() = 0;
  virtual void RepaintNow() = 0;
  virtual void SetRunState(int state) = 0;
  // 500 or 501.
  virtual int GetLayout() = 0;
  // 301 the line, 302 its translation.
  virtual int GetSubtitleMode() = 0;
  virtual InfoManager* GetFrameInfoManager() = 0;
  virtual std::wstring GetLanguagePrefix() = 0;
  // The window that receives WM_APP+112 and the answer timer and parents the animated objects.
  virtual plat::CWnd* GetSimsWindow() = 0;
  // Makes a resource library current: 0 the main frame's, 1 the screen's own.
  virtual BOOL SelectLibrary(int kind) = 0;
  // The window the queue's movie plays in (the background picture); null: the screen itself.
  virtual plat::CWnd* GetVideoArea() = 0;
  // The screen's design rectangle, against which a movie's position and size are laid out.
  virtual RECT GetDesignRect() = 0;
};

struct BasicQueueHandlers {
  std::function<void()> onStartSR;
  std::function<void()> onStartMovie;
  std::function<void()> onStartSound;
  // The recogniser hears speech (4) or has recovered (2).
  std::function<void(int phase)> onRecogniserState;
  // The screen the queue's sounds and movies need (libraries, video area, design rectangle).
  IBasicSimsHost* host = nullptr;
};

class IBasicSimsQueue {
 public:
  virtual ~IBasicSimsQueue() = default;
  virtual void InitQueue(plat::CWnd* owner, BasicQueueHandlers handlers) = 0;
  virtual void ExternalStart(const std::wstring& movie, int start, int duration, int x, int y) = 0;
  // recordingPath: where pass mode writes the answer; useWaveFile: recognise that file instead.
  virtual void ExternalStartSR(const std::wstring& context, const std::wstring& recordingPath, int useWaveFile) = 0;
  virtual void ExternalStartSound(const std::wstring& name, const std::wstring& text, int source, int number) = 0;
  virtual int EmptyQueue() = 0;
  virtual void SetPaused(int paused) = 0;
  virtual void Shutdown() = 0;
  virtual void SetReady() = 0;
  virtual void ResetReady() = 0;
};
