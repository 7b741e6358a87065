/*
 * Measures and paints the items of an owner-drawn popup menu. AppendItem stores the text pointer
 * as item data, and MeasureItem and DrawItem read it back to tell a text item from a separator.
 * Both use the normal style for size, so selecting an item changes its look but not its space.
 */
#include "framework/controls/TMenuItemDraw.h"

#include "framework/text/TTextManager.h"
#include "platform/draw/CDC.h"

namespace {
constexpr int kSeparatorWidth = 20;
constexpr COLORREF kSeparatorBack = 0x02FFFFFF;
constexpr COLORREF kSeparatorLine = 0x02B6B6B6;

const std::wstring* TextOf(UINT_PTR data) { return reinterpret_cast<const std::wstring*>(data); }
}  // namespace

TMenuItemDraw::TMenuItemDraw(WORD normalStyle, WORD selectedStyle, COLORREF back, COLORREF selectedBack, int padding)
    : m_wNormalStyle(normalStyle),
      m_wSelectedStyle(selectedStyle),
      m_crBack(back),
      m_crSelectedBack(selectedBack),
      m_pTextManager(GetTextManager()),
      m_iPadding(padding) {}

BOOL TMenuItemDraw::AppendItem(UINT id, const std::wstring* text) {
  // A separator gets id 0 whatever id was passed.
  return AppendMenu(plat::MF_OWNERDRAW, text ? id : 0, static_cast<const void*>(text));
}

void TMenuItemDraw::MeasureItem(plat::MEASUREITEMSTRUCT* mis) {
  const std::wstring* text = TextOf(mis->itemData);
  if (!text) {
    mis->itemWidth = kSeparatorWidth;
    // With a padding of 4 a separator is 11 high.
    mis->itemHeight = static_cast<UINT>(2 * m_iPadding + 3);
    return;
  }
  const SIZE size = m_pTextManager ? m_pTextManager->MeasureTextByNumber(*text, m_wNormalStyle) : SIZE{0, 0};
  // The 4 extra pixels are the inset of 2 on each side that DrawItem leaves.
  mis->itemWidth = static_cast<UINT>(size.cx + 4);
  mis->itemHeight = static_cast<UINT>(size.cy + 2 * m_iPadding);
}

void TMenuItemDraw::DrawItem(plat::DRAWITEMSTRUCT* dis) {
  plat::CDC dc;
  // The context is borrowed: each way out detaches it, or the CDC destructor would delete it.
  dc.Attach(dis->hDC);
  const RECT rc = dis->rcItem;
  const std::wstring* text = TextOf(dis->itemData);
  if (!text) {
    dc.FillSolidRect(&rc, kSeparatorBack);
    const int y = (rc.top + rc.bottom) / 2;
    const RECT line{rc.left + 3, y, rc.right - 3, y + 1};
    dc.FillSolidRect(&line, kSeparatorLine);
    dc.Detach();
    return;
  }
  const bool selected = (dis->itemState & plat::ODS_SELECTED) != 0;
  dc.FillSolidRect(&rc, selected ? m_crSelectedBack : m_crBack);
  if (m_pTextManager) {
    if (TTextStyle* style = m_pTextManager->GetStyle(selected ? m_wSelectedStyle : m_wNormalStyle)) {
      RECT inner{rc.left + 2, rc.top, rc.right - 2, rc.bottom};
      m_pTextManager->DrawText(&dc, style, *text, &inner, plat::DT_VCENTER | plat::DT_SINGLELINE);
    }
  }
  dc.Detach();
}
