/*
 * Builds the main window's menu bar and its drop-downs from texts and switches in the settings
 * store. Create makes the bar window first, then sets its height, styles and drop-down colours,
 * and finally calls BuildMenus. BuildMenus adds items in display order through two helpers, with
 * the same menu key throughout. A top-level item is added before the entries that name it as their
 * menu, and the title style is applied after the last item.
 */
#include "app/MainMenuBar.h"

#include "framework/base/AppVariables.h"

namespace {

constexpr UINT kTools = 62139;
constexpr UINT kHelp = 62241;
constexpr int kSide = 1;
constexpr DWORD kItemFlags = 192;

// A switch that is on when it says TRUE, or, for the default-on ones, when it is not set.
bool SwitchOn(const wchar_t* variable, bool onWhenEmpty) {
  const std::wstring value = GetAppString(variable);
  // The comparison is case-sensitive, so "true" or "1" counts as off, even for a switch that is on
  // by default.
  return value == L"TRUE" || (onWhenEmpty && value.empty());
}

}  // namespace

BOOL MainMenuBar::Create(const std::wstring& animation, plat::CWnd* parent) {
  if (!CreateBar(parent, animation)) return FALSE;
  SetHeight(kBarHeight);
  SetItemStyleNormal(kStyleNormal, FALSE);
  SetItemStyleSelected(kStyleSelected, FALSE);
  SetItemStyleFly(kStyleMouseOver, FALSE);
  m_crDropDown[0] = GetAppColor(L"MENU_BG_COLOR_NORMAL");
  m_crDropDown[1] = GetAppColor(L"MENU_BG_COLOR_MOUSEOVER");
  m_wDropDownStyles[0] = kDropDownNormal;
  m_wDropDownStyles[1] = kDropDownMouseOver;
  BuildMenus();
  return TRUE;
}

void MainMenuBar::AddTopLevel(UINT id, const wchar_t* variable) {
  AddMenuItem(kMenuKey, id, GetAppString(variable), kSide, kItemFlags, 0, 0, 0);
}

void MainMenuBar::AddEntry(UINT menuId, UINT id, const wchar_t* variable) {
  // A deque leaves its existing elements where they are when it grows at the end, so pointers
  // handed out for earlier entries stay valid. A vector could move the strings and leave those
  // pointers dangling.
  m_arrTexts.push_back(GetAppString(variable));
  AddMenuItemDefault(kMenuKey, menuId, id, &m_arrTexts.back());
}

void MainMenuBar::BuildMenus() {
  AddTopLevel(500, L"MAIN_MENU_HOME");
  AddTopLevel(501, L"MAIN_MENU_LESSONS");
  AddTopLevel(520, L"MAIN_MENU_WORKSHOPS");
  AddTopLevel(600, L"MAIN_MENU_MEDIA_CENTER");
  AddTopLevel(640, L"MAIN_MENU_GAMES");
  if (SwitchOn(L"SHOW_MAIN_MENU_PROGRESS", false)) AddTopLevel(653, L"MAIN_MENU_PROGRESS");

  AddTopLevel(kTools, L"MAIN_MENU_TOOLS");
  // The separator belongs to this entry, so hiding the lesson plan does not leave the menu
  // starting with a line.
  if (SwitchOn(L"SHOW_LESSON_PLAN", true)) {
    AddEntry(kTools, 62160, L"MAIN_MENU_LESSON_PLAN");
    AddMenuSeparator(kMenuKey, kTools);
  }
  AddEntry(kTools, 62140, L"MAIN_MENU_ORIENTATION");
  AddEntry(kTools, 61944, L"MAIN_MENU_PRETEST");
  if (SwitchOn(L"SHOW_DICTIONARY", true)) AddEntry(kTools, 62142, L"MAIN_MENU_DICTIONARY");
  AddMenuSeparator(kMenuKey, kTools);
  AddEntry(kTools, 62141, L"MAIN_MENU_OPTIONS");

  AddTopLevel(kHelp, L"MAIN_MENU_HELP");
  AddEntry(kHelp, 62242, L"MAIN_MENU_HELP_CONTENTS");
  // This entry has the same id as the Help item itself, 62241, so the id alone does not tell the
  // two apart.
  AddEntry(kHelp, kHelp, L"MAIN_MENU_HELP_THIS");
  AddMenuSeparator(kMenuKey, kHelp);
  AddEntry(kHelp, 62243, L"MAIN_MENU_VISIT_ONLINE");
  AddEntry(kHelp, 62245, L"MAIN_MENU_SUPPORT");
  AddMenuSeparator(kMenuKey, kHelp);
  AddEntry(kHelp, 62244, L"MAIN_MENU_ABOUT");

  SetTitleStyle(kMenuKey);
}
