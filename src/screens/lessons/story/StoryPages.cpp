#include "screens/lessons/story/StoryPages.h"

namespace {
constexpr int kFirstLineMargin = 20;
}

int LayOutStoryPages(std::vector<StorySegment>& segments, int panelTop, int panelBottom, int lineHeight) {
  int page = 1;
  int previousBottom = panelTop + kFirstLineMargin;
  bool first = true;
  for (StorySegment& segment : segments) {
    int top = first ? panelTop : previousBottom + lineHeight;
    if (previousBottom + lineHeight + segment.m_iHeight > panelBottom) {
      // A line taller than the panel still gets a page of its own, not an endless run of pages.
      if (!first) ++page;
      top = panelTop;
    }
    segment.m_iTop = top;
    segment.m_iPage = page;
    previousBottom = top + segment.m_iHeight;
    first = false;
  }
  return segments.empty() ? 1 : segments.back().m_iPage;
}
