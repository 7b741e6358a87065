// The home screen (canvas 500), the program's first screen: the learner's name in the title, the
// lesson line (the current lesson to continue, or the orientation to take), the section icons,
// the to-do panel of options, the publisher's news page under it and the notes page along the
// bottom. Its first activation asks the main frame for the sign-in dialog; after each sign-in
// the frame calls Refresh, and the screen shows the new learner without being made again.
//
// The news page's first page loads in place; any later link leaves it: a web address goes to
// the learner's own browser, anything else is dropped. The notes page's "ORV:" links ask the
// main frame for a screen; its other links open in place.
#pragma once

#include <memory>
#include <string>

#include "app/HomeScreen.h"
#include "screens/lessons/CanvasBase.h"

class ORVIconList;
class TButtonText;
class TImageButton;
class TWebBrowser;

inline constexpr UINT WM_HOME_SIGN_IN = WM_APP + 201;
// The notes page is written and opened once the program's window has shown.
inline constexpr UINT WM_HOME_SHOW_NOTES = WM_APP + 202;

class CCanvasHome : public CCanvasBase, public CHomeScreen {
  DECLARE_DYNCREATE(CCanvasHome)

 public:
  static constexpr UINT kNewsBrowserId = 0xE900;
  static constexpr UINT kNotesBrowserId = 0xE901;
  // The sign-in request carries its own message number as a check.
  static constexpr WPARAM kSignInCheck = WM_HOME_SIGN_IN;
  static constexpr int kOpenLessonCommand = 389;
  static constexpr int kOrientationCommand = 700;
  static constexpr int kSignInCommand = 800;
  static constexpr int kOverviewCommand = 507;
  static constexpr int kIconCells = 6;
  static constexpr int kIconCaptionStyle = 77;
  static constexpr int kLessonLineStyle = 82;
  static constexpr int kLessonLineTop = 47;
  static constexpr int kLessonLineHeight = 30;

  CCanvasHome();
  ~CCanvasHome() override;

  void ActivateCanvas(BOOL activate) override;
  void ConstructObjects() override;
  void OnCanvasKillActive() override;
  void OnCanvasSetActive() override;
  std::wstring GetTitleText() override;
  BOOL GetTitleRect(RECT& rc) override;
  std::wstring GetSubtitleText() override { return {}; }
  BOOL GetMainPaneRect(RECT& rc) override;
  BOOL GetInfoPaneRect(RECT& rc) override;
  BOOL GetSidePanelRect(RECT& rc) override;
  std::wstring GetAOResName() override;
  LRESULT OnORVButtonUp(WPARAM id, LPARAM data) override;

  void Refresh() override;

  TWebBrowser* GetNewsBrowser() const { return m_pNews.get(); }
  TWebBrowser* GetNotesBrowser() const { return m_pNotes.get(); }
  ORVIconList* GetIconList() const { return m_pIcons.get(); }
  // The lesson line: its label, its link and, without a lesson, the label after the link.
  TButtonText* GetLessonLabel() const { return m_pLessonLabel.get(); }
  TImageButton* GetLessonLink() const { return m_pLessonLink.get(); }
  TButtonText* GetLessonTail() const { return m_pLessonTail.get(); }

 protected:
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnWindowPosChanged(plat::WINDOWPOS* pos) override;

 private:
  void CreateToDoPanel();
  void RefreshToDoPanel();
  void CreateNewsBrowser();
  void CreateNotesBrowser();
  void CreateIconList();
  void CreateLessonLine();
  void DeleteLessonLine();
  void ShowNotesPage();
  void NavigateNews();
  void OpenCurrentLesson();
  void OnSignInRequest(WPARAM check, LPARAM flags);
  void OnPlayIntroSound();
  // The browsers' BeforeNavigate2: the news page's and the notes page's rules.
  void OpenExternalLink(const std::wstring& url, BOOL& cancel);
  void OnHomeBeforeNavigate(const std::wstring& url, BOOL& cancel);
  RECT IconListRect();

  int m_iIconsPerRow = 3;
  RECT m_rcTitle{5, 8, 555, 38};
  RECT m_rcMainPane{5, 42, 585, 440};
  RECT m_rcToDo{};
  RECT m_rcNews{};
  RECT m_rcNotes{};
  BOOL m_bNewsLoaded = FALSE;
  BOOL m_bFirstActivation = TRUE;
  std::unique_ptr<ORVIconList> m_pIcons;
  std::unique_ptr<TWebBrowser> m_pNews;
  std::unique_ptr<TWebBrowser> m_pNotes;
  std::unique_ptr<TButtonText> m_pLessonLabel;
  std::unique_ptr<TImageButton> m_pLessonLink;
  std::unique_ptr<TButtonText> m_pLessonTail;
};
