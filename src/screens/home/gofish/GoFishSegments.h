// Rusty's movie segments: the string ids that name the segments' variables, and the reading of a
// segment's time code M:SS:FF-M:SS:FF (frames of 1/30 second) into movie units (600 a second).
#pragma once

#include <string>

namespace gofish {

inline constexpr int kSegInstructions = 1700;
inline constexpr int kSegGiveCard = 1701;
inline constexpr int kSegTakeCard = 1702;
inline constexpr int kSegTakeMatch = 1703;
inline constexpr int kSegGiveMatch = 1704;
inline constexpr int kSegHair = 1705;  // 5 of them
inline constexpr int kSegAsk = 1710;   // 3
inline constexpr int kSegFeelLucky = 1713;
inline constexpr int kSegSitStill = 1739;
inline constexpr int kSegAnswerCorrect = 1745;  // 3
inline constexpr int kSegAnswerWrong = 1748;    // 3
inline constexpr int kSegRustyLoses = 1751;     // 6
inline constexpr int kSegRustyLost = 1757;
inline constexpr int kSegRustyWins = 1758;  // 4
inline constexpr int kSegRustyWon = 1762;
inline constexpr int kSegGoAgain = 1763;  // 3
inline constexpr int kSegGoFish = 1766;   // 3
inline constexpr int kSegIdle = 1769;     // 9
inline constexpr int kSegYourTurn = 1778;      // 3
inline constexpr int kSegYourTurnFish = 1781;  // 2
inline constexpr int kSegSorry = 1784;

// Movie units of a time of minutes, seconds and frames.
constexpr long MovieUnits(int minutes, int seconds, int frames) {
  return ((static_cast<long>(minutes) * 60 + seconds) * 30 + frames) * 20L;
}

// Reads start and end; false for a text shorter than the form, a character that is not a digit
// where a number stands, or an end not after the start.
bool ParseSegmentTimes(const std::wstring& code, long& start, long& end);

}  // namespace gofish
