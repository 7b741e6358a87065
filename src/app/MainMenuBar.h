// The main window's menu bar: the top-level screens of the course and the Tools and Help
// drop-downs, every text from the settings store. The bar owns the drop-down entries' texts,
// since the framework bar keeps only a pointer to each.
#pragma once

#include <deque>
#include <string>

#include "framework/controls/TMenuBar.h"

class MainMenuBar : public TMenuBar {
 public:
  static constexpr int kBarHeight = 27;
  static constexpr UINT kMenuKey = 1;
  static constexpr WORD kStyleNormal = 26;
  static constexpr WORD kStyleSelected = 27;
  static constexpr WORD kStyleMouseOver = 25;
  static constexpr WORD kDropDownNormal = 75;
  static constexpr WORD kDropDownMouseOver = 76;

  // Creates the bar as a child of the parent with the named animation ("DEFAULT" selects the
  // menu-button art), then builds the menus.
  BOOL Create(const std::wstring& animation, plat::CWnd* parent);
  // Adds the top-level items and the drop-down entries the settings switch on.
  void BuildMenus();

 private:
  void AddTopLevel(UINT id, const wchar_t* variable);
  void AddEntry(UINT menuId, UINT id, const wchar_t* variable);

  std::deque<std::wstring> m_arrTexts;
};
