// The first screen of a lesson (canvas 507): the chapter's picture, the lesson's objectives (a
// heading and up to six points from the chapter's introduction records) and the activity menu in
// the middle of the screen. Opening it records the lesson as the learner's current lesson. Next
// and the menu lead on to the lesson's activities; there is no Previous button and no options
// menu.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "screens/lessons/CanvasLessonBase.h"

inline constexpr UINT WM_FILL_OBJECTIVES = WM_APP + 63;

class CCanvasLessonOverview : public CCanvasLessonBase {
  DECLARE_DYNCREATE(CCanvasLessonOverview)

 public:
  static constexpr int kPointRows = 6;

  CCanvasLessonOverview();
  ~CCanvasLessonOverview() override;

  std::wstring GetPaletteName() override { return L"ANI_GOALS_PIC"; }
  std::wstring GetLibraryName() override { return L"global.trl"; }
  void ConstructObjects() override;
  void OnCanvasSetActive() override;
  BOOL GetInfoPaneRect(RECT& rc) override;
  BOOL GetSidePanelRect(RECT&) override { return FALSE; }
  BOOL GetPreviousButtonPos(RECT&) override { return FALSE; }
  BOOL GetPreviousButtonRect(RECT&) override { return FALSE; }
  std::wstring GetActivityItemName() override;
  void ShowActivityMenu(BOOL show) override;
  BOOL GetCompMenuRect(RECT& rc) override;
  BOOL GetCompMenuLayoutRect(RECT&) override { return FALSE; }
  BOOL GetBasicMenuRect(RECT& rc) override;
  BOOL GetBasicMenuLayoutRect(RECT&) override { return FALSE; }

  // Shows the chapter's introduction: the heading (record 1) and the points (records 2 to 7);
  // rows without a record are emptied.
  LRESULT FillObjectives();

  TPicture* GetChapterPicture() const { return m_pChapterPicture.get(); }
  TButtonText* GetHeading() const { return m_arrPoints[0].get(); }
  TButtonText* GetPoint(int row) const { return m_arrPoints[static_cast<std::size_t>(row) + 1].get(); }
  TButtonText* GetBullet(int row) const { return m_arrBullets[static_cast<std::size_t>(row)].get(); }
  int GetIntroductionCount() const { return m_iIntroCount; }

 protected:
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  void ShowChapterPicture();
  void CreateObjectiveLabels();
  void RecordCurrentLesson();

  std::unique_ptr<TPicture> m_pChapterPicture;
  std::array<std::unique_ptr<TButtonText>, kPointRows + 1> m_arrPoints;
  std::array<std::unique_ptr<TButtonText>, kPointRows> m_arrBullets;
  int m_iIntroCount = 0;
};
