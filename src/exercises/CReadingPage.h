// One page of a reading fill-in's reading text: its index, its text and the label that shows it
// (its phrases marked, so that a phrase's translation is the tip under the mouse). Destroying
// the page destroys its label.
#pragma once

#include <memory>
#include <string>

#include "framework/controls/CORVListBox.h"

class CReadingPage {
 public:
  CReadingPage(int index, std::wstring text) : m_iIndex(index), m_strText(std::move(text)) {}
  ~CReadingPage() {
    if (m_pLabel && m_pLabel->m_hWnd) m_pLabel->DestroyWindow();
  }
  CReadingPage(const CReadingPage&) = delete;
  CReadingPage& operator=(const CReadingPage&) = delete;

  int m_iIndex;
  std::wstring m_strText;
  std::unique_ptr<CORVListBox> m_pLabel;
};
