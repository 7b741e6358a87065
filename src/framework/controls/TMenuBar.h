// The main window's menu bar: a tool bar showing one of several menus, each a row of skinned
// buttons. A click posts the button's key to the main window (WM_APP + 64); a button may own a
// drop-down whose choice reaches the main window as WM_COMMAND with the item's id. Leaving the
// bar and every click return it to the home menu. A hold button's one-second timer is a window
// timer of the bar, so OnHold runs on the UI thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/controls/MenuBarMenu.h"
#include "framework/controls/TToolBar.h"

class TTextManager;

inline constexpr UINT WM_MENUBAR_CLICKED = WM_APP + 64;

class TMenuBar : public TToolBar {
 public:
  static constexpr UINT_PTR kHoldTimerId = 1;
  static constexpr UINT kHoldMs = 1000;

  TMenuBar();
  ~TMenuBar() override;

  BOOL AddMenuItem(UINT menuKey, UINT buttonKey, const std::wstring& text, int side, DWORD flags, WORD normal, WORD fly,
                   WORD selected);
  BOOL AddDropDownItem(UINT menuKey, UINT buttonKey, UINT id, const std::wstring* text, WORD normal, WORD selected,
                       COLORREF back, COLORREF selectedBack);
  BOOL AddMenuItemDefault(UINT menuKey, UINT buttonKey, UINT id, const std::wstring* text);
  BOOL AddMenuSeparator(UINT menuKey, UINT buttonKey);
  void SetItemStyleNormal(WORD style, BOOL repaint);
  void SetItemStyleFly(WORD style, BOOL repaint);
  void SetItemStyleSelected(WORD style, BOOL repaint);
  void SetTitleStyle(UINT menuKey);
  void FreeMenus();
  MenuBarMenu* GetMenu(UINT key, bool create);

  virtual std::wstring GetButtonText(UINT, UINT) { return {}; }
  virtual std::wstring GetMenuText(UINT, UINT) { return {}; }
  virtual UINT GetCurrentMenuKey() { return m_pCurrent ? m_pCurrent->m_nKey : 0; }
  virtual UINT GetTitleCommand(UINT) { return 0; }
  virtual void SelectButton(UINT buttonKey);
  virtual SIZE MeasureButton(MenuBarButton* button);
  virtual void SetTitle(UINT menuKey, const std::wstring& text);
  virtual UINT GetTitleKey(UINT) { return 0; }
  virtual void OnHold(UINT, UINT) {}
  virtual void UpdateTitle(UINT menuKey, const std::wstring& text);
  virtual void ClearText() { m_strText.clear(); }
  virtual BOOL ResizeBar(int width, int height, COLORREF fill, BOOL force);
  virtual void SelectMenu(UINT menuKey);
  virtual UINT GetTitleButtonKey(UINT) { return 0; }

  void SetBackground(TBackDrop* source) override;
  void PaintContent(plat::CDC* dc, const RECT& rc) override;

  void SetTextManager(TTextManager* manager) { m_pTextManager = manager; }
  TTextManager* GetTextManagerOfBar() const { return m_pTextManager; }
  MenuBarMenu* GetCurrentMenu() const { return m_pCurrent; }
  UINT GetHomeMenu() const { return m_nHomeMenu; }
  BOOL IsHoldTimerRunning() const { return m_nHoldTimer != 0; }
  // Starts the hold timer (a window timer; OnHold at once when none can be made).
  void StartHoldTimer(UINT menuKey, UINT buttonKey);
  void StopHoldTimer();

  WORD m_wDropDownStyles[2] = {0, 0};
  COLORREF m_crDropDown[2] = {0x02FFFFFF, 0x02800000};

 protected:
  void OnCaptureChanged(HWND newCapture) override;
  void OnMouseMove(UINT flags, POINT pt) override;
  void OnLButtonDown(UINT flags, POINT pt) override;
  void OnLButtonUp(UINT flags, POINT pt) override;
  void OnTimer(UINT_PTR id) override;
  BOOL OnSetCursor(HWND hwnd, UINT hitTest, UINT message) override;

 private:
  bool OverBar(POINT clientPt) const;
  void Relayout();
  void LayoutMenu(MenuBarMenu* menu);
  void DrawButtonInto(MenuBarMenu* menu, MenuBarButton* button);
  void Redraw() { if (m_hWnd) Invalidate(FALSE); }

  std::vector<std::unique_ptr<MenuBarMenu>> m_arrMenus;
  UINT m_nHomeMenu = 0;
  UINT_PTR m_nHoldTimer = 0;
  UINT m_nHoldMenu = 0;
  UINT m_nHoldButton = 0;
  BOOL m_bPressed = FALSE;
  BOOL m_bCapturing = FALSE;
  BOOL m_bRelayout = TRUE;
  MenuBarMenu* m_pCurrent = nullptr;
  WORD m_wButtonStyles[3] = {0, 0, 0};
  BOOL m_bFirstLayout = TRUE;
  std::wstring m_strText;
  HCURSOR m_hCursor = nullptr;
  TTextManager* m_pTextManager = nullptr;
};
