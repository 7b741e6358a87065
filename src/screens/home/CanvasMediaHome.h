// The media centre (canvas 600): the icons of the cultural movies, the MP3 recordings, the
// workbook and the online resources with their descriptions, the options panel at the top right
// and the publisher's media page under it. The page's links open inside it. Only commands 500 to
// 999 go on to the main frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "screens/home/CanvasMenuHome.h"

class TWebBrowser;

class CCanvasMediaHome : public CCanvasMenuHome {
  DECLARE_DYNCREATE(CCanvasMediaHome)

 public:
  static constexpr UINT kBrowserId = 0xE900;

  CCanvasMediaHome();
  ~CCanvasMediaHome() override;

  void ConstructObjects() override;
  std::wstring GetSectionIconName() override { return L"ANI_ICONS_SECTIONS_SECTIONMEDIACENTER"; }
  BOOL GetMainPaneRect(RECT& rc) override;
  BOOL GetSidePanelRect(RECT& rc) override;

  TWebBrowser* GetBrowser() const { return m_pBrowser.get(); }

 protected:
  std::vector<MenuIcon> ShownIcons() override { return ShownMediaIcons(); }
  std::wstring DescriptionPrefix() override { return L"MEDIA_DESC_"; }
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnWindowPosChanged(plat::WINDOWPOS* pos) override;

 private:
  void CreateToDoPanel();
  void CreateBrowser();
  void NavigateEmbedded();

  RECT m_rcMainPane{5, 42, 585, 562};
  RECT m_rcSidePanel{};
  RECT m_rcBrowser{};
  std::unique_ptr<TWebBrowser> m_pBrowser;
};
