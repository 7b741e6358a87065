// The dictionary word list's rows: entries kept in dictionary order of their headword for a
// direction (inserted after the last entry whose headword does not compare greater, so equal
// headwords keep their order), the rows they make, each carrying its record as item data, and
// each row's head (its text before the first ':', upper-cased) kept for the search, so a search
// reads no row of the list.
#pragma once

#include <string>
#include <vector>

class CDATAGDictionary;
class TOwnerDrawListBox;

class CDictionaryRows {
 public:
  // A new fill: no entries, no rows. direction 1: the foreign word heads a row; 0: the native word.
  void Reset(int direction);
  void Insert(const CDATAGDictionary* entry);
  // Adds a row to the list with its item data, and keeps its head.
  void AddText(TOwnerDrawListBox& list, const std::wstring& text, const void* data);
  void AddRow(TOwnerDrawListBox& list, const CDATAGDictionary& entry, bool foreignIsNative);
  // Adds the rows of the sorted entries in order.
  void AddSortedRows(TOwnerDrawListBox& list, bool foreignIsNative);

  // The row whose head holds text (upper case): the first from selected on, or after it for a
  // find-next, then from the top up to it; -1 for none.
  int FindRow(const std::wstring& text, int selected, bool findNext) const;

  static std::wstring Upper(std::wstring text);
  // The text of an entry's row: the two prefixes in italics, the headword bold.
  static std::wstring FormatEntry(const CDATAGDictionary& entry, int direction, bool foreignIsNative);

 private:
  int m_iDirection = 0;
  std::vector<const CDATAGDictionary*> m_aSorted;
  std::vector<std::wstring> m_aHeads;
};
