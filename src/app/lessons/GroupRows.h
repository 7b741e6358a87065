// The group headings of a lesson list: a heading row carries a non-zero item id, a lesson
// row 0.
#pragma once

class TOwnerDrawListBox;

// Deletes every heading with no lesson row under it; the number of rows left.
int RemoveEmptyGroupRows(TOwnerDrawListBox& list);
