/*
 * Paints a text label in one of two ways, chosen by m_iPhraseMode. In plain mode the base control
 * paints, and OnMessage supplies colours and brush when the colour request is reflected back. In
 * phrase mode OnPaint lets m_Layout draw the text, while OnMouseMove finds the phrase under the
 * mouse and Highlight redraws it and tells the parent. Set the mode before the font or text,
 * because SetFont and SetText route their input by the mode at that moment.
 */
#include "framework/controls/CORVListBox.h"

#include "framework/drawing/FramePalette.h"
#include "framework/controls/TButton.h"
#include "framework/text/TTextManager.h"
#include "framework/text/TTextStyle.h"
#include "framework/base/Trace.h"
#include "framework/drawing/WindowDC.h"
#include "platform/draw/Gdi.h"
#include "platform/draw/RectFunctions.h"
#include "platform/window/InputApi.h"
#include "platform/window/PaintApi.h"

namespace {

void SelectFramePalette(plat::CDC& dc) {
  if (plat::CPalette* palette = GetFramePalette()) {
    dc.SelectPalette(palette, FALSE);
    dc.RealizePalette();
  }
}

}  // namespace

// The style is applied before a window exists, so its font is only stored here; SendFont passes it
// on at the next SetText.
CORVListBox::CORVListBox(COLORREF textColour, COLORREF backColour, int styleNumber)
    : m_iTextColor(textColour), m_iBackColor(backColour), m_pTextManager(GetTextManager()) {
  SetTextStyle(styleNumber);
  m_hBackBrush = plat::CreateSolidBrush(m_iBackColor);
  if (!m_hBackBrush) Trace(L"CORVListBox::CORVListBox - CreateSolidBrush failed. Enhancements will not work.\n");
  m_Layout.SetTextColor(m_iTextColor);
  m_Layout.SetBackColor(m_iBackColor);
}

CORVListBox::~CORVListBox() {
  DestroyWindow();
  if (m_hBackBrush) plat::DeleteObject(m_hBackBrush);
}

// The number is remembered before the lookup, so a repeat of the same number returns at once; the
// initial -1 lets any other first style through.
void CORVListBox::SetTextStyle(int number) {
  if (number == m_iTextStyle) return;
  m_iTextStyle = number;
  if (!m_pTextManager) return;
  if (TTextStyle* style = m_pTextManager->GetStyle(number)) SetFont(style->GetFont());
}

void CORVListBox::SetFont(plat::CFont* font) {
  m_pFont.reset();
  if (font) {
    if (m_iPhraseMode) {
      m_Layout.SetFont(font);
    } else {
      // The label builds its own font from the description, so it does not depend on how long the
      // caller keeps the passed one.
      plat::LOGFONTW lf{};
      font->GetLogFont(&lf);
      m_pFont = std::make_unique<plat::CFont>();
      m_pFont->CreateFontIndirect(&lf);
    }
  }
  SendFont();
}

void CORVListBox::SendFont() {
  if (!m_hWnd) return;
  // A null handle puts the static back on the system font; phrase mode sends that because the
  // layout holds its own font.
  const HFONT font = m_pFont && !m_iPhraseMode ? HFONT(*m_pFont) : nullptr;
  SendMessage(plat::WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void CORVListBox::SetText(const std::wstring& text) {
  SendFont();
  m_strText = text;
  if (m_iPhraseMode) {
    m_Layout.SetText(text);
    // The old phrase belongs to the previous text; forgetting it and the last word makes the next
    // mouse move search afresh.
    m_pHoverPhrase = nullptr;
    m_strLastWord.clear();
    if (m_hWnd) Invalidate(TRUE);
  } else {
    SetWindowText(text);
  }
}

void CORVListBox::SetTextRect(RECT* rc) {
  if (!rc) return;
  m_Layout.SetRect(rc->left, rc->top, rc->right, rc->bottom);
  *rc = m_Layout.GetLayoutRect();
}

void CORVListBox::SetBackColor(COLORREF colour, BOOL redraw) {
  if (m_hBackBrush) plat::DeleteObject(m_hBackBrush);
  m_hBackBrush = plat::CreateSolidBrush(colour);
  m_iBackColor = colour;
  m_Layout.SetBackColor(colour);
  if (redraw && m_hWnd) {
    Invalidate(TRUE);
    UpdateWindow();
  }
}

void CORVListBox::SetTextColor(COLORREF colour, BOOL redraw) {
  m_iTextColor = colour;
  if (redraw && m_hWnd) {
    Invalidate(TRUE);
    UpdateWindow();
  }
}

int CORVListBox::OnCreate(plat::CREATESTRUCTW* cs) {
  const int result = CStatic::OnCreate(cs);
  RECT rc;
  GetClientRect(&rc);
  m_Layout.SetRect(rc.left, rc.top, rc.right, rc.bottom);
  return result;
}

bool CORVListBox::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* reflected = reinterpret_cast<plat::ReflectedMessage*>(lParam);
  // The message number is tested first, so lParam is not read as a structure for other messages;
  // without a brush the base class answers.
  if (msg != plat::WM_REFLECT || !reflected || reflected->message != plat::WM_CTLCOLORSTATIC || !m_hBackBrush) {
    return CStatic::OnMessage(msg, wParam, lParam, result);
  }
  plat::CDC dc;
  dc.Attach(reinterpret_cast<HDC>(reflected->wParam));
  SelectFramePalette(dc);
  dc.SetBkColor(m_iBackColor);
  dc.SetTextColor(m_iTextColor);
  // The DC is only borrowed from the control being painted, so it is detached before the wrapper
  // goes.
  dc.Detach();
  reflected->result = reinterpret_cast<LRESULT>(m_hBackBrush);
  reflected->handled = true;
  *result = 0;
  return true;
}

void CORVListBox::OnPaint() {
  // Default must run before BeginPaint, which would validate the update region and leave the
  // static nothing to draw.
  if (!m_iPhraseMode || m_strText.empty()) {
    Default();
    return;
  }
  plat::PAINTSTRUCT ps;
  plat::CDC dc;
  dc.Attach(plat::BeginPaint(m_hWnd, &ps));
  RECT rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, m_iBackColor);
  SelectFramePalette(dc);
  m_Layout.DrawAll(&dc);
  if (m_pHoverPhrase) m_Layout.DrawPhrase(&dc, m_pHoverPhrase, true);
  dc.Detach();
  plat::EndPaint(m_hWnd, &ps);
}

void CORVListBox::OnLButtonDblClk(UINT flags, POINT pt) {
  if (m_iDblClkCommand > 0) PostToParent(static_cast<WPARAM>(m_iDblClkCommand), 0);
  CStatic::OnLButtonDblClk(flags, pt);
}

LRESULT CORVListBox::OnNcHitTest(POINT screenPt) {
  // A static is transparent to the mouse; the phrase label has to see it.
  if (m_iPhraseMode) return HTCLIENT;
  return CStatic::OnNcHitTest(screenPt);
}

void CORVListBox::PostToParent(WPARAM wParam, LPARAM lParam) {
  if (plat::CWnd* parent = GetParent()) parent->PostMessage(WM_LABEL_PHRASE, wParam, lParam);
}

// Redraws the old phrase plainly before the pointer moves on, and stores the hover text before
// posting, so GetHoverText is already up to date when the queued message arrives.
void CORVListBox::Highlight(plat::CDC* dc, TLayoutPhrase* phrase) {
  if (m_pHoverPhrase) m_Layout.DrawPhrase(dc, m_pHoverPhrase, false);
  m_pHoverPhrase = phrase;
  if (phrase) {
    m_Layout.DrawPhrase(dc, phrase, true);
    m_strHoverText = phrase->m_strPhrase;
  } else {
    m_strHoverText.clear();
  }
  PostToParent(999, reinterpret_cast<LPARAM>(this));
}

void CORVListBox::OnMouseMove(UINT flags, POINT pt) {
  if (m_iPhraseMode) {
    WindowDC window(m_hWnd);
    plat::CDC* dc = window.Get();
    RECT rc;
    GetClientRect(&rc);
    const HWND capture = plat::GetCapture();
    if (!plat::PtInRect(&rc, pt)) {
      // The phrase is forgotten with its highlight, so no later repaint shows it again.
      if (m_pHoverPhrase) m_Layout.DrawPhrase(dc, m_pHoverPhrase, false);
      m_pHoverPhrase = nullptr;
      m_strLastWord.clear();
      if (capture == m_hWnd) {
        plat::ReleaseCapture();
        PostToParent(0, reinterpret_cast<LPARAM>(this));
      }
    } else {
      // A shaped button keeps its capture; anything else gives it up to the label.
      if (capture != m_hWnd && (!capture || !dynamic_cast<TButton*>(plat::CWnd::FromHandle(capture)))) SetCapture();
      std::wstring word;
      int number = -1;
      const bool found = m_Layout.FindWordAt(pt.x, pt.y, word, number);
      if (!found) word.clear();
      // Phrases are looked up only when the word changes. Going from "red" to a gap makes word
      // empty, which differs, so the highlight is dropped; returning to "red" differs again and
      // finds the phrase.
      if (word != m_strLastWord) {
        m_strLastWord = word;
        if (found) {
          int phraseNumber = -1;
          TLayoutPhrase* phrase = m_Layout.FindPhraseAt(number, phraseNumber, 1, word);
          if (phrase != m_pHoverPhrase && (phrase || m_pHoverPhrase)) Highlight(dc, phrase);
        } else if (m_pHoverPhrase) {
          Highlight(dc, nullptr);
        }
      }
    }
  }
  CStatic::OnMouseMove(flags, pt);
}
