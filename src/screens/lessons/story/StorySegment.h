// One line of the story as the story screen shows it: its text, whether its speaker button plays
// anything, its movie range (1/600 s), its place in the segment panel and its page, and the
// word meanings marked in it.
#pragma once

#include <map>
#include <string>

struct StorySegment {
  int m_iID = 0;
  std::wstring m_strText;
  bool m_bSilent = false;  // the speaker button plays nothing (a line of two parts)
  int m_iStart = 0;
  int m_iEnd = 0;
  int m_iTop = 0;
  int m_iHeight = 0;
  int m_iPage = 1;
  std::map<std::wstring, std::wstring> m_mapMeanings;  // word or phrase -> meaning, first one kept
};
