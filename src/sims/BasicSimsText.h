// The Basic simulation's texts: resource names, the responses offered for a state with their
// sound names, and the matching of a recognised text against those responses.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int kBasicResponseMax = 3;

// kind 0 an animated object, 1 a response sound (blanks become '0'), 2 a background;
// any other kind the empty text.
std::wstring GetResID(int kind, int number, std::wstring_view suffix, std::wstring_view languagePrefix);

// A sound suffix: the state's label right-aligned in three characters, '_' and the field
// number in two.
std::wstring ResponseSoundSuffix(std::wstring_view label, int field);

struct BasicResponses {
  int count = 0;
  std::wstring texts[kBasicResponseMax];
  std::wstring sounds[kBasicResponseMax];
  std::uint8_t slots[kBasicResponseMax] = {};
  // Responses of the single-field form that name their own sound after "##".
  int ownSounds = 0;
};

// The responses offered from an utterance's six candidate fields (the first written with
// "\n" separators when the other five are empty). key9 marks the answers already given:
// an empty candidate sets its bit, a candidate whose bit is set is not offered.
BasicResponses BuildResponses(const std::wstring (&candidates)[6], std::int32_t& key9, std::wstring_view label,
                              int simNumber, std::wstring_view languagePrefix);

// The first of count responses the recognised text matches, or -1.
int MatchResponse(const std::wstring* responses, int count, std::wstring_view recognised);

// Item `item` of a comma-separated key list as a jump: blanks at the left dropped, 'j' or 'J'
// in front (added when missing) and a '-' after it ("5" gives "J-5"); empty when the list has no
// such item or the item is blank.
std::wstring JumpKeyOfItem(std::wstring_view list, int item);
