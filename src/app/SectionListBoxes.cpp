#include "app/SectionListBoxes.h"

#include <cwchar>

#include "framework/AppVariables.h"

namespace {

constexpr WORD kListStyle = 0xFFFF;

std::wstring Numbered(const wchar_t* format, int n) {
  wchar_t key[64];
  std::swprintf(key, 64, format, n);
  return key;
}

}  // namespace

EssentialHomeListBox::EssentialHomeListBox(TCanvas* owner, int columns)
    : TOwnerDrawListBox(0, columns, 8), m_pOwner(owner) {}

EssentialHomeListBox::~EssentialHomeListBox() = default;

void EssentialHomeListBox::FillItems() {
  ResetContent();
  m_arrItems.clear();
  for (m_iIndex = 0;; ++m_iIndex) {
    m_strKey = Numbered(L"LANG_ESSEN_LISTBOX_%02d", m_iIndex);
    m_strValue = GetAppString(m_strKey);
    if (m_strValue.empty()) break;
    m_strDescription = GetAppString(Numbered(L"LANG_ESSEN_LISTBOX_DESC_%02d", m_iIndex));
    auto item = std::make_unique<EssentialsValue>();
    ParseEssentialsValue(m_strValue, m_strDescription, *item);
    const int row = InsertItem(m_iIndex, item->m_strText, kListStyle, item->m_bHeading ? 1 : 0,
                               item->m_bHeading ? 0 : 1);
    SetItemData(row, reinterpret_cast<UINT_PTR>(item.get()));
    m_arrItems.push_back(std::move(item));
  }
}

const EssentialsValue* EssentialHomeListBox::GetItem(int row) const {
  if (row < 0 || row >= GetCount()) return nullptr;
  return reinterpret_cast<const EssentialsValue*>(GetItemData(row));
}

WorkshopListBox::WorkshopListBox(TCanvas* owner, int columns) : TOwnerDrawListBox(0, columns, 8), m_pOwner(owner) {}

WorkshopListBox::~WorkshopListBox() = default;

void WorkshopListBox::FillItems() {
  ResetContent();
  m_arrItems.clear();
  int rowPosition = 0;
  for (m_iIndex = 0;; ++m_iIndex) {
    m_strKey = Numbered(L"WORKSHOP_LISTBOX_%02d", m_iIndex);
    m_strValue = GetAppString(m_strKey);
    if (m_strValue.empty()) break;
    m_strDescription = GetAppString(Numbered(L"WORKSHOP_LISTBOX_DESC_%02d", m_iIndex));
    const auto option = ParseOptionValue(m_strValue);
    if (!option) continue;
    auto item = std::make_unique<WorkshopItem>();
    item->m_strText = option->m_strText;
    item->m_strDescription = m_strDescription;
    item->m_iScreen = option->m_iValue;
    const int row = InsertItem(rowPosition++, item->m_strText, kListStyle, 0, 1);
    SetItemData(row, reinterpret_cast<UINT_PTR>(item.get()));
    m_arrItems.push_back(std::move(item));
  }
}

const WorkshopItem* WorkshopListBox::GetItem(int row) const {
  if (row < 0 || row >= GetCount()) return nullptr;
  return reinterpret_cast<const WorkshopItem*>(GetItemData(row));
}
