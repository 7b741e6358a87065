// The drag-and-match exercise (types 13 to 17, template 173): the learner drags items (words,
// phrases, pictures) onto targets (sentences with a blank, pictures, sound targets, numbered
// boxes). The activity's pairs are played in sets of its pairs-per-set; a right drop is accepted
// at once (13 to 16) or judged by Check Answer (17). The finished sets' right and total drops
// are stored as the learner's first-attempt result when the dialog is hidden.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "exercises/CDragAnimation.h"
#include "exercises/CExerciseDlg.h"
#include "exercises/DragAndMatchSets.h"
#include "platform/draw/CGdiObject.h"

class TButtonPush;

class CExDragAndMatch : public CExerciseDlg {
  DECLARE_DYNAMIC(CExDragAndMatch)

 public:
  static constexpr UINT kTemplate = 173;
  static constexpr int kStartNew = 1574;
  static constexpr int kCheckAnswer = 1575;
  static constexpr int kBegin = 1596;
  static constexpr int kHearAgain = 1597;
  static constexpr int kFirstTargetId = 1000;
  static constexpr int kFirstItemId = 2000;

  CExDragAndMatch(const RECT& area, IExerciseHost* host, int noScore);
  ~CExDragAndMatch() override;

  // The pairs of the chapter's activity, its type and the kind results are filed under.
  void LoadPairs(int activityId, int type, int kind);
  const DragAndMatchPairs& GetPairs() const { return m_pairs; }

  void ShowControls(TButtonPush* first, TButtonPush* second, TButtonPush* third) override;
  int EndExercise() override;
  int OnExerciseCommand(int command, LPARAM argument) override;
  BOOL OnInitDialog() override;

  const std::vector<std::unique_ptr<CDragAnimation>>& GetTargets() const { return m_arrTargets; }
  const std::vector<std::unique_ptr<CDragAnimation>>& GetItems() const { return m_arrItems; }
  const DragSet& GetSet() const { return m_set; }
  int GetRightDrops() const { return m_iRightDrops; }
  int GetWrongDrops() const { return m_iWrongDrops; }
  int GetCorrectTotal() const { return m_iCorrect; }
  int GetAllTotal() const { return m_iAll; }
  int HasScore() const { return m_bHasScore; }
  const RECT& GetExerciseRect() const { return m_rcExercise; }

 protected:
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnWindowPosChanged(plat::WINDOWPOS* pos) override;

 private:
  void SetHostButtons(BOOL begun);
  void ChooseAndBuildSet();
  void BuildSetWindows();
  void RemoveSet();
  void CountSet();
  void CountCheckedSet(int rightNow);
  void StartNew();
  void CheckAnswer();
  void PlayInstruction();
  void OnDrop(CDragAnimation* item, POINT pt);
  void OnDragMove(CDragAnimation* item, POINT pt);
  void OnTargetClick(CDragAnimation* target);
  CDragAnimation* TargetUnder(CDragAnimation* item, POINT pt) const;
  CDragAnimation* FindWindow(HWND hwnd) const;
  int TargetIndex(const CDragAnimation* target) const;
  // Loads the picture from the library its name calls for; a missing one is reported.
  void LoadArt(CDragAnimation& window, const std::wstring& name);
  // Plays a course sound with the chapter's library current.
  void PlayChapterSound(const std::wstring& name, BOOL async);
  void PlaceOn(CDragAnimation& item, const CDragAnimation& target);

  RECT m_rcExercise;
  int m_iType = 0;
  DragAndMatchPairs m_pairs;
  DragSet m_set;
  std::vector<std::unique_ptr<CDragAnimation>> m_arrTargets;
  std::vector<std::unique_ptr<CDragAnimation>> m_arrItems;
  int m_iRightDrops = 0;
  int m_iWrongDrops = 0;
  int m_iRightAtCheck = 0;
  plat::CFont m_font;
  TButtonPush* m_pFirstButton = nullptr;
  TButtonPush* m_pSecondButton = nullptr;
  CDragAnimation* m_pHighlighted = nullptr;
  BOOL m_bCheckArmed = FALSE;
  BOOL m_bChangedSinceCheck = TRUE;
  int m_iCorrect = 0;
  int m_iAll = 0;
  int m_bHasScore = 0;
};
