/*
 * Sorts dictionary entries for one direction, writes them to a list box as marked-up rows and
 * searches those rows. Reset sets the direction that both the sorting and the row text use, so it
 * comes before the inserts, and AddSortedRows comes after them. Entries are held by pointer and
 * must outlive the sorted list and the rows that carry them.
 */
#include "screens/home/dictionary/DictionaryRows.h"

#include <algorithm>
#include <cwctype>

#include "data/CDATAGDictionary.h"
#include "framework/controls/TOwnerDrawListBox.h"
#include "screens/home/dictionary/DictionaryOrder.h"

namespace {

// A prefix (an article) in a column of six characters; none shows as two blanks.
void AppendPrefix(std::wstring& row, const std::wstring& prefix) {
  row += prefix.empty() ? L"  " : prefix;
  // The test keeps the unsigned 6 - size from wrapping to a huge count when a prefix is longer
  // than six.
  if (prefix.size() < 6) row.append(6 - prefix.size(), L' ');
}

}  // namespace

void CDictionaryRows::Reset(int direction) {
  m_iDirection = direction;
  m_aSorted.clear();
  m_aHeads.clear();
}

void CDictionaryRows::Insert(const CDATAGDictionary* entry) {
  const bool foreignFirst = m_iDirection == 1;
  const auto headword = [foreignFirst](const CDATAGDictionary* e) -> const std::wstring& {
    return foreignFirst ? e->m_strText2 : e->m_strText4;
  };
  const auto at = std::upper_bound(m_aSorted.begin(), m_aSorted.end(), entry,
                                   [&](const CDATAGDictionary* a, const CDATAGDictionary* b) {
                                     return CompareDictionaryWords(headword(a), headword(b)) < 0;
                                   });
  m_aSorted.insert(at, entry);
}

void CDictionaryRows::AddText(TOwnerDrawListBox& list, const std::wstring& text, const void* data) {
  const int row = list.AddItem(text, 0xFFFF, 0, 0);
  if (row < 0) return;
  list.SetItemData(row, reinterpret_cast<UINT_PTR>(data));
  std::wstring head = Upper(text.substr(0, text.find(L':')));
  // Heads are indexed by list row, so FindRow's result can be used as a row number; the list must
  // be emptied whenever Reset clears the heads.
  if (static_cast<std::size_t>(row) >= m_aHeads.size()) m_aHeads.resize(static_cast<std::size_t>(row) + 1);
  m_aHeads[static_cast<std::size_t>(row)] = std::move(head);
}

void CDictionaryRows::AddRow(TOwnerDrawListBox& list, const CDATAGDictionary& entry, bool foreignIsNative) {
  AddText(list, FormatEntry(entry, m_iDirection, foreignIsNative), &entry);
}

void CDictionaryRows::AddSortedRows(TOwnerDrawListBox& list, bool foreignIsNative) {
  for (const CDATAGDictionary* entry : m_aSorted) AddRow(list, *entry, foreignIsNative);
}

int CDictionaryRows::FindRow(const std::wstring& text, int selected, bool findNext) const {
  const int count = static_cast<int>(m_aHeads.size());
  const auto matches = [&](int row) { return m_aHeads[static_cast<std::size_t>(row)].find(text) != std::wstring::npos; };
  // With five rows and row 3 selected, a find-next tries 4, then 0, 1, 2, and not row 3 itself.
  // Any other search starts at selected, which must then be 0 or more.
  for (int row = findNext ? selected + 1 : selected; row < count; ++row)
    if (matches(row)) return row;
  for (int row = 0; row < selected && row < count; ++row)
    if (matches(row)) return row;
  return -1;
}

std::wstring CDictionaryRows::FormatEntry(const CDATAGDictionary& entry, int direction, bool foreignIsNative) {
  const bool foreignFirst = direction == 1;
  const std::wstring& headPrefix = foreignFirst ? entry.m_strText : entry.m_strText3;
  const std::wstring& head = foreignFirst ? entry.m_strText2 : entry.m_strText4;
  const std::wstring& tailPrefix = foreignFirst ? entry.m_strText3 : entry.m_strText;
  const std::wstring& tail = foreignFirst ? entry.m_strText4 : entry.m_strText2;
  // For direction 1 with "der", "Mann", "the", "man" the row is "  #bIuder   #BiuMann :#bIuthe
  // #biuman".
  std::wstring row = L"  #bIu";
  AppendPrefix(row, headPrefix);
  row += L"#Biu" + head;
  // A foreign word that is also the native one needs no translation, so the row ends at the
  // headword.
  if (foreignFirst && foreignIsNative) return row;
  row += L" :";
  if (!tailPrefix.empty()) row += L"#bIu" + tailPrefix;
  row += L" #biu" + tail;
  return row;
}

std::wstring CDictionaryRows::Upper(std::wstring text) {
  for (auto& ch : text) ch = static_cast<wchar_t>(std::towupper(ch));
  return text;
}
