// The listening multiple choice (type 30, template 358): for each question the dialog shows and
// (500 ms later) says the question word, and up to four answer words; the learner clicks the one
// that belongs to it, the row shows the right or wrong mark and the result sound plays, and the
// next question follows after 1500 ms (the last at once). At the end the percentage is shown and
// stored. A host-driven dialog shows no Restart and no sound buttons, says nothing by itself,
// and at the end adds its right answers to the host's running total once and tells the host it
// has finished (WM_APP+100, 99).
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

class CExMultipleChoice : public CExerciseDlg {
  DECLARE_DYNAMIC(CExMultipleChoice)

 public:
  static constexpr UINT kTemplate = 358;
  static constexpr int kType = 30;
  static constexpr int kGroup = 8;
  static constexpr int kRows = 5;
  static constexpr int kRestart = 1;
  static constexpr int kNext = 2;
  static constexpr int kFirstText = 115;
  static constexpr int kFirstSound = 121;
  static constexpr UINT_PTR kQuestionTimer = 1;
  static constexpr UINT_PTR kNextTimer = 2;
  static constexpr UINT kQuestionDelayMs = 500;
  static constexpr UINT kNextDelayMs = 1500;

  CExMultipleChoice(IExerciseHost* host, int hostDriven, int noScore);
  ~CExMultipleChoice() override;

  void StartExercise() override;
  int EndExercise() override;
  void ShowControls(TButtonPush* first, TButtonPush* second, TButtonPush* third) override;
  int OnExerciseCommand(int command, LPARAM argument) override;

  const ExerciseQuestions& GetQuestions() const { return m_questions; }
  int GetCurrentQuestion() const { return m_iCurrent; }
  int GetQuestionsLeft() const { return m_iLeft; }
  int GetCorrectCount() const { return m_iCorrect; }
  int GetQuestionCount() const { return m_iQuestionCount; }
  int CanAnswer() const { return m_bCanAnswer; }
  TEdit* GetRowText(int row) const { return m_arrTexts[static_cast<std::size_t>(row)].get(); }
  CAnimation* GetRowMark(int row) const { return m_arrMarks[static_cast<std::size_t>(row)].get(); }
  TEdit* GetCounterText() const { return m_pCounter.get(); }
  TEdit* GetScoreText() const { return m_pScore.get(); }
  // The counter line: "%d %s %d" (question number, Exercise_Of, question count).
  std::wstring CounterText() const;

 protected:
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnTimer(UINT_PTR id) override;

 private:
  void BuildControls();
  void RemoveControls();
  void ShowQuestion(int index);
  void NextQuestion();
  void Finish();
  void Restart();
  void Answer(int row);
  void RefreshCounter();
  void SaySound(const std::wstring& name);

  int m_iHostDriven = 0;
  int m_bAddPending = 1;
  std::array<std::unique_ptr<TEdit>, kRows> m_arrTexts;
  std::array<std::unique_ptr<TPushButton>, kRows> m_arrSounds;
  std::array<std::unique_ptr<CAnimation>, kRows> m_arrMarks;
  std::unique_ptr<TEdit> m_pCounter;
  std::unique_ptr<TEdit> m_pScore;
  int m_iCurrent = 0;
  int m_iLeft = 0;
  int m_iCorrect = 0;
  int m_bCanAnswer = 0;
  int m_iLessonCategory = 0;
  int m_iQuestionCount = 0;
  TButtonPush* m_pNextButton = nullptr;
  TButtonPush* m_pRestartButton = nullptr;
  ExerciseQuestions m_questions;
};
