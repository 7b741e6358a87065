/*
 * A list box that draws its own rows: headings, wrapped text, columns of icons and a highlighted
 * row under the pointer. m_Rows runs parallel to the items of the window, row n describing item n,
 * so each insertion, deletion and reset has to change both. MeasureItemText decides the height for
 * MeasureItem and again for DrawItem, and DrawItemText paints for DrawItem and for the direct
 * repaints of PaintRow. Mouse moves go through UpdateFlyover, which restores the old row and
 * highlights the new one. Tooltip areas follow the visible rows and are rebuilt by RefreshToolTips
 * after changes.
 */
#include "framework/controls/TOwnerDrawListBox.h"

#include <algorithm>

#include "framework/base/AppVariables.h"
#include "framework/drawing/FramePalette.h"
#include "framework/controls/ListBoxBitmaps.h"
#include "framework/controls/ListBoxWrap.h"
#include "framework/drawing/PaletteCopy.h"
#include "framework/text/TTextManager.h"
#include "framework/text/TTextStyle.h"
#include "platform/core/Exceptions.h"
#include "platform/core/StringOps.h"
#include "platform/window/InputApi.h"
#include "platform/window/PaintApi.h"

using plat::CListBox;
IMPLEMENT_DYNCREATE(TOwnerDrawListBox, CListBox)

namespace {

// Pixel distances that measuring and drawing must share: three columns of icons 16 wide put the
// text of an ordinary row at 7 + 3 * (16 + 2) + 10 = 71.
constexpr int kIconGap = 2;
constexpr int kIconsEnd = 10;
constexpr int kOrdinaryIndent = 7;
constexpr int kHeadingIndent = 5;
constexpr int kNearCorner = 31;

std::wstring Trimmed(std::wstring text) {
  plat::Trim(text);
  return text;
}

// Builds a separate font from the description of the given one, so the list doesn't depend on how
// long the style keeps its own. Null for a font without a handle.
std::unique_ptr<plat::CFont> CopyFont(plat::CFont* font) {
  if (!font || !font->m_hObject) return nullptr;
  plat::LOGFONTW lf{};
  font->GetLogFont(&lf);
  auto copy = std::make_unique<plat::CFont>();
  copy->CreateFontIndirect(&lf);
  return copy;
}

// A missing bitmap counts as 0 x 0, so an unknown icon name takes no width beyond the gap.
SIZE BitmapSize(HBITMAP bitmap) {
  plat::BITMAP info{};
  if (!bitmap || !plat::GetObject(bitmap, sizeof(info), &info)) return SIZE{0, 0};
  return SIZE{info.bmWidth, info.bmHeight};
}

}  // namespace

TOwnerDrawListBox::TOwnerDrawListBox(int toolTips, int columns, int extraHeight)
    : m_pTextManager(GetTextManager()),
      m_crNormalText(GetAppColor(L"BLACK_TEXT")),
      m_crFlyoverText(GetAppColor(L"WHITE_BACKGROUND")),
      m_crFlyoverBack(GetAppColor(L"BLACK_TEXT")),
      m_crHeadingText(GetAppColor(L"WHITE_TEXT")),
      m_crNormalBack(GetAppColor(L"WHITE_BACKGROUND")),
      m_crHeadingBack(GetAppColor(L"LISTBOX_HEADING_BCK_COLOR")),
      m_crSelectedBack(GetAppColor(L"WHITE_BACKGROUND")),
      m_crSelectedText(GetAppColor(L"RED_FLYOVER_TEXT")),
      m_bToolTips(toolTips),
      m_iExtraHeight(extraHeight),
      m_iColumns(std::max(0, columns)),
      m_aHighIconNames(static_cast<std::size_t>(std::max(0, columns))) {}

TOwnerDrawListBox::~TOwnerDrawListBox() {
  FreeItems();
  if (m_ToolTip.m_hWnd) m_ToolTip.DestroyWindow();
}

// The forced styles give each row a height of its own, report selections to the parent and keep
// Windows from shrinking the box to whole rows. Fonts, palette and tooltips are set up only after
// the window was made.
BOOL TOwnerDrawListBox::Create(DWORD style, const RECT& rc, plat::CWnd* parent, UINT id, WORD normalStyle,
                               WORD flyStyle, WORD headingStyle, WORD selectedStyle) {
  if (!plat::CListBox::Create(style | WS_CHILD | WS_VSCROLL | plat::LBS_NOTIFY | plat::LBS_OWNERDRAWVARIABLE |
                                  plat::LBS_NOINTEGRALHEIGHT,
                              rc, parent, id))
    return FALSE;
  SetTextStyles(normalStyle, flyStyle, headingStyle, selectedStyle);
  SetPalette(GetFramePalette());
  if (m_bToolTips) CreateToolTip();
  return TRUE;
}

// Only a number that changed is looked up, and it is remembered even if no style is found, in
// which case the old colours stay. The fly and selected styles supply colours alone: text keeps
// the font of its row, so highlighting never changes the wrapping.
void TOwnerDrawListBox::SetTextStyles(WORD normal, WORD fly, WORD heading, WORD selected) {
  auto lookUp = [this](WORD number) { return m_pTextManager ? m_pTextManager->GetStyle(number) : nullptr; };
  if (normal != m_wNormalStyle) {
    m_wNormalStyle = normal;
    if (TTextStyle* style = lookUp(normal)) {
      SetNormalFont(style->GetFont());
      m_crNormalText = style->m_crText;
      m_crNormalBack = style->m_crBack;
    }
  }
  if (fly != m_wFlyoverStyle) {
    m_wFlyoverStyle = fly;
    if (TTextStyle* style = lookUp(fly)) {
      m_crFlyoverText = style->m_crText;
      m_crFlyoverBack = style->m_crBack;
    }
  }
  if (heading != m_wHeadingStyle) {
    m_wHeadingStyle = heading;
    if (TTextStyle* style = lookUp(heading)) {
      SetHeadingFont(style->GetFont());
      m_crHeadingText = style->m_crText;
      m_crHeadingBack = style->m_crBack;
    }
  }
  if (selected != m_wSelectedStyle) {
    m_wSelectedStyle = selected;
    if (TTextStyle* style = lookUp(selected)) {
      m_crSelectedText = style->m_crText;
      m_crSelectedBack = style->m_crBack;
    }
  }
}

void TOwnerDrawListBox::SetNormalFont(plat::CFont* font) { m_pNormalFont = CopyFont(font); }
void TOwnerDrawListBox::SetHeadingFont(plat::CFont* font) { m_pHeadingFont = CopyFont(font); }

void TOwnerDrawListBox::SetPalette(plat::CPalette* palette) {
  // A palette without a handle counts as none and removes the copy held so far.
  if (!palette || !palette->m_hObject) {
    m_pPalette.reset();
    return;
  }
  m_pPalette = CopyPalette(palette);
}

void TOwnerDrawListBox::CreateToolTip() {
  // Goes on with a tooltip window that already exists; if none can be made, the list works without
  // tooltips.
  if (!m_ToolTip.m_hWnd && !m_ToolTip.Create(this)) return;
  RECT client;
  GetClientRect(&client);
  m_ToolTip.AddTool(this, m_strToolTipText.c_str(), &client, kListToolId);
  RefreshToolTips();
}

std::unique_ptr<ListBoxItem> TOwnerDrawListBox::MakeRow(const std::wstring& text, WORD style, int kind,
                                                        DWORD data) const {
  auto row = std::make_unique<ListBoxItem>();
  row->m_iKind = kind;
  row->m_dwData = data;
  // Each column starts at 0, which shows the first icon name; -1 is the value for an empty cell.
  row->m_aValues.assign(static_cast<std::size_t>(m_iColumns), 0);
  row->m_strText = text;
  row->m_wStyle = style;
  return row;
}

int TOwnerDrawListBox::AddItem(const std::wstring& text, WORD style, int kind, DWORD data) {
  // The row must be in m_Rows before AddString, because a list box with variable heights asks for
  // the new item's size during that call and MeasureItem looks it up here. A sorting list style
  // would break the match of the indexes.
  m_Rows.push_back(MakeRow(text, style, kind, data));
  const int index = AddString(text.c_str());
  m_strLastText = text;
  m_iLastKind = kind;
  RefreshToolTips();
  return index;
}

// An index of -1 or one equal to the row count appends in m_Rows as well as in the window. As in
// AddItem, the row goes in before the window asks for its size.
int TOwnerDrawListBox::InsertItem(int index, const std::wstring& text, WORD style, int kind, DWORD data) {
  auto at = m_Rows.begin();
  if (index >= 0 && index < GetRowCount()) std::advance(at, index);
  else at = m_Rows.end();
  m_Rows.insert(at, MakeRow(text, style, kind, data));
  const int result = InsertString(index, text.c_str());
  m_strLastText = text;
  m_iLastKind = kind;
  RefreshToolTips();
  return result;
}

// Erases the record and then the window's item, so the rows behind it move up by one in both. The
// answer is that of DeleteString.
int TOwnerDrawListBox::DeleteItem(int index) {
  if (index >= 0 && index < GetRowCount()) {
    auto at = m_Rows.begin();
    std::advance(at, index);
    m_Rows.erase(at);
  }
  const int result = DeleteString(static_cast<UINT>(index));
  RefreshToolTips();
  return result;
}

void TOwnerDrawListBox::ResetContent() {
  // The records are freed even without a window, where there are no items to clear.
  FreeItems();
  if (m_hWnd) plat::CListBox::ResetContent();
  RefreshToolTips();
}

void TOwnerDrawListBox::FreeItems() { m_Rows.clear(); }

ListBoxItem* TOwnerDrawListBox::Row(int index) const {
  // Answers null for an index out of range; the callers test for that instead of checking the
  // index themselves.
  if (index < 0 || index >= GetRowCount()) return nullptr;
  auto at = m_Rows.begin();
  std::advance(at, index);
  return at->get();
}

int TOwnerDrawListBox::GetItemId(int index) const {
  const ListBoxItem* row = Row(index);
  return row ? row->m_iKind : 0;
}

WORD TOwnerDrawListBox::GetItemStyle(int index) const {
  const ListBoxItem* row = Row(index);
  // 0xFFFF is also what a row without a style of its own holds, so the answer doesn't tell such a
  // row from a missing one.
  return row ? row->m_wStyle : 0xFFFF;
}

// A missing row is ignored, but a column outside the list's columns throws. The value is an index
// into the icon names and is checked only when drawn.
void TOwnerDrawListBox::SetItemValue(int column, int value, int index) {
  ListBoxItem* row = Row(index);
  if (!row) return;
  if (column < 0 || column >= m_iColumns || column >= static_cast<int>(row->m_aValues.size()))
    throw plat::CInvalidArgException();
  row->m_aValues[static_cast<std::size_t>(column)] = value;
}

int TOwnerDrawListBox::GetItemValue(int index, int column) const {
  const ListBoxItem* row = Row(index);
  // -1 stands for a missing row, yet it is also the value of an empty icon cell.
  if (!row) return -1;
  if (column < 0 || column >= m_iColumns || column >= static_cast<int>(row->m_aValues.size()))
    throw plat::CInvalidArgException();
  return row->m_aValues[static_cast<std::size_t>(column)];
}

int TOwnerDrawListBox::GetItemRecord(int index, ListBoxItem& out) const {
  const ListBoxItem* row = Row(index);
  if (!row) return 0;
  out.m_iKind = row->m_iKind;
  out.m_dwData = row->m_dwData;
  out.m_strText = row->m_strText;
  // The values are added behind those already in out, so a record used twice holds both sets. The
  // style number is not copied.
  out.m_aValues.insert(out.m_aValues.end(), row->m_aValues.begin(), row->m_aValues.end());
  return 1;
}

int TOwnerDrawListBox::FindItemByText(const std::wstring& text) const {
  // An empty search text matches nothing, not even an empty row. Otherwise the first row equal but
  // for case wins.
  if (text.empty()) return -1;
  int index = 0;
  for (const auto& row : m_Rows) {
    if (!row->m_strText.empty() && plat::CompareNoCase(row->m_strText, text) == 0) return index;
    ++index;
  }
  return -1;
}

void TOwnerDrawListBox::SetStrings(const std::vector<std::wstring>& names) { m_aIconNames = names; }

void TOwnerDrawListBox::SetItemHeight(int index, int height) {
  // Only the low 16 bits are kept: a height of 65540 becomes 4.
  plat::CListBox::SetItemHeight(index, static_cast<UINT>(height & 0xFFFF));
}

// A style set on the row wins. Otherwise kind 1 takes the heading style and kind 0 the normal one;
// a kind such as 2 counts as a heading only if headingForAnyKind is set.
WORD TOwnerDrawListBox::StyleNumberOfRow(const ListBoxItem& row, bool headingForAnyKind) const {
  if (row.m_wStyle != 0xFFFF) return row.m_wStyle;
  const bool heading = headingForAnyKind ? row.m_iKind != 0 : row.m_iKind == 1;
  return heading ? m_wHeadingStyle : m_wNormalStyle;
}

TTextStyle* TOwnerDrawListBox::StyleOfRow(const ListBoxItem& row, bool headingForAnyKind) const {
  return m_pTextManager ? m_pTextManager->GetStyle(StyleNumberOfRow(row, headingForAnyKind)) : nullptr;
}

int TOwnerDrawListBox::IconWidth(const std::wstring& name) const { return BitmapSize(FindListBitmap(name)).cx; }

void TOwnerDrawListBox::MeasureItemText(ListBoxItem* row, TTextStyle* style, WORD, int cellHeight, int* width,
                                        int* height) {
  RECT window;
  GetWindowRect(&window);
  // Taken from the window's outer width: 216 leaves 200 for indent and text.
  const int available = (window.right - window.left) - 16;
  int indent = kOrdinaryIndent;
  int tallest = 0;
  if (row->m_dwData == 0 && m_iColumns > 0 && !row->m_aValues.empty()) {
    // A list with icon columns needs its names from SetStrings before a row that carries icons is
    // measured.
    if (m_aIconNames.empty()) throw plat::CInvalidArgException();
    const SIZE icon = BitmapSize(FindListBitmap(m_aIconNames.front()));
    // All icons are reckoned as wide as the first one, so names for icons of different widths
    // would make this differ from what DrawItemText uses.
    indent += static_cast<int>(row->m_aValues.size()) * (icon.cx + kIconGap) + kIconsEnd;
    tallest = icon.cy;
  }
  const std::wstring text = Trimmed(row->m_strText);
  // Without a text manager or style each text measures 0 and so counts as fitting on one line.
  auto measure = [this, style](const std::wstring& part) {
    return (m_pTextManager && style) ? static_cast<int>(m_pTextManager->MeasureTextSize(style, part, 0).cx) : 0;
  };
  const int textWidth = measure(text);
  *width = available;
  if (indent + textWidth <= available) {
    *height = cellHeight + m_iExtraHeight;
    // An icon at least as tall as the line sets the height: cell 16 and extra 4 give 20, but an
    // icon 24 tall makes it 4 + 24 + 2 = 30.
    if (tallest >= *height) *height = m_iExtraHeight + tallest + 2;
    return;
  }
  // Headings carry no icons, so their text is wrapped from the small indent.
  if (row->m_iKind != 0) indent = kHeadingIndent;
  const int space = measure(L" ");
  // Only the line count matters here: 3 lines of 16 with an extra height of 4 make a row of 52.
  const ListBoxWrapped wrapped = WrapListText(text, available - indent, available - indent - space, measure,
                                              style ? style->m_iCharExtra : 0, false);
  *height = cellHeight * wrapped.lines + m_iExtraHeight;
  if (*height < tallest) *height = tallest + 2;
}

std::wstring TOwnerDrawListBox::FormatItemText(ListBoxItem* row, const RECT& rc, plat::CDC*) {
  const std::wstring text = Trimmed(row->m_strText);
  TTextStyle* style = StyleOfRow(*row, true);
  auto measure = [this, style](const std::wstring& part) {
    return (m_pTextManager && style) ? static_cast<int>(m_pTextManager->MeasureTextSize(style, part, 0).cx) : 0;
  };
  const int width = rc.right - rc.left;
  // Text that fits, or a rectangle without width, is passed through without wrapping.
  if (width <= 0 || measure(text) <= width) return text;
  const int space = measure(L" ");
  // The same wrapping as in MeasureItemText, but here the broken text is what counts.
  return WrapListText(text, width, width - space, measure, style ? style->m_iCharExtra : 0, true).text;
}

void TOwnerDrawListBox::MeasureItem(plat::MEASUREITEMSTRUCT* mis) {
  // Windows sends -1 when a request belongs to no item.
  if (mis->itemID == static_cast<UINT>(-1)) return;
  ListBoxItem* row = Row(static_cast<int>(mis->itemID));
  if (!row) return;
  TTextStyle* style = StyleOfRow(*row, false);
  const int cell = style ? style->m_iCellHeight : 0;
  int width = 0;
  int height = 0;
  MeasureItemText(row, style, StyleNumberOfRow(*row, false), cell, &width, &height);
  // A row is never lower than one cell of its style.
  mis->itemHeight = static_cast<UINT>(std::max(cell, height));
  mis->itemWidth = static_cast<UINT>(std::max(0, width));
}

void TOwnerDrawListBox::SelectFramePalette(plat::CDC& dc) {
  if (plat::CPalette* palette = GetFramePalette()) {
    // A selected palette takes effect only once it is realized. Without a frame palette the
    // context keeps its own.
    dc.SelectPalette(palette, FALSE);
    dc.RealizePalette();
  }
}

void TOwnerDrawListBox::DrawItem(plat::DRAWITEMSTRUCT* dis) {
  if (dis->rcItem.right <= dis->rcItem.left || dis->rcItem.bottom <= dis->rcItem.top) return;
  // Without its tooltip window the list still draws its rows, only without tooltips.
  if (m_bToolTips && m_ToolTip.m_hWnd) m_ToolTip.Pop();
  plat::CDC dc;
  dc.Attach(dis->hDC);
  SelectFramePalette(dc);
  const int index = static_cast<int>(dis->itemID);
  ListBoxItem* row = index < 0 ? nullptr : Row(index);
  if (!row) {
    dc.Detach();
    return;
  }
  TTextStyle* measureStyle = StyleOfRow(*row, false);
  int width = 0;
  int height = 0;
  // Measured again at each drawing, because the width may have changed since the row was added and
  // OnSize only invalidates.
  MeasureItemText(row, measureStyle, StyleNumberOfRow(*row, false), measureStyle ? measureStyle->m_iCellHeight : 0,
                  &width, &height);
  // Tells the window the fresh height, so that item rectangles, hit tests and tooltip areas agree
  // with what is painted.
  if (height > 0) plat::CListBox::SetItemHeight(index, static_cast<UINT>(height));
  RECT rc = dis->rcItem;
  rc.bottom = rc.top + height;

  COLORREF text = m_crNormalText;
  COLORREF back = m_crNormalBack;
  if (row->m_wStyle == 0xFFFF) {
    if (TTextStyle* normal = m_pTextManager ? m_pTextManager->GetStyle(m_wNormalStyle) : nullptr) {
      // Copies the font again so that m_pNormalFont follows the style if its font was replaced.
      SetNormalFont(normal->GetFont());
      text = normal->m_crText;
      back = normal->m_crBack;
    }
  } else if (TTextStyle* own = m_pTextManager ? m_pTextManager->GetStyle(row->m_wStyle) : nullptr) {
    text = own->m_crText;
    back = own->m_crBack;
  }
  // The colours are settled in rising rank: style, then heading, then selection. A heading
  // therefore overrides even a style of its own and is never shown as selected.
  if (row->m_iKind != 0) {
    text = m_crHeadingText;
    back = m_crHeadingBack;
  }
  const bool selected = row->m_iKind == 0 && (dis->itemState & plat::ODS_SELECTED);
  if (selected) {
    text = m_crSelectedText;
    back = m_crSelectedBack;
  }
  // A request about the focus alone paints nothing.
  if (dis->itemAction & (plat::ODA_DRAWENTIRE | plat::ODA_SELECT)) {
    dc.FillSolidRect(&rc, back);
    // The highlighted icons are used only when the selection has just moved to this row, not for a
    // full repaint.
    const int highlight = (dis->itemAction & plat::ODA_SELECT) && selected ? m_bIconHighlight : 0;
    if (!row->m_strText.empty()) DrawItemText(&dc, row, rc, text, highlight);
  }
  dc.Detach();
}

// Draws icons and text but no background; the caller fills that first. rc is a copy, so its left
// edge can be moved past the icons.
void TOwnerDrawListBox::DrawItemText(plat::CDC* dc, ListBoxItem* row, RECT rc, COLORREF colour, int highlight) {
  int x = kOrdinaryIndent;
  if (row->m_iKind != 0) {
    rc.left = kHeadingIndent;
  } else if (m_iColumns > 0) {
    const auto& names = highlight ? m_aHighIconNames : m_aIconNames;
    plat::CDC memory;
    memory.CreateCompatibleDC(dc);
    for (std::size_t column = 0; column < row->m_aValues.size(); ++column) {
      const int value = row->m_aValues[column];
      // An empty cell borrows the name of its own column just to learn a width, so later columns
      // stay in line. Any other value picks the name directly: 2 in column 0 shows names[2].
      const std::size_t nameIndex = value == -1 ? column : static_cast<std::size_t>(value);
      // A value below -1 or past the last name throws instead of reading outside the list.
      if (value < -1 || nameIndex >= names.size()) throw plat::CInvalidArgException();
      const HBITMAP bitmap = FindListBitmap(names[nameIndex]);
      const SIZE size = BitmapSize(bitmap);
      if (value != -1 && bitmap) {
        const HGDIOBJ old = memory.SelectObject(static_cast<HGDIOBJ>(static_cast<void*>(bitmap)));
        // The icon is cut at the bottom of the row, so it can't run into the next one.
        dc->BitBlt(rc.left + x, rc.top, size.cx, std::min<int>(size.cy, rc.bottom - rc.top), &memory, 0, 0, plat::SRCCOPY);
        // A bitmap can be selected into just one context at a time, so it is freed again for the
        // next column or row.
        memory.SelectObject(old);
      }
      x += size.cx + kIconGap;
    }
    x += kIconsEnd;
    rc.left += x;
  } else {
    rc.left += x;
  }
  plat::CFont* font = nullptr;
  if (row->m_wStyle != 0xFFFF) {
    if (TTextStyle* own = m_pTextManager ? m_pTextManager->GetStyle(row->m_wStyle) : nullptr) font = own->GetFont();
  } else {
    font = row->m_iKind == 1 ? m_pHeadingFont.get() : m_pNormalFont.get();
  }
  // A row for which no font was found is drawn in the fixed stock font. The context is the
  // caller's, so font, mode and colour are put back at the end.
  const HGDIOBJ oldFont = font ? dc->SelectObject(font) : dc->SelectStockObject(plat::ANSI_FIXED_FONT);
  const int oldMode = dc->SetBkMode(plat::TRANSPARENT);
  const COLORREF oldColour = dc->SetTextColor(colour);
  // Row texts come from the course: an "&" is a character, not a mnemonic mark.
  dc->DrawText(FormatItemText(row, rc, dc), &rc, plat::DT_WORDBREAK | plat::DT_NOPREFIX);
  dc->SetTextColor(oldColour);
  dc->SetBkMode(oldMode);
  dc->SelectObject(oldFont);
}

void TOwnerDrawListBox::RefreshToolTips() {
  if (!m_bToolTips || !m_ToolTip.m_hWnd || !m_hWnd) return;
  const int tools = m_ToolTip.GetToolCount();
  for (int id = 0; id < tools; ++id) m_ToolTip.DelTool(this, static_cast<UINT_PTR>(id));
  RECT client;
  GetClientRect(&client);
  int top = 0;
  UINT_PTR id = 1;
  // Starts at the first visible row with top 0, so the areas hold only for the present scroll
  // position and heights. Rows 20 and 36 high get 0 to 20 and 20 to 56.
  for (int index = GetTopIndex(); index < GetCount(); ++index) {
    const ListBoxItem* row = Row(index);
    if (!row) break;
    const int height = GetItemHeight(index);
    const RECT rc{client.left, top, client.right, top + height};
    m_ToolTip.AddTool(this, row->m_strText.c_str(), &rc, id++);
    top += height;
    // Rows below the client area get no tooltip area until they are scrolled into view.
    if (top >= client.bottom) break;
  }
}

BOOL TOwnerDrawListBox::PreTranslateMessage(plat::MSG* msg) {
  if (m_ToolTip.m_hWnd) {
    if (msg->message == WM_KEYDOWN) RefreshToolTips();
    m_ToolTip.Activate(TRUE);
    // The tooltip control sees the mouse only through messages relayed to it.
    m_ToolTip.RelayEvent(msg);
  }
  return plat::CListBox::PreTranslateMessage(msg);
}

BOOL TOwnerDrawListBox::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // Once the list has sent a notification, the highlighted row is forgotten, so the next move does
  // not repaint it in the colours of before.
  if (msg == WM_COMMAND) m_iFlyoverRow = -1;
  return plat::CListBox::OnChildNotify(msg, wParam, lParam, result);
}

bool TOwnerDrawListBox::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg != plat::WM_VSCROLL) return plat::CListBox::OnMessage(msg, wParam, lParam, result);
  *result = Default();
  // Default has already scrolled the list here. The areas are rebuilt once, at the end of the
  // scrolling, and not at each step.
  if (LOWORD(static_cast<DWORD_PTR>(wParam)) == plat::SB_ENDSCROLL) RefreshToolTips();
  return true;
}

// Paints one row at once, outside WM_PAINT, in the colours given. A row the window can't locate is
// left out.
void TOwnerDrawListBox::PaintRow(int index, COLORREF text, COLORREF back) {
  ListBoxItem* row = Row(index);
  RECT rc;
  if (!row || GetItemRect(index, &rc) == plat::LB_ERR) return;
  RECT client;
  GetClientRect(&client);
  // The last visible row may reach below the window; its text is laid out in the visible part
  // only.
  rc.bottom = std::min(rc.bottom, client.bottom);
  plat::CDC dc;
  dc.Attach(GetDC());
  SelectFramePalette(dc);
  dc.FillSolidRect(&rc, back);
  DrawItemText(&dc, row, rc, text, m_bIconHighlight);
  // GetDC must be paired with ReleaseDC; detaching first keeps the CDC destructor from deleting
  // the context.
  ReleaseDC(dc.Detach());
}

// First puts the old flyover row back into its resting colours, then looks for the row under the
// pointer. Both steps paint directly, and with selection disabled neither runs.
void TOwnerDrawListBox::UpdateFlyover(POINT pt) {
  if (!m_bSelectionEnabled) return;
  const int selected = GetCurSel();
  RECT client;
  GetClientRect(&client);
  const bool inside = pt.x >= client.left && pt.x < client.right && pt.y >= client.top && pt.y < client.bottom;
  if (m_iFlyoverRow >= 0) {
    RECT rc;
    if (GetItemRect(m_iFlyoverRow, &rc) != plat::LB_ERR) {
      // A row touching the lower edge keeps its highlight while the pointer is outside the list.
      if (rc.bottom >= client.bottom && !inside) return;
      const bool inRow = pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom;
      const int nearCorner = (pt.x - rc.left < kNearCorner && pt.y - rc.top < kNearCorner) ? 1 : 0;
      if (inRow && nearCorner == m_bIconHighlight) return;
      if (ListBoxItem* row = Row(m_iFlyoverRow)) {
        COLORREF text = m_crNormalText;
        COLORREF back = m_crNormalBack;
        // The resting colours follow the row: selected ones first, then those of its own style,
        // else the normal ones.
        if (m_iFlyoverRow == selected) {
          text = m_crSelectedText;
          back = m_crSelectedBack;
        } else if (row->m_wStyle != 0xFFFF) {
          if (TTextStyle* own = m_pTextManager ? m_pTextManager->GetStyle(row->m_wStyle) : nullptr) {
            text = own->m_crText;
            back = own->m_crBack;
          }
        }
        PaintRow(m_iFlyoverRow, text, back);
      }
    }
    m_iFlyoverRow = -1;
  }
  for (int index = GetTopIndex(); index < GetCount(); ++index) {
    RECT rc;
    if (GetItemRect(index, &rc) == plat::LB_ERR) break;
    rc.bottom = std::min(rc.bottom, client.bottom);
    if (!(pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom)) continue;
    const ListBoxItem* row = Row(index);
    // A heading under the pointer is neither painted nor kept as the flyover row.
    if (!row || row->m_iKind != 0) break;
    m_iFlyoverRow = index;
    m_bIconHighlight = 0;
    // The selected row keeps its own colours under the pointer but is still remembered as the
    // flyover row.
    if (index == selected) PaintRow(index, m_crSelectedText, m_crSelectedBack);
    else PaintRow(index, m_crFlyoverText, m_crFlyoverBack);
    break;
  }
}

void TOwnerDrawListBox::OnMouseMove(UINT flags, POINT pt) {
  RECT client;
  GetClientRect(&client);
  const bool inside = pt.x >= client.left && pt.x < client.right && pt.y >= client.top && pt.y < client.bottom;
  const bool left = (flags & MK_LBUTTON) != 0;
  const bool anyButton = (flags & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) != 0;
  if (inside && !anyButton && !m_bTracking) {
    // The capture lets the list see the move that leaves it, so the last highlighted row can be
    // restored.
    SetCapture();
    m_bTracking = 1;
    UpdateFlyover(pt);
  } else if (inside && (m_bTracking || left)) {
    // Clears the flag, so the next move without a button takes the capture again. While the left
    // button is down the highlight stands still.
    m_bTracking = 0;
    if (!left) UpdateFlyover(pt);
  } else if (!inside && !left) {
    if (plat::GetCapture() == m_hWnd) plat::ReleaseCapture();
    m_bTracking = 0;
    UpdateFlyover(pt);
  }
  Default();
}

void TOwnerDrawListBox::OnCaptureChanged(HWND newCapture) {
  // Acts only when another window takes the capture; the list's own release comes with null and is
  // dealt with in OnMouseMove.
  if (newCapture && newCapture != m_hWnd && m_iFlyoverRow >= 0) {
    const int row = m_iFlyoverRow;
    m_iFlyoverRow = -1;
    const ListBoxItem* item = Row(row);
    if (item && item->m_iKind == 0) {
      if (row == GetCurSel()) PaintRow(row, m_crSelectedText, m_crSelectedBack);
      else PaintRow(row, m_crNormalText, m_crNormalBack);
    }
  }
  Default();
}

void TOwnerDrawListBox::OnLButtonDown(UINT, POINT) {
  // With selection disabled the click is swallowed, so the list neither selects nor takes the
  // focus.
  if (m_bSelectionEnabled) Default();
}

void TOwnerDrawListBox::OnKeyUp(UINT vk, UINT, UINT) {
  if (!m_bSelectionEnabled) return;
  // The parent hears of a released arrow key before the list's own handling; SendMessage waits
  // until the parent is done.
  if ((vk == VK_UP || vk == VK_DOWN) && GetParent())
    GetParent()->SendMessage(kArrowKeyReleased, vk, 0);
  Default();
}

// Reports the wheel as handled, so turning it never scrolls the list.
BOOL TOwnerDrawListBox::OnMouseWheel(UINT, short, POINT) { return TRUE; }

void TOwnerDrawListBox::OnSize(UINT, int, int) {
  Default();
  // Repainting all rows brings each visible one through DrawItem, which corrects the heights for
  // the new width.
  Invalidate(TRUE);
}

void TOwnerDrawListBox::OnShowWindow(BOOL, UINT) {
  Default();
  // The palette copy serves as a switch here; what gets realized is the frame's palette.
  if (m_pPalette) {
    plat::CDC dc;
    dc.Attach(GetDC());
    SelectFramePalette(dc);
    ReleaseDC(dc.Detach());
  }
  Invalidate(TRUE);
  RefreshToolTips();
}

BOOL TOwnerDrawListBox::OnEraseBkgnd(HDC hdc) {
  plat::CDC dc;
  dc.Attach(hdc);
  SelectFramePalette(dc);
  RECT client;
  GetClientRect(&client);
  // Fills the area below the last row too. TRUE tells Windows that the background is done.
  dc.FillSolidRect(&client, m_crNormalBack);
  dc.Detach();
  return TRUE;
}
