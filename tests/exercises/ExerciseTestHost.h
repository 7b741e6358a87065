// A small exercise host for the dialog tests: a plain child window of the main frame that records
// what a dialog asks of its host (the requested question count, the running total, the library
// choices, the "finished" notices it receives and the character bar requests).
#pragma once

#include <vector>

#include "exercises/CExerciseDlg.h"
#include "exercises/IExerciseHost.h"
#include "platform/window/CWnd.h"

namespace extest {

class HostWindow : public plat::CWnd {
 public:
  std::vector<WPARAM> m_arrFinished;

 protected:
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    if (msg == WM_EXERCISE_BUTTON) {
      m_arrFinished.push_back(wParam);
      *result = 0;
      return true;
    }
    return plat::CWnd::OnMessage(msg, wParam, lParam, result);
  }
};

class ExerciseTestHost : public IExerciseHost {
 public:
  struct CharBarRequest {
    bool m_bShow;
    POINT m_pt;
  };

  explicit ExerciseTestHost(plat::CWnd* frame) {
    m_window.CreateEx(0, plat::AfxRegisterWndClass(0, nullptr, nullptr, nullptr), L"host", WS_CHILD | WS_VISIBLE,
                      RECT{0, 0, 600, 460}, frame, 0);
  }
  ~ExerciseTestHost() override { m_window.DestroyWindow(); }
  plat::CWnd* GetHostWindow() override { return &m_window; }
  int GetExerciseFlags() override { return m_iFlags; }
  int GetRequestedQuestionCount() override { return m_iRequested; }
  void AddToRunningTotal(int correct) override {
    m_iTotal += correct;
    ++m_iAdds;
  }
  int GetRunningTotal() override { return m_iTotal; }
  void SelectHostLibrary(int) override {}
  void ShowCharBar(BOOL show, POINT at) override { m_arrCharBar.push_back(CharBarRequest{show != FALSE, at}); }

  int m_iFlags = 0x02;
  int m_iRequested = 0;
  int m_iTotal = 0;
  int m_iAdds = 0;
  std::vector<CharBarRequest> m_arrCharBar;
  HostWindow m_window;
};

}  // namespace extest
