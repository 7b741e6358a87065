// Listen and click (type 4, template 174): the learner hears a word of the chapter's vocabulary
// and clicks, among four pictures, the one that shows it. A run has five items; items answered
// wrong come back, their pictures rearranged, until all are right; then the praise sound plays.
// Start New builds the next run from the next five words of the ring of usable words (flag bit 0
// and a picture). A run with five answers or more counts once into the totals, which are stored
// when they beat the stored percentage. Fewer than four usable words make no run.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "exercises/CExerciseDlg.h"

class CListenClick;
class DataMap;

class CORVListenAndClick : public CExerciseDlg {
  DECLARE_DYNAMIC(CORVListenAndClick)

 public:
  static constexpr UINT kTemplate = 174;
  static constexpr int kType = 4;
  static constexpr int kKind = 2;
  static constexpr int kItemsPerRun = 5;
  static constexpr int kPlaceholder = 1069;
  static constexpr int kBegin = 1642;
  static constexpr int kStartNew = 1643;
  static constexpr int kHearAgain = 1644;

  struct Item {
    int m_iPosition = 0;
    int m_iCorrect = 0;
    std::wstring m_strSound;
    std::array<std::wstring, 4> m_arrPictures;
  };

  CORVListenAndClick(IExerciseHost* host, int noScore);
  ~CORVListenAndClick() override;

  BOOL OnInitDialog() override;
  void StartExercise() override;
  int EndExercise() override;
  void ShowControls(TButtonPush* first, TButtonPush* second, TButtonPush* third) override;
  int OnExerciseCommand(int command, LPARAM argument) override;

  CListenClick* GetPictures() const { return m_pPictures.get(); }
  const std::vector<Item>& GetItems() const { return m_arrItems; }
  const Item* GetCurrentItem() const { return m_pCurrent; }
  const std::vector<int>& GetWrong() const { return m_arrWrong; }
  const std::vector<int>& GetWordIds() const { return m_arrWordIds; }
  int IsRetryMode() const { return m_iRetryMode; }
  int GetTries() const { return m_iTries; }
  int GetCorrectTotal() const { return m_iCorrectTotal; }
  int GetAttemptsTotal() const { return m_iAttemptsTotal; }
  int IsStarted() const { return m_iStarted; }

 protected:
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnDestroy() override;

 private:
  void LoadWords();
  void ClearItems();
  void BuildRun();
  std::array<int, 3> ChooseDistractors(int wordId) const;
  void ShowItem();
  void PlayItemSound();
  void Begin();
  void StartNew();
  void CountRun();
  void StoreResult();
  void OnItemChosen(int right);
  void EndPass();
  void OfferHearAgain();
  void StopSound();
  void EnablePictures();

  TButtonPush* m_pFirst = nullptr;
  TButtonPush* m_pSecond = nullptr;
  std::unique_ptr<CListenClick> m_pPictures;
  const DataMap* m_pVocabulary = nullptr;
  std::vector<int> m_arrWordIds;
  int m_iRingStart = 0;
  std::vector<Item> m_arrItems;
  int m_iPosition = 0;
  const Item* m_pCurrent = nullptr;
  std::vector<int> m_arrWrong;
  int m_iRetryMode = 0;
  int m_iRetryPosition = 0;
  int m_iStarted = 0;
  int m_iTries = 0;
  bool m_bRunCounted = false;
  int m_iCorrectTotal = 0;
  int m_iAttemptsTotal = 0;
  std::wstring m_strLessonKey = L"00";
};
