// One word of the card game: a vocabulary record of the chapter marked for the game. Every word
// is two cards; a card is named by the record's ID.
#pragma once

#include <string>

struct GoFishWord {
  int m_iId = -1;
  std::wstring m_strAnswer;   // the foreign text the player says or types
  std::wstring m_strCaption;  // the native text printed on the card
  std::wstring m_strSound;    // what Rusty plays when he asks for the word
  std::wstring m_strPicture;  // drawn on the card
};
