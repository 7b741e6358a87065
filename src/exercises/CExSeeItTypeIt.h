// See it type it (type 5, template 199): pictures of the chapter's vocabulary (flag bit 0x2 and a
// picture), five a round; the learner says the word into the record control (right from 40 %) or,
// after choosing "Type it", types it (right when the typed text contains the word, letter case
// kept). Wrong items come back, in the order they were missed, until all are right; the written
// answer can be shown and hidden again. Start New takes the next five words of the ring. Hiding
// the dialog stores the share of right answers once five answers were given in all.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "exercises/CExerciseDlg.h"

class CAnimation;
class CAnswerModeRadio;
class DataMap;
class TEdit;

class CExSeeItTypeIt : public CExerciseDlg {
  DECLARE_DYNAMIC(CExSeeItTypeIt)

 public:
  static constexpr UINT kTemplate = 199;
  static constexpr int kType = 5;
  static constexpr int kKind = 2;
  static constexpr int kPictureId = 1172;
  static constexpr int kRecordId = 1173;
  static constexpr int kAnswerId = 1241;
  static constexpr int kTypeIt = 800;
  static constexpr int kSayIt = 801;
  static constexpr int kToggleAnswer = 802;
  static constexpr int kStartNew = 1404;
  static constexpr int kShowAnswer = 1857;
  static constexpr int kPerRound = 5;
  static constexpr int kPassPercent = 40;
  static constexpr int kRecordMs = 20000;
  static constexpr int kUsableFlag = 0x2;

  struct Item {
    int m_iIndex = 0;
    std::wstring m_strAnswer;
    std::wstring m_strSound;
    std::wstring m_strPicture;
  };

  CExSeeItTypeIt(IExerciseHost* host, int noScore);
  ~CExSeeItTypeIt() override;

  BOOL OnInitDialog() override;
  void StartExercise() override;
  int EndExercise() override;
  void ShowControls(TButtonPush* startNew, TButtonPush* showAnswer, TButtonPush* third) override;
  int OnExerciseCommand(int command, LPARAM argument) override;
  BOOL PreTranslateMessage(plat::MSG* msg) override;

  const std::vector<Item>& GetItems() const { return m_arrItems; }
  const Item* GetCurrentItem() const { return m_pCurrent; }
  const std::vector<int>& GetMissed() const { return m_arrMissed; }
  const std::vector<int>& GetIds() const { return m_arrIds; }
  int IsReview() const { return m_iReview; }
  int IsStarted() const { return m_iStarted; }
  int IsSpeaking() const { return m_iSpeaking; }
  int IsAnswerShown() const { return m_iAnswerShown; }
  int GetCorrect() const { return m_iCorrect; }
  int GetAnsweredTotal() const { return m_iAnsweredTotal; }
  int GetAnsweredInRound() const { return m_iAnsweredInRound; }
  TEdit* GetAnswerField() const { return m_pAnswer.get(); }

 protected:
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnDestroy() override;

 private:
  void LoadAnswers();
  void BuildRound();
  void ShowItem();
  void CheckTypedAnswer();
  void OnSpeechScore(int percent);
  void Answered(bool right);
  void FinishFirstPass(bool right);
  void FinishReview(bool right);
  void EndRound();
  void PlayWordSound(const Item& item);
  void StartNew();
  void ToggleAnswer();
  void ShowAnswer(bool show);
  void ToggleAnswerMode();
  void SetSpeaking(bool speaking);
  void StoreResult();

  std::unique_ptr<TEdit> m_pAnswer;
  const DataMap* m_pVocabulary = nullptr;
  int m_bCharBar = 0;
  int m_iSpeaking = 1;
  int m_iAnswerShown = 0;
  TButtonPush* m_pStartNew = nullptr;
  TButtonPush* m_pShowAnswer = nullptr;
  std::unique_ptr<CAnswerModeRadio> m_pTypeIt;
  std::unique_ptr<CAnswerModeRadio> m_pSayIt;
  std::unique_ptr<CAnimation> m_pPicture;
  const Item* m_pCurrent = nullptr;
  std::vector<Item> m_arrItems;
  std::vector<int> m_arrMissed;
  int m_iReview = 0;
  int m_iStarted = 0;
  std::wstring m_strSaved;
  int m_iPosition = 0;
  int m_iReviewPosition = 0;
  int m_iNextStart = 0;
  std::vector<int> m_arrIds;
  int m_iCorrect = 0;
  int m_iAnsweredTotal = 0;
  int m_iAnsweredInRound = 0;
};
