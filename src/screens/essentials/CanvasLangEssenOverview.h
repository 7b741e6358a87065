// The overview of the course language (canvas 503), at the start of the language-essentials
// section: an introductory line, the language's page (the language prefix's
// "_language_overview.html" in the HTML folder) in a browser, a picture, the activity-options
// menu and Next, which opens the essentials chapter and asks for the essentials pretest (504).
#pragma once

#include <memory>
#include <string>

#include "screens/lessons/CanvasBase.h"

class TWebBrowser;

class CCanvasLangEssenOverview : public CCanvasBase {
  DECLARE_DYNCREATE(CCanvasLangEssenOverview)

 public:
  static constexpr UINT kBrowserId = 10000;
  static constexpr int kNextCommand = 190;
  static constexpr UINT kPretestScreen = 504;

  CCanvasLangEssenOverview();
  ~CCanvasLangEssenOverview() override;

  std::wstring GetSectionIconName() override { return L"ANI_ICONS_SECTIONS_SECTIONLESSONS"; }
  std::wstring GetPaletteName() override { return L"ANI_PICTURES_BASICMAIN_ORIENT"; }
  std::wstring GetLibraryName() override { return L"global.trl"; }
  BOOL GetMainPaneRect(RECT& rc) override;
  BOOL GetSidePanelRect(RECT& rc) override;
  int GetPaneThickness() override { return 0; }
  void ConstructObjects() override;
  void OnCanvasSetActive() override;
  LRESULT OnORVButtonUp(WPARAM id, LPARAM data) override;

  // The page the browser shows: the HTML folder, the language prefix and the page's name.
  static std::wstring PagePath();

  TWebBrowser* GetBrowser() const { return m_pBrowser.get(); }
  TButtonText* GetDescription() const { return m_pDescription.get(); }
  TButtonPush* GetNextButton() const { return m_pNextButton.get(); }
  TPicture* GetPicture() const { return m_pPicture.get(); }

 protected:
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  void CreateBrowser();
  void CreateNextButton();

  std::unique_ptr<TButtonText> m_pDescription;
  std::unique_ptr<TWebBrowser> m_pBrowser;
  std::unique_ptr<TPicture> m_pPicture;
  std::unique_ptr<TButtonPush> m_pNextButton;
};
