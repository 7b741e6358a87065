/*
 * Maintains the list of focus items, looked up by child window, and paints their rings.
 * AddLayoutChild ties the list to the child list by storing a child's layout record and its focus
 * item together.
 */
#include "framework/windows/FocusItemList.h"

#include <algorithm>

#include "platform/draw/Gdi.h"
#include "platform/draw/RectFunctions.h"

// A null item changes nothing, so it cannot be used to remove one. The first match is replaced in
// place, which keeps the drawing order.
void SetFocusItem(FocusItemList& items, plat::CWnd* child, std::unique_ptr<TFocusItem> item) {
  if (!item) return;
  for (auto& kept : items) {
    if (kept && kept->GetWnd() == child) {
      kept = std::move(item);
      return;
    }
  }
  items.push_back(std::move(item));
}

bool RemoveFocusItem(FocusItemList& items, plat::CWnd* child) {
  const auto before = items.size();
  std::erase_if(items, [child](const std::unique_ptr<TFocusItem>& item) { return item && item->GetWnd() == child; });
  return items.size() != before;
}

void DrawFocusItems(const FocusItemList& items, plat::CDC* dc) {
  if (!dc) return;
  for (const auto& item : items) {
    RECT rc;
    if (!item || !item->IsVisible() || !item->GetRect(&rc)) continue;
    HBRUSH brush = plat::CreateSolidBrush(item->m_crColor);
    // With a margin of 2 and two rings, a rectangle from 10 to 20 grows to 8 to 22, and the rings
    // are framed at 7 to 23 and 6 to 24.
    plat::InflateRect(&rc, item->m_iMargin, item->m_iMargin);
    for (int ring = 0; ring < item->m_iRingCount; ++ring) {
      plat::InflateRect(&rc, 1, 1);
      plat::FrameRect(*dc, &rc, brush);
    }
    plat::DeleteObject(brush);
  }
}

ToyList::Node* AddLayoutChild(ToyList& toys, FocusItemList& items, plat::CWnd* child,
                              std::unique_ptr<TCtrlLayout> layout, std::unique_ptr<TFocusItem> item) {
  if (!child || !layout) return nullptr;
  // Appended before the lookup, so the focus item is kept even when the child already has a node
  // and the new layout is dropped.
  if (item) items.push_back(std::move(item));
  if (ToyList::Node* existing = toys.Find(child->m_hWnd)) return existing;
  layout->Bind(child);
  return toys.Add(std::move(layout));
}
