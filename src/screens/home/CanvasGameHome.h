// The games menu (canvas 640): the icons of the crossword, the online games and the card game
// with their descriptions, and the options panel at the top right. Every command it receives,
// whatever its id, goes on to the main frame.
#pragma once

#include <string>
#include <vector>

#include "screens/home/CanvasMenuHome.h"

class CCanvasGameHome : public CCanvasMenuHome {
  DECLARE_DYNCREATE(CCanvasGameHome)

 public:
  CCanvasGameHome();
  ~CCanvasGameHome() override;

  void ConstructObjects() override;
  std::wstring GetSectionIconName() override { return L"ANI_ICONS_SECTIONS_SECTIONGAMES"; }
  LRESULT OnORVButtonUp(WPARAM id, LPARAM data) override;

 protected:
  std::vector<MenuIcon> ShownIcons() override { return ShownGameIcons(); }
  std::wstring DescriptionPrefix() override { return L"GAME_DESC_"; }
};
