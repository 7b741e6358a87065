// The lesson combo box of the lesson screens: a drop-down list whose users fill it; it keeps its
// owner (not owned) and two lists of records that it owns.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/controls/ComboBox.h"
#include "platform/core/RuntimeClass.h"

class CORVLessonComboBox : public plat::CComboBox {
  DECLARE_DYNCREATE(CORVLessonComboBox)

 public:
  struct Item {
    std::wstring m_strFirst;
    std::wstring m_strSecond;
  };

  explicit CORVLessonComboBox(plat::CWnd* owner = nullptr) : m_pOwner(owner) {}
  ~CORVLessonComboBox() override = default;

  plat::CWnd* GetOwnerWindow() const { return m_pOwner; }
  std::vector<std::unique_ptr<Item>>& GetItems() { return m_arrItems; }
  std::vector<std::unique_ptr<Item>>& GetSecondList() { return m_arrSecond; }

 private:
  plat::CWnd* m_pOwner;
  std::vector<std::unique_ptr<Item>> m_arrItems;
  std::vector<std::unique_ptr<Item>> m_arrSecond;
};
