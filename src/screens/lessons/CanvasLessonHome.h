// The lesson home (canvas 501), where the learner chooses a lesson: every lesson of the course
// under its level heading, a check mark on a lesson with a result, a globe on a lesson offered by
// the lesson catalogue but not on this computer, and the catalogue's lessons the course does not
// know yet. Beside the list: the selected lesson's title and goals, the go button (open, or
// download a lesson not installed) and the button that fetches a fresh catalogue. The title line
// greets the learner and offers the current lesson as a link.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "screens/lessons/CanvasBase.h"

class CDATAGCourseItems;
class LangEssentialListBox;
class TButtonPush;
class TButtonText;
class TImageButton;

class CCanvasLessonHome : public CCanvasBase {
  DECLARE_DYNCREATE(CCanvasLessonHome)

 public:
  static constexpr UINT kListId = 2000;
  static constexpr int kCurrentLessonCommand = 234;
  static constexpr int kCheckCommand = 450;
  static constexpr int kGoCommand = 451;
  static constexpr int kDownloadCommand = 453;
  static constexpr int kOverviewCanvas = 507;
  static constexpr int kEssentialsCanvas = 502;
  // Row kinds and icon values.
  static constexpr int kHeadingRow = 1;
  static constexpr int kCheckColumn = 0;
  static constexpr int kGlobeColumn = 1;
  static constexpr WORD kListStyle = 0xFFFF;
  static constexpr WORD kTrackStyle = 2;

  CCanvasLessonHome();
  ~CCanvasLessonHome() override;

  void ConstructObjects() override;
  void OnCanvasSetActive() override;
  void OnCanvasKillActive() override;
  std::wstring GetSectionIconName() override { return L"ANI_ICONS_SECTIONS_SECTIONLESSONS"; }
  BOOL GetSubtitleRect(RECT&) override { return FALSE; }
  BOOL GetSidePanelRect(RECT& rc) override;
  BOOL GetInstructionRect(RECT& rc) override;
  std::wstring GetInstructionText() override;
  LRESULT OnORVButtonUp(WPARAM id, LPARAM data) override;

  // Rebuilds the list from the course, the learner's track and the catalogue.
  void RefreshLessonList();
  // Merges the catalogue's sections into the list; whether a lesson was added or marked.
  BOOL MarkLessonUpdates();
  // Places one catalogue lesson (its level's heading text in levelName) in the list.
  void InsertLessonItem(CDATAGCourseItems* item, const std::wstring& levelName);
  // Selects the first row of that lesson name (any case), else row 0; whether the name was found.
  BOOL SelectLessonByName(const std::wstring& name);
  // The selection's reaction: headings are stepped over, a lesson fills the side.
  void OnSelectionChanged();
  void OnDoubleClick();
  void OpenSelectedLesson();
  void DownloadSelectedLesson();

  LangEssentialListBox* GetLessonList() const { return m_pList.get(); }
  CDATAGCourseItems* GetSelectedLesson() const { return m_pSelected; }
  TButtonText* GetLessonTitleLabel() const { return m_pLessonTitle.get(); }
  TButtonText* GetListCaption() const { return m_pCaption.get(); }
  TButtonPush* GetGoButton() const { return m_pGoButton.get(); }
  TButtonPush* GetCheckButton() const { return m_pCheckButton.get(); }
  TButtonText* GetGreeting() const { return m_pGreeting.get(); }
  TImageButton* GetCurrentLessonLink() const { return m_pCurrentLink.get(); }
  const std::vector<std::unique_ptr<TButtonText>>& GetGoalLines() const { return m_arrGoalLines; }
  const std::vector<std::wstring>& GetCatalogueSections() const { return m_arrSections; }
  int GetSkipIndex() const { return m_iSkipIndex; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnWindowPosChanged(plat::WINDOWPOS* pos) override;

 private:
  void CreateControls();
  void LayoutControls();
  void AddCourseLesson(CDATAGCourseItems& item);
  void ShowGoals(const std::wstring& goals);
  void BuildTitleLine();
  void DeleteTitleLine();
  void OpenCurrentLesson();
  CDATAGCourseItems* RowRecord(int index) const;
  RECT ListRect();
  RECT GoalLineRect(int k);

  std::unique_ptr<LangEssentialListBox> m_pList;
  std::vector<std::unique_ptr<CDATAGCourseItems>> m_arrCatalogueLessons;
  std::vector<std::wstring> m_arrSections;
  std::unique_ptr<TButtonText> m_pLessonTitle;
  std::unique_ptr<TButtonText> m_pCaption;
  std::unique_ptr<TButtonPush> m_pCheckButton;
  std::unique_ptr<TButtonPush> m_pGoButton;
  CDATAGCourseItems* m_pSelected = nullptr;
  std::vector<std::wstring> m_arrIconNames;
  std::map<std::wstring, CDATAGCourseItems*> m_mapTrackLessons;
  std::vector<std::unique_ptr<TButtonText>> m_arrGoalLines;
  std::unique_ptr<TButtonText> m_pGreeting;
  std::unique_ptr<TImageButton> m_pCurrentLink;
  int m_iSkipIndex = -1;
};
