// The activity-options menu beside a lesson screen's content: an optional title over a column
// of links read from the numbered option variables (see OptionList.h). A link's click reaches
// this menu as WM_APP + 100 (screen number, 0) and goes on to the screen that registers that
// message as forwarded.
#pragma once

#include <memory>
#include <string>

#include "app/HyperLinkMenu.h"
#include "framework/controls/TButtonText.h"
#include "framework/windows/TPanel.h"

class CAOMenu : public TPanel {
  DECLARE_DYNAMIC(CAOMenu)

 public:
  CAOMenu();
  ~CAOMenu() override;

  BOOL Create(int linkCreationValue, DWORD style, const RECT& rc, int linkLeft, int linkTop, plat::CWnd* parent,
              int id);
  using TPanel::Create;
  void Layout(const std::wstring& title, const RECT& titleRect, int titleStyle);
  void FillItems(const std::wstring& prefix, int digits, int rowHeight, int normalStyle, int hoverStyle,
                 int selectedStyle);
  BOOL ShowWindow(int cmd);
  void SetBackColor(COLORREF color) override;

  CHyperLinkMenu& GetLinkMenu() { return *m_pLinks; }
  TButtonText* GetTitleWindow() const { return m_pTitle.get(); }

 private:
  void PlaceLinks();

  std::unique_ptr<CHyperLinkMenu> m_pLinks;
  std::wstring m_strPrefix;
  int m_iDigits = 0;
  int m_iRowHeight = 0;
  std::wstring m_strTitle;
  std::unique_ptr<TButtonText> m_pTitle;
  RECT m_rcTitle{};
  int m_iLinkLeft = 0;
  int m_iLinkTop = 0;
  BOOL m_bLinksCreated = FALSE;
};
