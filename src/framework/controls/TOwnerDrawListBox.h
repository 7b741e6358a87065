// The framework's list of text rows: an owner-drawn list box with rows of variable height. Each
// row has a record (ListBoxItem) kept parallel to the list box's entries; rows are ordinary rows
// or headings, wrap to the list's width, may show a line of icons, and the ordinary row under the
// pointer is painted in flyover colours. The list and its visible rows can carry tooltips.
// The list sends WM_APP + 30 to its parent when Up or Down is released.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "framework/controls/ListBoxItem.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/ToolTipControl.h"
#include "platform/core/RuntimeClass.h"
#include "platform/draw/CDC.h"

class TTextManager;
class TTextStyle;

class TOwnerDrawListBox : public plat::CListBox {
  DECLARE_DYNCREATE(TOwnerDrawListBox)

 public:
  static constexpr UINT kArrowKeyReleased = WM_APP + 30;
  static constexpr UINT_PTR kListToolId = 0x4444;

  TOwnerDrawListBox() : TOwnerDrawListBox(1, 0, 0) {}
  TOwnerDrawListBox(int toolTips, int columns, int extraHeight);
  ~TOwnerDrawListBox() override;

  virtual BOOL Create(DWORD style, const RECT& rc, plat::CWnd* parent, UINT id, WORD normalStyle, WORD flyStyle,
                      WORD headingStyle, WORD selectedStyle);
  using plat::CListBox::Create;
  void SetTextStyles(WORD normal, WORD fly, WORD heading, WORD selected);
  void SetNormalFont(plat::CFont* font);
  void SetHeadingFont(plat::CFont* font);
  void SetPalette(plat::CPalette* palette);
  void CreateToolTip();

  int AddItem(const std::wstring& text, WORD style, int kind, DWORD data);
  int InsertItem(int index, const std::wstring& text, WORD style, int kind, DWORD data);
  int DeleteItem(int index);
  void ResetContent();
  void FreeItems();
  int GetItemId(int index) const;
  // The row's text style number (0xFFFF: the list's own); 0xFFFF for no row.
  WORD GetItemStyle(int index) const;
  void SetItemValue(int column, int value, int index);
  int GetItemValue(int index, int column) const;
  // Copies kind, data, text and appends the values; the text is the row's own.
  int GetItemRecord(int index, ListBoxItem& out) const;
  int FindItemByText(const std::wstring& text) const;
  void SetStrings(const std::vector<std::wstring>& names);
  void SetItemHeight(int index, int height);

  virtual void RefreshToolTips();
  virtual plat::CToolTipCtrl* GetToolTip() { return &m_ToolTip; }
  virtual void SetToolTipText(const std::wstring& text) { m_strToolTipText = text; }
  virtual std::wstring GetToolTipText() const { return m_strToolTipText; }
  virtual void DrawItemText(plat::CDC* dc, ListBoxItem* row, RECT rc, COLORREF colour, int highlight);
  virtual void MeasureItemText(ListBoxItem* row, TTextStyle* style, WORD styleNumber, int cellHeight, int* width,
                               int* height);
  virtual std::wstring FormatItemText(ListBoxItem* row, const RECT& rc, plat::CDC* dc);

  void DrawItem(plat::DRAWITEMSTRUCT* dis) override;
  void MeasureItem(plat::MEASUREITEMSTRUCT* mis) override;
  BOOL PreTranslateMessage(plat::MSG* msg) override;

  int GetFlyoverRow() const { return m_iFlyoverRow; }
  int GetRowCount() const { return static_cast<int>(m_Rows.size()); }

  int m_bIconHighlight = 0;
  int m_bSelectionEnabled = 1;

 protected:
  BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnMouseMove(UINT flags, POINT pt) override;
  void OnCaptureChanged(HWND newCapture) override;
  void OnLButtonDown(UINT flags, POINT pt) override;
  void OnKeyUp(UINT vk, UINT repeat, UINT flags) override;
  BOOL OnMouseWheel(UINT flags, short delta, POINT pt) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnShowWindow(BOOL show, UINT status) override;
  BOOL OnEraseBkgnd(HDC hdc) override;

 private:
  ListBoxItem* Row(int index) const;
  TTextStyle* StyleOfRow(const ListBoxItem& row, bool headingForAnyKind) const;
  WORD StyleNumberOfRow(const ListBoxItem& row, bool headingForAnyKind) const;
  int IconWidth(const std::wstring& name) const;
  void UpdateFlyover(POINT pt);
  void PaintRow(int index, COLORREF text, COLORREF back);
  void SelectFramePalette(plat::CDC& dc);
  std::unique_ptr<ListBoxItem> MakeRow(const std::wstring& text, WORD style, int kind, DWORD data) const;

  TTextManager* m_pTextManager = nullptr;
  std::unique_ptr<plat::CPalette> m_pPalette;
  std::list<std::unique_ptr<ListBoxItem>> m_Rows;
  std::unique_ptr<plat::CFont> m_pNormalFont;
  std::unique_ptr<plat::CFont> m_pHeadingFont;
  int m_iFlyoverRow = -1;
  int m_bTracking = 0;
  std::wstring m_strLastText;
  int m_iLastKind = 0;
  std::wstring m_strNoteBitmap = L"IDB_NOTE";
  std::wstring m_strNoteHighBitmap = L"IDB_NOTEH";
  COLORREF m_crNormalText = 0;
  COLORREF m_crFlyoverText = 0;
  COLORREF m_crFlyoverBack = 0;
  COLORREF m_crHeadingText = 0;
  COLORREF m_crNormalBack = 0;
  COLORREF m_crHeadingBack = 0;
  COLORREF m_crSelectedBack = 0;
  COLORREF m_crSelectedText = 0;
  WORD m_wHeadingStyle = 0;
  WORD m_wNormalStyle = 0;
  WORD m_wSelectedStyle = 0;
  WORD m_wFlyoverStyle = 0;
  plat::CToolTipCtrl m_ToolTip;
  std::wstring m_strToolTipText;
  int m_bToolTips = 1;
  int m_iExtraHeight = 0;
  int m_iColumns = 0;
  std::vector<std::wstring> m_aIconNames;
  std::vector<std::wstring> m_aHighIconNames;
};
