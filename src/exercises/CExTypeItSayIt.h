// Type it say it (type 12, template 220): the chapter's HowDoYouSay items one by one, each with
// its picture, question and prompt sound; the learner says the answer into the record control
// (right from 35 % on) or, after choosing "Type it", types it (right when equal to an accepted
// answer but for letter case). Each answer shows the mark, plays the result sound and lists the
// accepted answers; a wrong one also plays the model answer. Answering the last item ends the pass
// and stores the share of items not missed when it beats the stored one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "exercises/CExerciseDlg.h"

class CAnimation;
class CAnswerModeRadio;
class CDATACHowDoYouSay;
class OwningRecordList;
class TEdit;

class CExTypeItSayIt : public CExerciseDlg {
  DECLARE_DYNAMIC(CExTypeItSayIt)

 public:
  static constexpr UINT kTemplate = 220;
  static constexpr int kType = 12;
  static constexpr int kTypingId = 88;
  static constexpr int kPictureId = 1171;
  static constexpr int kQuestionId = 1503;
  static constexpr int kAnswerId = 1504;
  static constexpr int kRecordId = 1647;
  static constexpr int kTypeIt = 800;
  static constexpr int kSayIt = 801;
  static constexpr int kNext = 1260;
  static constexpr int kBegin = 1401;
  static constexpr int kHearAgain = 1406;
  static constexpr int kPassPercent = 35;
  static constexpr int kRecordMs = 20000;

  CExTypeItSayIt(IExerciseHost* host, int noScore);
  ~CExTypeItSayIt() override;

  BOOL OnInitDialog() override;
  void StartExercise() override;
  int EndExercise() override;
  void ShowControls(TButtonPush* main, TButtonPush* hearAgain, TButtonPush* third) override;
  int OnExerciseCommand(int command, LPARAM argument) override;
  BOOL PreTranslateMessage(plat::MSG* msg) override;

  int GetCurrentIndex() const { return m_iCurrent; }
  int GetItemCount() const { return m_iCount; }
  int IsCorrect() const { return m_iCorrect; }
  int IsSpeaking() const { return m_iSpeaking; }
  const std::vector<int>& GetMissed() const { return m_arrMissed; }
  const std::vector<std::wstring>& GetAccepted() const { return m_arrAccepted; }
  TEdit* GetTypingField() const { return m_pTyping.get(); }
  TEdit* GetQuestionBox() const { return m_pQuestion.get(); }
  TEdit* GetAnswerBox() const { return m_pAnswer.get(); }
  bool IsFinished() const { return m_bFinished; }

 protected:
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnDestroy() override;

 private:
  void LoadPhrases();
  void LoadPicture(const std::wstring& name);
  void Begin();
  void ShowItem(int play);
  void HearAgain();
  void PlayItemSound(int prompt);
  void ToggleAnswerMode();
  void CheckTypedAnswer();
  void OnSpeechScore(int percent);
  void ShowYouMightSay(int correct);
  void NextItem();
  void CheckLastItem();
  void Finish();
  void AddMissed(int index);
  void EnableAnswering(BOOL enable);
  TEdit* BindBox(int id);
  void SetBoxText(TEdit* box, const std::wstring& text);
  const CDATACHowDoYouSay* ItemAt(int index) const;

  std::unique_ptr<TEdit> m_pTyping;
  int m_iCorrect = 0;
  int m_iCurrent = -1;
  int m_iCount = 0;
  std::unique_ptr<CAnimation> m_pPicture;
  std::vector<std::wstring> m_arrAccepted;
  const OwningRecordList* m_pItems = nullptr;
  const CDATACHowDoYouSay* m_pItem = nullptr;
  TButtonPush* m_pMain = nullptr;
  TButtonPush* m_pHearAgain = nullptr;
  int m_bCharBar = 0;
  std::unique_ptr<CAnswerModeRadio> m_pTypeIt;
  std::unique_ptr<CAnswerModeRadio> m_pSayIt;
  int m_iSpeaking = 1;
  std::vector<int> m_arrMissed;
  std::unique_ptr<TEdit> m_pQuestion;
  std::unique_ptr<TEdit> m_pAnswer;
  bool m_bFinished = false;
};
