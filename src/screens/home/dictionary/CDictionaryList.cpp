/*
 * Draws list rows as runs of styled text, measures them and gives tooltips to the rows in view.
 * DrawItem chooses the row's colours and passes the text to DrawItemText, which splits it into
 * runs and moves right by the measured width of each. Measuring and drawing share one base font,
 * the copy kept by SetFont or else the stock one, so a font set after the rows were measured can
 * leave them at the wrong height.
 */
#include "screens/home/dictionary/CDictionaryList.h"

#include "framework/drawing/FramePalette.h"
#include "platform/controls/OwnerDraw.h"
#include "platform/draw/CDC.h"
#include "platform/draw/Gdi.h"
#include "screens/home/dictionary/DictionaryRowMarks.h"

namespace {

// Text is drawn while more than this much of the row is left.
constexpr int kMinimumWidth = 10;

}  // namespace

CDictionaryList::CDictionaryList(COLORREF text, COLORREF background, COLORREF selectedBackground)
    : TOwnerDrawListBox(1, 0, 0), m_crText(text), m_crBack(background), m_crSelectedBack(selectedBackground) {
  // This one brush answers WM_CTLCOLORLISTBOX and has to outlive the message, because the system
  // paints with it after OnChildNotify has returned.
  m_BackBrush.CreateSolidBrush(background);
}

CDictionaryList::~CDictionaryList() = default;

// The old copy goes first, so a null font, one without a handle or a failed creation leaves the
// list on the stock font. The new one is built from the description, so the caller keeps ownership
// of its own font.
void CDictionaryList::SetFont(plat::CFont* font) {
  m_pRowFont.reset();
  plat::LOGFONTW lf;
  if (!font || !font->m_hObject || !plat::GetObject(font->m_hObject, sizeof(lf), &lf)) return;
  auto copy = std::make_unique<plat::CFont>();
  if (copy->CreateFontIndirect(&lf)) m_pRowFont = std::move(copy);
}

plat::LOGFONTW CDictionaryList::RowFontDescription() const {
  plat::LOGFONTW lf;
  const void* font = m_pRowFont ? static_cast<const void*>(m_pRowFont->m_hObject)
                                : static_cast<const void*>(plat::GetStockObject(plat::ANSI_FIXED_FONT));
  plat::GetObject(font, sizeof(lf), &lf);
  return lf;
}

void CDictionaryList::MeasureItem(plat::MEASUREITEMSTRUCT* mis) {
  RECT client;
  GetClientRect(&client);
  plat::CDC dc;
  dc.Attach(GetDC());
  const HGDIOBJ old = m_pRowFont ? dc.SelectObject(m_pRowFont.get()) : dc.SelectStockObject(plat::ANSI_FIXED_FONT);
  RECT rc = client;
  // DT_CALCRECT only sizes rc and draws nothing. The row's own text is not consulted, so the
  // height is that of one line in the row font.
  dc.DrawText(L"data", &rc, plat::DT_CALCRECT | plat::DT_WORDBREAK);
  dc.SelectObject(old);
  ReleaseDC(dc.Detach());
  mis->itemWidth = static_cast<UINT>(client.right - client.left);
  mis->itemHeight = static_cast<UINT>(rc.bottom - rc.top);
}

void CDictionaryList::DrawItem(plat::DRAWITEMSTRUCT* dis) {
  // Windows sends -1 for an empty list box that has the focus; there is no row to fetch then.
  if (dis->itemID == static_cast<UINT>(-1)) return;
  RECT client;
  GetClientRect(&client);
  if (dis->rcItem.top >= client.bottom || dis->rcItem.bottom <= client.top) return;
  // A change of focus alone draws nothing, so rows get no focus rectangle.
  if (!(dis->itemAction & (plat::ODA_DRAWENTIRE | plat::ODA_SELECT))) return;
  ListBoxItem row;
  if (!GetItemRecord(static_cast<int>(dis->itemID), row)) return;
  plat::CDC dc;
  dc.Attach(dis->hDC);
  if (plat::CPalette* palette = GetFramePalette()) {
    dc.SelectPalette(palette, FALSE);
    dc.RealizePalette();
  }
  const bool selected = dis->itemState == plat::ODS_SELECTED;
  dc.FillSolidRect(&dis->rcItem, selected ? m_crSelectedBack : m_crBack);
  DrawItemText(&dc, &row, dis->rcItem, selected ? m_crBack : m_crText, 0);
  // The DC came with the request and is not the wrapper's to keep, so it is let go before the
  // wrapper is destroyed.
  dc.Detach();
}

void CDictionaryList::DrawItemText(plat::CDC* dc, ListBoxItem* row, RECT rc, COLORREF colour, int) {
  if (!row || row->m_strText.empty()) return;
  const plat::LOGFONTW base = RowFontDescription();
  plat::CFont font;
  font.CreateFontIndirect(&base);
  const HGDIOBJ oldFont = dc->SelectObject(&font);
  const int oldMode = dc->SetBkMode(plat::TRANSPARENT);
  const COLORREF oldColour = dc->SetTextColor(colour);
  for (const TDictionaryRun& run : SplitDictionaryRow(row->m_strText)) {
    // With the right edge at 200, a run starting at 189 is still drawn, while one starting at 190
    // ends the row.
    if (rc.right - rc.left <= kMinimumWidth) break;
    if (run.m_bMarked) {
      // Each marked run starts from the base description, so styles do not add up from run to run.
      // An unmarked run keeps the font selected before it.
      plat::LOGFONTW lf = base;
      lf.lfWeight = run.m_bBold ? 700 : 400;
      lf.lfItalic = run.m_bItalic ? 1 : 0;
      lf.lfUnderline = run.m_bUnderline ? 1 : 0;
      plat::CFont styled;
      styled.CreateFontIndirect(&lf);
      dc->SelectObject(&styled);
      font.Attach(styled.Detach());
    }
    // This comes after the font change, so a mark without text still takes effect.
    if (run.m_strText.empty()) continue;
    RECT measured = rc;
    dc->DrawText(run.m_strText, &measured, plat::DT_CALCRECT);
    dc->DrawText(run.m_strText, &rc, 0);
    // The next run starts where this one ended: from 0, a run 45 wide moves the left edge to 45.
    rc.left = measured.right;
  }
  dc->SetTextColor(oldColour);
  dc->SetBkMode(oldMode);
  // The run font is local and is destroyed on return, so it must be out of the caller's DC by
  // then.
  dc->SelectObject(oldFont);
}

void CDictionaryList::RefreshToolTips() {
  plat::CToolTipCtrl* tip = GetToolTip();
  if (!tip || !tip->m_hWnd || !m_hWnd) return;
  const int tools = tip->GetToolCount();
  // Every tool goes: the rows' (numbered from 1) and the whole list's.
  for (int id = 0; id <= tools; ++id) tip->DelTool(this, static_cast<UINT_PTR>(id));
  tip->DelTool(this, kListToolId);
  RECT client;
  GetClientRect(&client);
  int top = 0;
  UINT_PTR id = 1;
  // Rows are stacked from the top of the client area, and a row cut off at the bottom still gets
  // its tool. In a client 50 high with rows of 20, the tops 0, 20 and 40 give tools 1 to 3, and 60
  // ends the loop.
  for (int index = GetTopIndex(); index < GetCount() && top < client.bottom; ++index) {
    ListBoxItem row;
    if (!GetItemRecord(index, row)) break;
    const int height = GetItemHeight(index);
    const RECT rc{client.left, top, client.right, top + height};
    const std::wstring text = DictionaryRowText(row.m_strText);
    tip->AddTool(this, text.c_str(), &rc, id++);
    top += height;
  }
}

BOOL CDictionaryList::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg != plat::WM_CTLCOLORLISTBOX) return TOwnerDrawListBox::OnChildNotify(msg, wParam, lParam, result);
  plat::CDC dc;
  dc.Attach(reinterpret_cast<HDC>(wParam));
  if (plat::CPalette* palette = GetFramePalette()) {
    dc.SelectPalette(palette, FALSE);
    dc.RealizePalette();
  }
  dc.SetBkColor(m_crBack);
  dc.SetTextColor(m_crText);
  dc.Detach();
  *result = reinterpret_cast<LRESULT>(m_BackBrush.m_hObject);
  return TRUE;
}
