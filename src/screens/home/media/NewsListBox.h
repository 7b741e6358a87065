// The online-resources screen's list of the resources of one category: each row points to the
// list's own copy of its resource (category, two numbers, the row text, the title and the page
// address); the copies go when the list is refilled or deleted.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/controls/TOwnerDrawListBox.h"

struct NewsEntry {
  int m_iCategory = 0;
  int m_iID = 0;
  int m_iOrder = 0;
  std::wstring m_strRowText;
  std::wstring m_strTitle;
  std::wstring m_strAddress;
};

class NewsListBox : public TOwnerDrawListBox {
 public:
  NewsListBox();
  ~NewsListBox() override;

  // Empties the list, then lists every resource of the category in the list's sorted order.
  void FillCategory(int category);
  const NewsEntry* GetEntry(int row) const;

 private:
  std::vector<std::unique_ptr<NewsEntry>> m_arrEntries;
};
