// What the conversation manager needs of the screen that hosts it: the screen operations it
// calls back, the movie area's origin, the hint window's state, the frame's course data and
// the window that receives the queue's completions.
#pragma once

#include <string>

#include "platform/window/CWnd.h"
#include "platform/window/WinUser.h"

class InfoManager;

class IConvSimsHost {
 public:
  virtual ~IConvSimsHost() = default;
  // The indicator kind changed.
  virtual void SetStateButtons() = 0;
  virtual void ShowHint() = 0;
  virtual void NextHintLevel() = 0;
  virtual void SetMovieBackGround(const std::wstring& picture) = 0;
  // After an animated object was removed.
  virtual void RefreshMovieBackGround() = 0;
  // Before a recognition is queued.
  virtual void CheckPlayMode() = 0;
  // The conversation has ended.
  virtual void OnSimEnd() = 0;
  // Each tick of the speaking timer.
  virtual void SRTimerUpdate() = 0;
  // The top-left corner of the movie area in the screen.
  virtual POINT GetMovieOrigin() = 0;
  virtual bool IsHintShown() = 0;
  // The course data of the frame that hosts the screen; null when there is none.
  virtual InfoManager* GetFrameInfoManager() = 0;
  // The window that receives WM_APP+112 and parents the movie and the animated objects.
  virtual plat::CWnd* GetSimsWindow() = 0;
  // 0 the main frame's resource library, 1 the screen's own.
  virtual BOOL SelectLibrary(int kind) = 0;
};
