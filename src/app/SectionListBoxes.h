// The lists of the section home screens, filled from numbered text variables: the
// language-essentials list ("LANG_ESSEN_LISTBOX_nn", headings and notes, each with a screen and
// a button data word) and the workshops list ("WORKSHOP_LISTBOX_nn", option values). Each row's
// item data is its item, owned by the list; the owner screen is not owned.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/OptionList.h"
#include "framework/controls/TOwnerDrawListBox.h"

class TCanvas;

struct WorkshopItem {
  std::wstring m_strText;
  std::wstring m_strDescription;
  int m_iScreen = 0;
};

// A list with one row per value of a numbered variable ("..._00", "..._01", ... up to the first
// empty one) and its description variable; the list owns each row's item.
template <typename Item>
class NumberedVariableListBox : public TOwnerDrawListBox {
 public:
  ~NumberedVariableListBox() override = default;
  // Empties the list and reads the variables again.
  void FillItems();
  const Item* GetItem(int row) const {
    if (row < 0 || row >= GetCount()) return nullptr;
    return reinterpret_cast<const Item*>(GetItemData(row));
  }

 protected:
  // One row: its item, and the two words of its row (TOwnerDrawListBox::InsertItem).
  struct Row {
    std::unique_ptr<Item> item;
    WORD first = 0;
    WORD second = 0;
  };

  NumberedVariableListBox(TCanvas* owner, int columns, const wchar_t* valueFormat, const wchar_t* descriptionFormat)
      : TOwnerDrawListBox(0, columns, 8), m_pOwner(owner), m_pValueFormat(valueFormat),
        m_pDescriptionFormat(descriptionFormat) {}
  // The row of one value and its description; none passes the value over.
  virtual std::optional<Row> MakeRow(const std::wstring& value, const std::wstring& description) const = 0;

 private:
  TCanvas* m_pOwner;
  const wchar_t* m_pValueFormat;
  const wchar_t* m_pDescriptionFormat;
  std::vector<std::unique_ptr<Item>> m_arrItems;
};

// The text of a numbered variable: the format with the index (as "%02d").
std::wstring GetNumberedString(const wchar_t* format, int index);

template <typename Item>
void NumberedVariableListBox<Item>::FillItems() {
  constexpr WORD kListStyle = 0xFFFF;
  ResetContent();
  m_arrItems.clear();
  int position = 0;
  for (int index = 0;; ++index) {
    const std::wstring value = GetNumberedString(m_pValueFormat, index);
    if (value.empty()) break;
    std::optional<Row> row = MakeRow(value, GetNumberedString(m_pDescriptionFormat, index));
    if (!row || !row->item) continue;
    const std::wstring& text = row->item->m_strText;
    const int at = InsertItem(position++, text, kListStyle, row->first, row->second);
    SetItemData(at, reinterpret_cast<UINT_PTR>(row->item.get()));
    m_arrItems.push_back(std::move(row->item));
  }
}

class EssentialHomeListBox : public NumberedVariableListBox<EssentialsValue> {
 public:
  EssentialHomeListBox(TCanvas* owner, int columns);

 protected:
  std::optional<Row> MakeRow(const std::wstring& value, const std::wstring& description) const override;
};

class WorkshopListBox : public NumberedVariableListBox<WorkshopItem> {
 public:
  WorkshopListBox(TCanvas* owner, int columns);

 protected:
  std::optional<Row> MakeRow(const std::wstring& value, const std::wstring& description) const override;
};
