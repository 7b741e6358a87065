// The focus items of a screen, panel or dialog: kept per child window and framed with rings.
#pragma once

#include <memory>
#include <vector>

#include "framework/windows/TCtrlLayout.h"
#include "framework/windows/TFocusItem.h"
#include "framework/controls/ToyList.h"
#include "platform/draw/CDC.h"

using FocusItemList = std::vector<std::unique_ptr<TFocusItem>>;

// Replaces the item kept for the item's window (found through GetWnd), or appends it.
void SetFocusItem(FocusItemList& items, plat::CWnd* child, std::unique_ptr<TFocusItem> item);
// Deletes the item kept for the window; false when there was none.
bool RemoveFocusItem(FocusItemList& items, plat::CWnd* child);
// For each visible item with a rectangle: the rectangle inflated by the margin, then one more
// pixel outward per ring, framed with a brush of the item's colour.
void DrawFocusItems(const FocusItemList& items, plat::CDC* dc);
// Adds a child with its layout record to a child list and keeps its focus item; a child the
// list already holds keeps its record (the new one is dropped). The child's node, or null.
ToyList::Node* AddLayoutChild(ToyList& toys, FocusItemList& items, plat::CWnd* child,
                              std::unique_ptr<TCtrlLayout> layout, std::unique_ptr<TFocusItem> item);
