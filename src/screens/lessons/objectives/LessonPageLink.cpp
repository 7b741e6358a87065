/*
 * Splits a lesson page's address into lesson and screen, then acts on it. ParseLessonPageLink
 * changes nothing outside its result; FollowLessonPageLink relies on that result to decide whether
 * the browser is held back and whether a chapter is opened.
 */
#include "screens/lessons/objectives/LessonPageLink.h"

#include <cwctype>

#include "app/CourseItems.h"
#include "app/MainFrame.h"
#include "framework/base/Trace.h"
#include "framework/base/WinApp.h"

namespace {

constexpr wchar_t kMarker[] = L"ORV://CHAP:";
constexpr std::size_t kScreenDigits = 3;

std::wstring Upper(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(c));
  return text;
}

}  // namespace

LessonPageLink ParseLessonPageLink(const std::wstring& url) {
  LessonPageLink link;
  const std::wstring address = Upper(url);
  const std::size_t marker = address.find(kMarker);
  if (marker == std::wstring::npos) return link;
  link.m_bLessonLink = true;
  const std::size_t start = marker + std::size(kMarker) - 1;
  const std::size_t bar = address.find(L'|', start);
  link.m_strChapter = address.substr(start, bar == std::wstring::npos ? std::wstring::npos : bar - start);
  if (link.m_strChapter.size() == 1) link.m_strChapter.insert(0, 1, L'0');
  std::size_t end = address.size();
  if (end > 0 && address[end - 1] == L'/') --end;
  // Keeps the three digits from being read out of the marker itself or from before the start of
  // the address.
  if (end < start + kScreenDigits) return link;
  int screen = 0;
  for (std::size_t i = end - kScreenDigits; i < end; ++i) {
    if (address[i] < L'0' || address[i] > L'9') return link;
    screen = screen * 10 + (address[i] - L'0');
  }
  link.m_iScreen = screen;
  return link;
}

bool FollowLessonPageLink(const std::wstring& url) {
  const LessonPageLink link = ParseLessonPageLink(url);
  if (!link.m_bLessonLink) return false;
  if (link.m_iScreen == 0 || link.m_strChapter.empty() || !FindCourseItemByName(link.m_strChapter)) {
    Trace(L"Lesson page: link %s names no lesson or no screen\n", url);
    return true;
  }
  auto* frame = dynamic_cast<CMainFrame*>(GetMainFrame());
  if (!frame) return true;
  // The screen is posted, not sent, so the frame handles it after this call has returned.
  if (frame->OpenChapter(link.m_strChapter, TRUE))
    frame->PostMessage(WM_NAVIGATE, static_cast<WPARAM>(link.m_iScreen), 0);
  return true;
}
