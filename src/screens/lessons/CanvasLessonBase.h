// The base of the screens that show one activity of the current lesson: the lesson's activity
// menu at the right edge (the comprehensive menu for intermediate lessons, the basic menu for
// every other kind), the activity-options menu under it, Next and Previous buttons that step
// through the menu and after its last entry on to the next lesson, and the title line of
// chapter and activity (LESSON_TITLE).
//
// The activity menu outlives the screens: the main frame keeps one of each kind, and a lesson
// screen takes the kept one over while its key is the frame's current chapter, else builds a
// new one. On deactivation the menu goes back to the frame, hidden.
#pragma once

#include <memory>
#include <string>

#include "screens/lessons/CanvasBase.h"

class CDATAGCourseItems;
class ORVActivityMenuPanel;

class CCanvasLessonBase : public CCanvasBase {
  DECLARE_DYNCREATE(CCanvasLessonBase)

 public:
  static constexpr int kNextLesson = 1997;
  static constexpr int kNext = 1998;
  static constexpr int kPrevious = 1999;
  static constexpr int kCompMenuId = 2000;
  static constexpr int kBasicMenuId = 2001;

  CCanvasLessonBase();
  ~CCanvasLessonBase() override;

  // TCanvas and CCanvasBase operations.
  void ConstructObjects() override;
  void OnCanvasKillActive() override;
  void OnCanvasSetActive() override;
  std::wstring GetSectionIconName() override { return L"ANI_ICONS_SECTIONS_SECTIONLESSONS"; }
  std::wstring GetTitleText() override;
  std::wstring GetTitleResName() override { return L"LESSON_TITLE"; }
  BOOL GetMainPaneRect(RECT& rc) override;
  BOOL GetInfoPaneRect(RECT& rc) override;
  BOOL GetSidePanelRect(RECT& rc) override;
  BOOL GetSidePanelWindowRect(RECT& rc) override;
  LRESULT OnORVButtonUp(WPARAM id, LPARAM data) override;

  // The lesson screen's description.
  virtual std::wstring GetDefaultLessonName() { return L"51"; }
  virtual BOOL GetPreviousButtonPos(RECT& rc);
  virtual BOOL GetPreviousButtonRect(RECT& rc);
  virtual BOOL GetNextButtonPos(RECT& rc);
  virtual BOOL GetNextButtonRect(RECT& rc);
  // The activity part of the title.
  virtual std::wstring GetActivityItemName() { return {}; }
  virtual std::wstring GetCurrentLessonName();
  virtual BOOL ShowNavButtons() { return HasActivityMenu(); }
  // Shows the buttons that lead somewhere and chooses the Next button's target; FALSE
  // without an activity menu.
  virtual BOOL UpdateNavButtons(BOOL show);
  virtual BOOL HasActivityMenu() { return TRUE; }
  // Attaches the activity menu (taken over from the frame or built) and shows or hides it.
  virtual void ShowActivityMenu(BOOL show);
  virtual ORVActivityMenuPanel* GetActivityMenu() { return m_pActivityMenu; }
  virtual BOOL GetCompMenuRect(RECT& rc) { return GetCompMenuLayoutRect(rc); }
  virtual BOOL GetCompMenuLayoutRect(RECT& rc);
  virtual BOOL GetBasicMenuRect(RECT& rc) { return GetBasicMenuLayoutRect(rc); }
  virtual BOOL GetBasicMenuLayoutRect(RECT& rc);
  virtual BOOL GetActivityMenuRect(RECT& rc);
  virtual BOOL GetActivityMenuLayoutRect(RECT& rc);
  // An options menu of the screen that the Next button's choice shows or hides.
  virtual CAOMenu* GetOptionMenu() { return nullptr; }
  // A new menu of that kind for the current chapter (the frame's slot takes it).
  virtual std::unique_ptr<ORVActivityMenuPanel> BuildCompActivityMenu();
  virtual std::unique_ptr<ORVActivityMenuPanel> BuildBasicActivityMenu();
  // A menu of the screen's own that Next and Previous step through first.
  virtual BOOL HasSubMenu() { return FALSE; }
  virtual ORVActivityMenuPanel* GetSubMenu() { return nullptr; }

  // The current lesson's course item (cached until the next activation); null when none.
  CDATAGCourseItems* GetCourseItem();
  // The course item's title, "Unknown Chapter" without one.
  std::wstring GetChapterTitle();
  BOOL IsIntermediateLesson();
  void CreateNavButtons();
  void ShowNextButton(int cmd);
  TButtonPush* GetNextButton() const { return m_pNextButton.get(); }
  TButtonPush* GetPreviousButton() const { return m_pPreviousButton.get(); }

 protected:
  void OnWindowPosChanged(plat::WINDOWPOS* pos) override;
  // The main pane in design coordinates; screens with another pane change it.
  RECT m_rcMainPane{5, 42, 585, 585};

 private:
  std::unique_ptr<ORVActivityMenuPanel> CreateMenuPanel(BOOL comprehensive);
  void MoveButton(TButtonPush* button, BOOL (CCanvasLessonBase::*query)(RECT&));

  std::unique_ptr<TButtonPush> m_pPreviousButton;
  std::unique_ptr<TButtonPush> m_pNextButton;
  ORVActivityMenuPanel* m_pActivityMenu = nullptr;
  std::wstring m_strChapterTitle;
  CDATAGCourseItems* m_pCourseItem = nullptr;
};
