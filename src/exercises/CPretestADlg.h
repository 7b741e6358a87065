// The first part of the placement pretest (multiple choice by click, template 358): a question
// and up to four answers in rows; a click on an answer marks it right or wrong, the result
// sound plays and the next question follows after 1500 ms or on the dialog's own Next button.
// The question and each answer can be heard through their speaker buttons. The counter runs
// over both pretest parts (the total given by the pretest screen). After this part's last
// question the right answers are added to the screen's running total once and the screen is
// told which item follows (WM_APP+100 with the report value). The dialog stores nothing.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "exercises/CExerciseDlg.h"
#include "exercises/ExerciseQuestions.h"

class CAnimation;
class TButtonPush;
class TEdit;
class TPushButton;

namespace plat {
class CFont;
}

class CPretestADlg : public CExerciseDlg {
  DECLARE_DYNAMIC(CPretestADlg)

 public:
  static constexpr UINT kTemplate = 358;
  static constexpr int kType = 30;
  static constexpr int kGroup = 8;
  static constexpr int kRows = 5;  // the question and four answers
  static constexpr int kRestart = 1;
  static constexpr int kFirstRow = 115;
  static constexpr int kQuestionSound = 121;
  static constexpr int kFirstAnswerSound = 122;
  static constexpr int kCounterId = 127;
  static constexpr int kNext = 128;
  static constexpr UINT_PTR kNextTimer = 2;
  static constexpr UINT kNextDelayMs = 1500;

  explicit CPretestADlg(IExerciseHost* host);
  ~CPretestADlg() override;

  // The number of questions of both parts and the item number reported at the end.
  void GoToQuestion(int total, int reportValue);

  void StartExercise() override;
  int EndExercise() override;
  void ShowControls(TButtonPush* first, TButtonPush* second, TButtonPush* third) override;
  int OnExerciseCommand(int command, LPARAM argument) override;

  const ExerciseQuestions& GetQuestions() const { return m_questions; }
  int GetCurrentQuestion() const { return m_iCurrent; }
  int GetRemaining() const { return m_iRemaining; }
  int GetCorrectCount() const { return m_iCorrect; }
  int GetTotal() const { return m_iTotal; }
  int CanAnswer() const { return m_bAnswerable; }
  int IsReportPending() const { return m_bReportPending; }
  TEdit* GetRow(int row) const { return m_arrRows[static_cast<std::size_t>(row)].get(); }
  CAnimation* GetRowMark(int row) const { return m_arrMarks[static_cast<std::size_t>(row)].get(); }
  TPushButton* GetRowSound(int row) const { return m_arrSounds[static_cast<std::size_t>(row)].get(); }
  TEdit* GetCounter() const { return m_pCounter.get(); }
  TButtonPush* GetNextButton() const { return m_pNext.get(); }
  // "Question n of total" (Exercise_Question, the number over both parts, Exercise_Of, total).
  std::wstring CounterText() const;

 protected:
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnTimer(UINT_PTR id) override;

 private:
  void BuildControls();
  void RemoveControls();
  void ShowQuestion(int index);
  void NextQuestion();
  void Restart();
  void Answer(int answer);
  void PlayWordSound(const std::wstring& name);
  void RefreshCounter();

  int m_bReportPending = 1;
  int m_iTotal = 0;
  int m_iReportValue = 0;
  int m_iCurrent = 0;
  int m_iRemaining = 0;
  int m_bAnswerable = 0;
  int m_iCorrect = 0;
  std::array<std::unique_ptr<TEdit>, kRows> m_arrRows;
  std::array<std::unique_ptr<TPushButton>, kRows> m_arrSounds;
  std::array<std::unique_ptr<CAnimation>, kRows> m_arrMarks;
  std::unique_ptr<TEdit> m_pTitle;
  std::unique_ptr<TEdit> m_pInstruction;
  std::unique_ptr<TEdit> m_pCounter;
  std::unique_ptr<TButtonPush> m_pNext;
  std::unique_ptr<plat::CFont> m_pQuestionFont;  // Arial bold, also the counter's
  ExerciseQuestions m_questions;
};
