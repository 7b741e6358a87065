// The links of the lesson pages (the objectives page, the completion report): an address
// holding "ORV://CHAP:<lesson>|...<screen>" (any case) opens the lesson and asks the main frame
// for the screen whose three-digit id ends the address (a trailing "/" aside). Any other
// address opens in the page's browser.
#pragma once

#include <string>

struct LessonPageLink {
  bool m_bLessonLink = false;  // false: the browser goes on to the address
  std::wstring m_strChapter;   // upper case, a one-character name with a leading "0"
  int m_iScreen = 0;           // 0 when the address does not end in three digits
};

LessonPageLink ParseLessonPageLink(const std::wstring& url);

// The browser's question before it leaves the page: true when the navigation is to be
// cancelled. A lesson link opens its chapter (when it names a course lesson) and posts the
// screen to the main frame when the chapter opened; a link naming no course lesson or no
// screen is cancelled with nothing done (traced).
bool FollowLessonPageLink(const std::wstring& url);
