// The dictionary's word list: an owner-drawn list of one-line rows whose texts carry style marks
// ('#' and three letters: bold, italic, underline; DictionaryRowMarks.h). Each row is drawn in
// styled runs, the selected row with the colours inverted on the selected-row background, and
// every visible row has a tooltip with its text without the marks. The list paints the room
// below its rows with its own background (the reflected WM_CTLCOLORLISTBOX).
#pragma once

#include <memory>

#include "framework/controls/TOwnerDrawListBox.h"
#include "platform/draw/CGdiObject.h"

class CDictionaryList : public TOwnerDrawListBox {
 public:
  CDictionaryList(COLORREF text, COLORREF background, COLORREF selectedBackground);
  ~CDictionaryList() override;

  // Keeps a copy of the font (none: the stock ANSI fixed font).
  void SetFont(plat::CFont* font);
  void SetSelectedBackground(COLORREF colour) { m_crSelectedBack = colour; }

  void MeasureItem(plat::MEASUREITEMSTRUCT* mis) override;
  void DrawItem(plat::DRAWITEMSTRUCT* dis) override;
  void DrawItemText(plat::CDC* dc, ListBoxItem* row, RECT rc, COLORREF colour, int highlight) override;
  void RefreshToolTips() override;

 protected:
  BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  // The row font's description, or the stock ANSI fixed font's.
  plat::LOGFONTW RowFontDescription() const;

  COLORREF m_crText;
  COLORREF m_crBack;
  COLORREF m_crSelectedBack;
  std::unique_ptr<plat::CFont> m_pRowFont;
  plat::CBrush m_BackBrush;
};
