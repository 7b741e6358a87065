// What an exercise dialog asks of the screen that hosts it: the screen's mode flags (its option
// word: 0x08 and 0x20 are the grammar modes, whose results are filed under kind 7), the number of
// questions a host-driven run asks for, the host's running total of right answers, and the host's
// choice of resource library (0 the chapter's, 1 its own), and the character bar (the buttons that
// type the course language's letters) shown at a point or hidden. The exercise screen implements it;
// workshop and pretest screens will.
#pragma once

#include "platform/core/WinTypes.h"

namespace plat {
class CWnd;
}

class IExerciseHost {
 public:
  static constexpr int kGrammarTopicsMode = 0x08;
  static constexpr int kGrammarPracticeMode = 0x20;

  virtual ~IExerciseHost() = default;
  // The window the dialog is a child of and posts "finished" (WM_APP+100, 99) to.
  virtual plat::CWnd* GetHostWindow() = 0;
  virtual int GetExerciseFlags() = 0;
  virtual int GetRequestedQuestionCount() = 0;
  virtual void AddToRunningTotal(int correct) = 0;
  virtual int GetRunningTotal() = 0;
  virtual void SelectHostLibrary(int kind) = 0;
  // The character bar shown with its top left corner at a point of the screen, or hidden (the
  // point unused); each show is paired with a hide.
  virtual void ShowCharBar(BOOL show, POINT at) = 0;
};
