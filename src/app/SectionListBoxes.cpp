/*
 * Supplies the two section lists with their variable names and their way of turning a value into a
 * row. The base class's FillItems calls MakeRow for each numbered value, inserts the returned row
 * and takes over its item.
 */
#include "app/SectionListBoxes.h"

#include <cwchar>

#include "framework/base/AppVariables.h"

std::wstring GetNumberedString(const wchar_t* format, int index) {
  wchar_t key[64];
  std::swprintf(key, 64, format, index);
  return GetAppString(key);
}

EssentialHomeListBox::EssentialHomeListBox(TCanvas* owner, int columns)
    : NumberedVariableListBox(owner, columns, L"LANG_ESSEN_LISTBOX_%02d", L"LANG_ESSEN_LISTBOX_DESC_%02d") {}

std::optional<EssentialHomeListBox::Row> EssentialHomeListBox::MakeRow(const std::wstring& value,
                                                                       const std::wstring& description) const {
  Row row;
  row.item = std::make_unique<EssentialsValue>();
  ParseEssentialsValue(value, description, *row.item);
  // Exactly one of the two words is 1: the first for a heading, the second for a note. A value
  // that cannot be parsed keeps heading 0 and so still makes a row.
  row.first = row.item->m_bHeading ? 1 : 0;
  row.second = row.item->m_bHeading ? 0 : 1;
  return row;
}

WorkshopListBox::WorkshopListBox(TCanvas* owner, int columns)
    : NumberedVariableListBox(owner, columns, L"WORKSHOP_LISTBOX_%02d", L"WORKSHOP_LISTBOX_DESC_%02d") {}

std::optional<WorkshopListBox::Row> WorkshopListBox::MakeRow(const std::wstring& value,
                                                             const std::wstring& description) const {
  // A hidden workshop, or one without a screen, gives no row, and FillItems goes on to the next
  // index.
  const auto option = ParseOptionValue(value);
  if (!option) return std::nullopt;
  Row row;
  row.item = std::make_unique<WorkshopItem>();
  row.item->m_strText = option->m_strText;
  row.item->m_strDescription = description;
  row.item->m_iScreen = option->m_iValue;
  row.second = 1;
  return row;
}
