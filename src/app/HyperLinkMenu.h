// A column of link-style text entries, one below the other; a click on one posts WM_APP + 100
// (id, data) to the menu. Only an entry's laid-out text reacts to the mouse. An entry with id 0
// is plain text in its full row and does not move the next row down.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/windows/TPanel.h"
#include "resources/TImageButton.h"

class CHyperLinkMenu : public TPanel {
  DECLARE_DYNAMIC(CHyperLinkMenu)

 public:
  CHyperLinkMenu() = default;
  ~CHyperLinkMenu() override;

  BOOL Create(int creationValue, DWORD style, const RECT& rc, plat::CWnd* parent, int id);
  using TPanel::Create;
  int AddItem(const std::wstring& text, int height, int margin, int id, int data, int normalStyle, int hoverStyle,
              int selectedStyle);
  void Clear();
  BOOL ShowWindow(int cmd);

  int GetCount() const { return m_iCount; }
  int GetNextRowTop() const { return m_iNextTop; }
  TImageButton* GetItem(int i) const { return m_arrItems[static_cast<std::size_t>(i)].get(); }

 private:
  int m_iCount = 0;
  int m_iNextTop = 0;
  std::vector<std::unique_ptr<TImageButton>> m_arrItems;
  int m_iCreationValue = 0;
  RECT m_rcCreated{};
};
