/*
 * Walks the list from the top and deletes a heading when the next row is another heading or the
 * list ends.
 */
#include "app/lessons/GroupRows.h"

#include "framework/controls/TOwnerDrawListBox.h"

int RemoveEmptyGroupRows(TOwnerDrawListBox& list) {
  int row = 0;
  while (row < list.GetRowCount()) {
    const bool heading = list.GetItemId(row) != 0;
    const bool last = row + 1 >= list.GetRowCount();
    // After a deletion the index stays, because the following row has moved up into it.
    if (heading && (last || list.GetItemId(row + 1) != 0))
      list.DeleteItem(row);
    else
      ++row;
  }
  return list.GetRowCount();
}
