// The lesson plan screen (canvas 720): the learner chooses a track (the complete curriculum, a
// track of the course, or the own track made in the Customize dialog) and the acceptance level
// (30 % to 95 % in steps of 5), sees the chosen track's lessons, and saves both into the
// preferences. Leaving the screen with changes not saved asks once per visit whether to save.
#pragma once

#include <memory>
#include <string>

#include "screens/lessons/CanvasBase.h"

class CDATAGLessonCategory;
class LangEssentialListBox;
class TButtonPush;
class TButtonText;
class TOwnerDrawListBox;
namespace plat {
class CComboBox;
}

class CCanvasLessonPlan : public CCanvasBase {
  DECLARE_DYNCREATE(CCanvasLessonPlan)

 public:
  static constexpr UINT kLessonListId = 2001;
  static constexpr UINT kTrackListId = 2002;
  static constexpr UINT kLevelBoxId = 2003;
  static constexpr int kSaveCommand = 100;
  static constexpr int kCustomizeCommand = 101;
  static constexpr int kCompleteTrack = 1000;
  static constexpr int kCustomTrack = 999;
  static constexpr int kLowestLevel = 30;
  static constexpr int kHighestLevel = 95;
  static constexpr int kLevelStep = 5;

  CCanvasLessonPlan();
  ~CCanvasLessonPlan() override;

  void ConstructObjects() override;
  void OnCanvasSetActive() override;
  void ShowCanvas(BOOL show) override;
  std::wstring GetSectionIconName() override { return L"ANI_ICONS_SECTIONS_SECTIONLESSONPLAN"; }
  std::wstring GetTitleText() override;
  std::wstring GetSubtitleText() override { return {}; }
  BOOL GetSubtitleRect(RECT&) override { return FALSE; }
  BOOL GetMainPaneRect(RECT& rc) override;
  BOOL GetSidePanelRect(RECT& rc) override;
  std::wstring GetInstructionText() override;
  LRESULT OnORVButtonUp(WPARAM id, LPARAM data) override;

  // The entry of the level box for a stored acceptance level; -1 above 95.
  static int LevelEntryFor(int level);

  void FillTrackList();
  void OnTrackSelected();
  void SaveLessonPlan();
  void OnCustomize();

  LangEssentialListBox* GetLessonList() const { return m_pLessons.get(); }
  TOwnerDrawListBox* GetTrackList() const { return m_pTracks.get(); }
  plat::CComboBox* GetLevelBox() const { return m_pLevelBox.get(); }
  TButtonPush* GetSaveButton() const { return m_pSave.get(); }
  TButtonPush* GetCustomizeButton() const { return m_pCustomize.get(); }
  // The track of a track row; null for none.
  CDATAGLessonCategory* TrackOfRow(int row) const;
  BOOL IsConfirmed() const { return m_bConfirmed; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnWindowPosChanged(plat::WINDOWPOS* pos) override;

 private:
  void CreateControls();
  void Layout();
  void CheckBeforeLeaving();
  std::wstring SelectedTrackName() const;
  int SelectedLevel(int stored) const;

  std::unique_ptr<LangEssentialListBox> m_pLessons;
  std::unique_ptr<TOwnerDrawListBox> m_pTracks;
  std::unique_ptr<TButtonText> m_pTrackLabel;
  std::unique_ptr<TButtonText> m_pLessonLabel;
  std::unique_ptr<TButtonPush> m_pSave;
  std::unique_ptr<TButtonPush> m_pCustomize;
  std::unique_ptr<CDATAGLessonCategory> m_pComplete;
  std::unique_ptr<CDATAGLessonCategory> m_pCustom;
  BOOL m_bConfirmed = FALSE;
  std::unique_ptr<plat::CComboBox> m_pLevelBox;
  std::unique_ptr<TButtonText> m_pLevelLabel;
  int m_iLevelIndex = -1;
};
