// The lists of the section home screens, filled from numbered text variables: the
// language-essentials list ("LANG_ESSEN_LISTBOX_nn", headings and notes, each with a screen and
// a button data word) and the workshops list ("WORKSHOP_LISTBOX_nn", option values). Each row's
// item data is its item, owned by the list; the owner screen is not owned.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/OptionList.h"
#include "framework/TOwnerDrawListBox.h"

class TCanvas;

struct WorkshopItem {
  std::wstring m_strText;
  std::wstring m_strDescription;
  int m_iScreen = 0;
};

class EssentialHomeListBox : public TOwnerDrawListBox {
 public:
  EssentialHomeListBox(TCanvas* owner, int columns);
  ~EssentialHomeListBox() override;
  void FillItems();
  const EssentialsValue* GetItem(int row) const;

 private:
  TCanvas* m_pOwner;
  int m_iIndex = 0;
  std::wstring m_strKey;
  std::wstring m_strValue;
  std::wstring m_strDescription;
  std::vector<std::unique_ptr<EssentialsValue>> m_arrItems;
};

class WorkshopListBox : public TOwnerDrawListBox {
 public:
  WorkshopListBox(TCanvas* owner, int columns);
  ~WorkshopListBox() override;
  void FillItems();
  const WorkshopItem* GetItem(int row) const;

 private:
  TCanvas* m_pOwner;
  int m_iIndex = 0;
  std::wstring m_strKey;
  std::wstring m_strValue;
  std::wstring m_strDescription;
  std::vector<std::unique_ptr<WorkshopItem>> m_arrItems;
};
