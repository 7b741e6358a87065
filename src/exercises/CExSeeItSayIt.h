// See it say it (type 28, template 357): the dialog shows a picture and its written answers
// (up to five rows); the learner presses Record and says one of them. The spoken answer marks its
// row right or wrong, the result sound plays and the next picture follows after 1500 ms (the
// last at once); anything else asks the learner to try again. One verdict counts per picture
// shown. At the end the percentage is shown and stored; a host-driven dialog (the vocabulary
// workshop's) asks the host's number of pictures (never more than it has), shows no Restart and
// no sound buttons, adds its right answers to the host's running total once and tells the host
// it has finished (WM_APP+100, 99).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "exercises/CExerciseDlg.h"
#include "exercises/ExerciseQuestions.h"
#include "exercises/SpokenAnswerListener.h"

class CAnimation;
class TButtonPush;
class TEdit;
class TPicture;
class TProgressBar;
class TPushButton;

class CExSeeItSayIt : public CExerciseDlg {
  DECLARE_DYNAMIC(CExSeeItSayIt)

 public:
  static constexpr UINT kTemplate = 357;
  static constexpr int kType = 28;
  static constexpr int kGroup = 8;
  static constexpr int kRows = 5;
  static constexpr int kRestart = 1;
  static constexpr int kNext = 2;
  static constexpr int kRecord = 111;
  static constexpr int kFirstText = 115;
  static constexpr int kFirstSound = 121;
  static constexpr UINT_PTR kNextTimer = 2;
  static constexpr UINT kNextDelayMs = 1500;

  CExSeeItSayIt(IExerciseHost* host, int hostDriven, int noScore);
  ~CExSeeItSayIt() override;

  void StartExercise() override;
  int EndExercise() override;
  void ShowControls(TButtonPush* first, TButtonPush* second, TButtonPush* third) override;
  int OnExerciseCommand(int command, LPARAM argument) override;

  // For the vocabulary workshop: Next and Record enabled or disabled; listening stopped.
  void SetControlsState(BOOL enable);
  void SRClose();

  const ExerciseQuestions& GetQuestions() const { return m_questions; }
  SpokenAnswerListener& GetListener() { return m_listener; }
  int GetCurrentQuestion() const { return m_iCurrent; }
  int GetQuestionsLeft() const { return m_iLeft; }
  int GetCorrectCount() const { return m_iCorrect; }
  int GetQuestionCount() const { return m_iQuestionCount; }
  int CanAnswer() const { return m_bCanAnswer; }
  bool IsRecordEnabled() const { return m_bRecordEnabled; }
  bool IsFinished() const { return m_bFinished; }
  TEdit* GetRowText(int row) const { return m_arrTexts[static_cast<std::size_t>(row)].get(); }
  CAnimation* GetRowMark(int row) const { return m_arrMarks[static_cast<std::size_t>(row)].get(); }
  TPushButton* GetRowSound(int row) const { return m_arrSounds[static_cast<std::size_t>(row)].get(); }
  TEdit* GetMessageText() const { return m_pMessage.get(); }
  TEdit* GetCounterText() const { return m_pCounter.get(); }
  TEdit* GetScoreText() const { return m_pScore.get(); }
  TProgressBar* GetProgress() const { return m_pProgress.get(); }
  // The counter line: "%d %s %d" (picture number, Exercise_Of, picture count).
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
  void Record();
  void OnVerdict(int index);
  void EnableAnswering(BOOL enable);
  void RefreshCounter();
  void SetProgress(int percent);

  int m_iHostDriven = 0;
  int m_bAddPending = 1;
  int m_bCanAnswer = 1;
  bool m_bFinished = false;
  bool m_bRecordEnabled = false;
  int m_iCurrent = 0;
  int m_iLeft = 0;
  int m_iCorrect = 0;
  int m_iQuestionCount = 0;
  std::array<std::unique_ptr<TEdit>, kRows> m_arrTexts;
  std::array<std::unique_ptr<TPushButton>, kRows> m_arrSounds;
  std::array<std::unique_ptr<CAnimation>, kRows> m_arrMarks;
  std::unique_ptr<TPicture> m_pPicture;
  std::unique_ptr<TEdit> m_pMessage;
  std::unique_ptr<TEdit> m_pCounter;
  std::unique_ptr<TEdit> m_pScore;
  std::unique_ptr<TPushButton> m_pRecord;
  std::unique_ptr<CAnimation> m_pGauge;
  std::unique_ptr<TProgressBar> m_pProgress;
  TButtonPush* m_pNextButton = nullptr;
  TButtonPush* m_pRestartButton = nullptr;
  ExerciseQuestions m_questions;
  SpokenAnswerListener m_listener;
};
