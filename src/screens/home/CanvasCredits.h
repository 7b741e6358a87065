// The credits screen (canvas 703): the product's credits, a page shipped in the program folder,
// in a browser over the information pane. The page is loaded once per screen object; its links
// open inside the same browser.
#pragma once

#include <memory>
#include <string>

#include "screens/lessons/CanvasBase.h"

class TWebBrowser;

class CCanvasCredits : public CCanvasBase {
  DECLARE_DYNCREATE(CCanvasCredits)

 public:
  static constexpr UINT kBrowserId = 1000;

  CCanvasCredits();
  ~CCanvasCredits() override;

  void ConstructObjects() override;
  std::wstring GetSectionIconName() override { return L"ANI_ICONS_SECTIONS_SECTIONLESSONPLAN"; }
  BOOL GetSubtitleRect(RECT&) override { return FALSE; }
  std::wstring GetInstructionText() override;

  TWebBrowser* GetBrowser() const { return m_pBrowser.get(); }
  // The browser's place: the information pane inset by 10 left, 55 top, 30 right and bottom.
  RECT BrowserRect();

 protected:
  void OnWindowPosChanged(plat::WINDOWPOS* pos) override;

 private:
  void CreateCreditsBrowser();

  std::unique_ptr<TWebBrowser> m_pBrowser;
};
