/*
 * Picks the icons of two menus from fixed tables by reading one switch variable for each icon.
 * Both public functions run the same filter, so a rule changed in Shown changes both menus, and
 * the variables are read anew on each call.
 */
#include "screens/home/MenuIcons.h"

#include <string>

#include "framework/base/AppVariables.h"

namespace {

// The order of the rows is the order of the result, not the command numbers: 604 comes before 603.
constexpr MenuIcon kMediaIcons[] = {
    {601, L"MEDIA_HOME_CULTURAL_MOVIES", L"ANI_ICONS_CULTURALMOVIE", L"SHOW_MEDIA_HOME_CULTURAL_MOVIES"},
    {602, L"MEDIA_HOME_MP3_AUDIOS", L"ANI_ICONS_MP3", L"SHOW_MEDIA_HOME_MP3_AUDIOS"},
    {604, L"MEDIA_HOME_WORKBOOK", L"ANI_ICONS_WORKBOOK", L"SHOW_MEDIA_HOME_WORKBOOK"},
    {603, L"MEDIA_HOME_ONLINE_RESOURCE", L"ANI_ICONS_ONLINERESOURCES", L"SHOW_MEDIA_HOME_ONLINE_RESOURCE"},
};

constexpr MenuIcon kGameIcons[] = {
    {641, L"GAME_HOME_CROSSWORD", L"ANI_ICONS_CROSSWORD", L"SHOW_GAME_HOME_CROSSWORD"},
    {645, L"GAME_HOME_ONLINE_GAME", L"ANI_ICONS_ONLINEGAME", L"SHOW_GAME_HOME_ONLINE_GAME"},
    {643, L"GAME_HOME_GOFISH", L"ANI_ICONS_GOFISH", L"SHOW_GAME_HOME_GOFISH"},
};

template <std::size_t N>
std::vector<MenuIcon> Shown(const MenuIcon (&table)[N]) {
  std::vector<MenuIcon> icons;
  for (const MenuIcon& icon : table) {
    const std::wstring value = GetAppString(icon.m_pszSwitch);
    if (value.empty() || value == L"TRUE") icons.push_back(icon);
  }
  return icons;
}

}  // namespace

std::vector<MenuIcon> ShownMediaIcons() { return Shown(kMediaIcons); }

std::vector<MenuIcon> ShownGameIcons() { return Shown(kGameIcons); }
