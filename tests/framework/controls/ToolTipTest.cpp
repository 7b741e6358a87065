// The framework tooltip's own text buffer.
#include <gtest/gtest.h>

#include "framework/controls/TToolTip.h"

TEST(ToolTip, NeedTextKeepsAtMost525Characters) {
  TToolTip tip(32, 20);
  const struct {
    std::size_t length;
    std::size_t kept;
  } cases[] = {{0, 0}, {10, 10}, {525, 525}, {526, 525}, {600, 525}};
  for (const auto& c : cases) {
    std::wstring text(c.length, L'x');
    // The closing y shows where the cut falls: a length of 525 keeps its y, while 526 loses just
    // that character and leaves 525 x's.
    if (c.length) text[c.length - 1] = L'y';
    const wchar_t* shown = tip.OnNeedText(text);
    EXPECT_EQ(std::wstring(shown), text.substr(0, c.kept)) << c.length;
  }
  EXPECT_EQ(tip.m_iFirst, 32);
  EXPECT_EQ(tip.m_iSecond, 20);
}
