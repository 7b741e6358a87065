// The coloured label: a static control with its own background brush, text colour and the font of
// a numbered text style. In plain mode the static control draws the text in these colours; in
// phrase mode the label lays its text out with a TTextLayout, highlights the phrase under the
// mouse and posts WM_APP + 51 to its parent (wParam 999, lParam the control) whenever the
// highlighted phrase changes, (0, the control) when the mouse leaves it, and (the double-click
// command, 0) on a double click.
#pragma once

#include <memory>
#include <string>

#include "framework/text/TTextLayout.h"
#include "platform/controls/StaticControl.h"
#include "platform/draw/CGdiObject.h"

class TTextManager;

inline constexpr UINT WM_LABEL_PHRASE = WM_APP + 51;

class CORVListBox : public plat::CStatic {
 public:
  CORVListBox(COLORREF textColour, COLORREF backColour, int styleNumber);
  ~CORVListBox() override;

  void SetTextStyle(int number);
  void SetFont(plat::CFont* font);
  void SetText(const std::wstring& text);
  void SetTextRect(RECT* rc);
  void SetBackColor(COLORREF colour, BOOL redraw);
  void SetTextColor(COLORREF colour, BOOL redraw);
  void SetPhraseMode(int on) { m_iPhraseMode = on; }
  void SetDblClkCommand(int command) { m_iDblClkCommand = command; }
  const std::wstring& GetHoverText() const { return m_strHoverText; }
  TTextLayout& GetLayout() { return m_Layout; }
  void SetTextManager(TTextManager* manager) { m_pTextManager = manager; }

 protected:
  int OnCreate(plat::CREATESTRUCTW* cs) override;
  void OnPaint() override;
  void OnLButtonDblClk(UINT flags, POINT pt) override;
  void OnMouseMove(UINT flags, POINT pt) override;
  LRESULT OnNcHitTest(POINT screenPt) override;
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  void Highlight(plat::CDC* dc, TLayoutPhrase* phrase);
  void SendFont();
  void PostToParent(WPARAM wParam, LPARAM lParam);

  COLORREF m_iTextColor;
  COLORREF m_iBackColor;
  HBRUSH m_hBackBrush = nullptr;
  TTextManager* m_pTextManager = nullptr;
  int m_iDblClkCommand = 0;
  std::wstring m_strLastWord;
  std::wstring m_strHoverText;
  std::wstring m_strText;
  int m_iPhraseMode = 0;
  TTextLayout m_Layout;
  TLayoutPhrase* m_pHoverPhrase = nullptr;
  std::unique_ptr<plat::CFont> m_pFont;
  int m_iTextStyle = -1;
};
