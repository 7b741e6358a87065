// The second part of the placement pretest (spoken answers, template 357): a picture and up to
// four answers; the learner presses Record and says one of them. The chapter's vocabulary
// grammar context of the question's kind ("a", "b" or "c" after the grammar name) listens for at
// most 5000 ms; the answer said marks its row right or wrong, the result sound plays and the next
// question follows after 1500 ms or on the dialog's own Next button. One verdict counts per
// question; anything else asks the learner to try again. The counter goes on from the first
// part's (the total of both parts comes from the pretest screen). After the last question the
// right answers are added to the screen's running total once and the screen is told this part
// has finished (WM_APP+100, 99). The dialog stores nothing.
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

class CPretestBDlg : public CExerciseDlg {
  DECLARE_DYNAMIC(CPretestBDlg)

 public:
  static constexpr UINT kTemplate = 357;
  static constexpr int kType = 28;
  static constexpr int kGroup = 8;
  static constexpr int kRows = 4;
  static constexpr int kRecord = 111;
  static constexpr int kFirstSound = 121;
  static constexpr int kCounterId = 127;
  static constexpr int kNext = 129;
  static constexpr UINT_PTR kNextTimer = 2;
  static constexpr UINT kNextDelayMs = 1500;

  explicit CPretestBDlg(IExerciseHost* host);
  ~CPretestBDlg() override;

  void StartExercise() override;
  int EndExercise() override;
  void ShowControls(TButtonPush* first, TButtonPush* second, TButtonPush* third) override;
  int OnExerciseCommand(int command, LPARAM argument) override;
  // Before the screen destroys the dialog: listening stops and the context closes.
  void PauseExercise() override;

  const ExerciseQuestions& GetQuestions() const { return m_questions; }
  SpokenAnswerListener& GetListener() { return m_listener; }
  int GetCurrentQuestion() const { return m_iCurrent; }
  int GetRemaining() const { return m_iRemaining; }
  int GetCorrectCount() const { return m_iCorrect; }
  int CanAnswer() const { return m_bAnswerable; }
  bool IsRecordEnabled() const { return m_bRecordEnabled; }
  bool IsNextEnabled() const { return m_bNextEnabled; }
  // The context of the question shown: 0, 1 or 2 (-1 before the first question).
  int GetContextKind() const { return m_iContextKind; }
  // The grammar context the current question listens in.
  std::wstring ContextName() const;
  TEdit* GetRow(int row) const { return m_arrRows[static_cast<std::size_t>(row)].get(); }
  CAnimation* GetRowMark(int row) const { return m_arrMarks[static_cast<std::size_t>(row)].get(); }
  TPushButton* GetRowSound(int row) const { return m_arrSounds[static_cast<std::size_t>(row)].get(); }
  TEdit* GetMessage() const { return m_pMessage.get(); }
  TEdit* GetCounter() const { return m_pCounter.get(); }
  TPicture* GetPicture() const { return m_pPicture.get(); }
  TProgressBar* GetProgress() const { return m_pProgress.get(); }
  std::wstring CounterText() const;

 protected:
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnTimer(UINT_PTR id) override;

 private:
  void BuildControls();
  void RemoveControls();
  void ShowQuestion(int index);
  void NextQuestion();
  void Record();
  void OnVerdict(int index);
  void EnableRecord(BOOL enable);
  void EnableNext(BOOL enable);
  void RefreshCounter();
  void SetProgress(int percent);
  void OnListenEnded();

  int m_bReportPending = 1;
  int m_iTotal = 0;
  int m_iCurrent = 0;
  int m_iRemaining = 0;
  int m_bAnswerable = 0;
  int m_iCorrect = 0;
  int m_iContextKind = -1;
  bool m_bRecordEnabled = false;
  bool m_bNextEnabled = false;
  std::array<std::unique_ptr<TEdit>, kRows> m_arrRows;
  std::array<std::unique_ptr<TPushButton>, kRows> m_arrSounds;
  std::array<std::unique_ptr<CAnimation>, kRows> m_arrMarks;
  std::unique_ptr<TEdit> m_pTitle;
  std::unique_ptr<TEdit> m_pInstruction;
  std::unique_ptr<TPicture> m_pPicture;
  std::unique_ptr<TEdit> m_pMessage;
  std::unique_ptr<TEdit> m_pCounter;
  std::unique_ptr<TPushButton> m_pRecord;
  std::unique_ptr<CAnimation> m_pGauge;
  std::unique_ptr<TProgressBar> m_pProgress;
  std::unique_ptr<TButtonPush> m_pNext;
  ExerciseQuestions m_questions;
  SpokenAnswerListener m_listener;
};
