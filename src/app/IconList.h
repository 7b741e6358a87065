// The grid of large icons on the home screens: each icon a push button drawn from its own
// animation with a text label under it, laid out in a fixed number of columns over the whole
// client area. A click reaches the screen as WM_APP + 100 unchanged; the icons' mouse-enter and
// mouse-leave reports (WM_APP + 108, + 109) reach it as WM_APP + 106 and + 107, by which it shows
// and hides its flyover text. A planned count or column count below 1 counts as 1.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/controls/TButtonPush.h"
#include "framework/controls/TButtonText.h"
#include "framework/windows/TPanel.h"

class ORVIconList : public TPanel {
  DECLARE_DYNAMIC(ORVIconList)

 public:
  static constexpr UINT kFlyoverShow = WM_APP + 106;
  static constexpr UINT kFlyoverHide = WM_APP + 107;

  struct IconItem {
    std::unique_ptr<TButtonPush> m_pIcon;
    std::unique_ptr<TButtonText> m_pLabel;
    std::wstring m_strLabel;
    std::wstring m_strExtra;
  };
  struct Cell {
    RECT icon;
    RECT label;
  };

  ORVIconList() = default;
  ~ORVIconList() override;

  BOOL Create(DWORD style, int plannedCount, int columns, POINT itemSize, const RECT& rc, plat::CWnd* parent, int id);
  using TPanel::Create;
  int AddIcon(const std::wstring& animation, const std::wstring& label, const std::wstring& extra, int iconId,
              int labelStyle);
  BOOL ShowWindow(int cmd);
  // The icon and label rectangles of the icon at that position.
  Cell CellOf(int position);

  int GetCount() const { return m_iCount; }
  const IconItem& GetItem(int i) const { return *m_arrItems[static_cast<std::size_t>(i)]; }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void OnWindowPosChanged(plat::WINDOWPOS* pos) override;

 private:
  void LayoutIcons();

  BOOL m_bCreated = FALSE;
  std::vector<std::unique_ptr<IconItem>> m_arrItems;
  int m_iPlanned = 0;
  int m_iCount = 0;
  int m_iColumns = 0;
  int m_iIconWidth = 0;
  int m_iIconHeight = 0;
  int m_iLabelWidth = 0;
  int m_iItemHeight = 0;
  int m_iCellWidth = 0;
  int m_iCellHeight = 0;
  DWORD m_dwFlags = 0;
};
