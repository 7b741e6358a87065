// The story's line texts and how its lines fill the segment panel's pages.
#include <gtest/gtest.h>

#include <vector>

#include "screens/lessons/story/StoryPages.h"
#include "screens/lessons/story/StoryText.h"

namespace {

std::vector<StorySegment> Lines(const std::vector<int>& heights) {
  std::vector<StorySegment> out;
  for (int h : heights) {
    StorySegment segment;
    segment.m_iHeight = h;
    out.push_back(segment);
  }
  return out;
}

struct PagingCase {
  const char* name;
  int top;
  int bottom;
  int line;
  std::vector<int> heights;
  std::vector<int> tops;
  std::vector<int> pages;
  int pageCount;
};

TEST(StoryPagesTest, LinesFillPagesDownThePanel) {
  // Worked by hand: the first line sits at the panel's top; each next one a line height below the
  // one before; one that would end below the panel (its check starts from the previous bottom, or
  // top + 20 before the first) opens a page at the top.
  const std::vector<PagingCase> cases = {
      {"none", 100, 400, 12, {}, {}, {}, 1},
      {"one page", 100, 400, 12, {30, 30, 30}, {100, 142, 184}, {1, 1, 1}, 1},
      // 100+30 ... 142+30=172, 184+30=214, 226+30=256: the fifth would need 256+12+150=418 > 400.
      {"two pages", 100, 400, 12, {30, 30, 30, 30, 150, 30}, {100, 142, 184, 226, 100, 262}, {1, 1, 1, 1, 2, 2}, 2},
      // A taller client: the same lines on one page.
      {"taller panel", 100, 500, 12, {30, 30, 30, 30, 150, 30}, {100, 142, 184, 226, 268, 430}, {1, 1, 1, 1, 1, 1}, 1},
      // Exactly reaching the bottom stays; one pixel more breaks.
      {"at the bottom", 0, 100, 10, {40, 50}, {0, 50}, {1, 1}, 1},
      {"past the bottom", 0, 100, 10, {40, 51}, {0, 0}, {1, 2}, 2},
      // A line taller than the panel: a page of its own, and the next its own too.
      {"too tall", 0, 100, 10, {300, 20}, {0, 0}, {1, 2}, 2},
  };
  for (const PagingCase& c : cases) {
    std::vector<StorySegment> lines = Lines(c.heights);
    EXPECT_EQ(LayOutStoryPages(lines, c.top, c.bottom, c.line), c.pageCount) << c.name;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].m_iTop, c.tops[i]) << c.name << " line " << i;
      EXPECT_EQ(lines[i].m_iPage, c.pages[i]) << c.name << " line " << i;
    }
  }
}

TEST(StoryPagesTest, TwoPartLineShowsItsSecondPartSilently) {
  bool silent = false;
  EXPECT_EQ(StoryShownText(L"NARRATOR::The train leaves at noon.", &silent), L"The train leaves at noon.");
  EXPECT_TRUE(silent);
  EXPECT_EQ(StoryShownText(L"a::b::c", &silent), L"b::c");
  EXPECT_TRUE(silent);
  EXPECT_EQ(StoryShownText(L"Bonjour : ça va ?", &silent), L"Bonjour : ça va ?");
  EXPECT_FALSE(silent);
  EXPECT_EQ(StoryShownText(L"::", &silent), L"");
  EXPECT_TRUE(silent);
}

TEST(StoryPagesTest, FramesBecomeMovieTimesAtSixHundredASecond) {
  EXPECT_EQ(StoryFrameToMovieTime(0), 0);
  EXPECT_EQ(StoryFrameToMovieTime(30), 600);   // one second
  EXPECT_EQ(StoryFrameToMovieTime(75), 1500);  // 2.5 s
  EXPECT_EQ(StoryFrameToMovieTime(-5), 0);
}

}  // namespace
