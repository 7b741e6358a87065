/*
 * Checks how a control's rectangle is worked out from the one it was designed with, the size it
 * was designed in and the real size of its parent window. A test creates a parent of a chosen
 * size, then computes records in it, and the fixture keeps those records alive so that later ones
 * can refer to earlier ones. The size kind decides how width and height follow the parent, the
 * position kind does the same for the corner, and an attach mode places a record against its
 * previous sibling. The last test covers the list that orders such records by the length of their
 * sibling chain.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/windows/TCtrlLayout.h"
#include "framework/controls/ToyList.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowReset.h"

namespace {

// A parent window of a chosen client size, for the layout rules to measure.
class CtrlLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::ResetWindowSystem();
    plat::WNDCLASSW wc;
    wc.lpszClassName = L"LayoutParent";
    plat::RegisterClassW(wc);
  }
  void TearDown() override { plat::ResetWindowSystem(); }

  void Parent(int width, int height) {
    m_parent.m_hWnd = plat::CreateWindowExW(0, L"LayoutParent", L"", WS_POPUP, 0, 0, width, height, nullptr, nullptr,
                                            nullptr, nullptr);
  }

  // A record designed in 800 x 600 with the given source, computed in the current parent.
  RECT Layout(int sizeKind, int posKind, RECT source, TCtrlLayout* previous = nullptr, int attach = 0,
              POINT offset = {}) {
    // Records point to one another through raw pointers, as previous sibling or reference. Holding
    // them by unique pointer keeps their addresses fixed while the vector grows.
    m_layouts.push_back(std::make_unique<TCtrlLayout>(&m_parent));
    TCtrlLayout& l = *m_layouts.back();
    l.SetKinds(sizeKind, posKind);
    l.SetDesignRect(RECT{0, 0, 800, 600}, source);
    l.SetPrevious(previous);
    l.SetAttach(attach);
    l.SetOffset(offset.x, offset.y);
    // ComputeRect works in place: it receives the designed rectangle and leaves the computed one
    // in the same variable.
    RECT rc = source;
    l.ComputeRect(rc);
    return rc;
  }

  plat::CWnd m_parent;
  std::vector<std::unique_ptr<TCtrlLayout>> m_layouts;
};

TEST_F(CtrlLayout, SizeKindsFollowTheParent) {
  Parent(400, 300);
  const RECT src{100, 60, 300, 180};  // 200 x 120
  struct Case {
    int sizeKind;
    int posKind;
    RECT expected;
  };
  // The parent is half the design size on both axes, so position (100, 60) becomes (50, 30) and
  // size 200 x 120 becomes 100 x 60 where an axis scales. For kind 10 the right margin is 800 -
  // 300 = 500, so the width would be 400 - 500 - 100 = -200, which is raised to 2; the height goes
  // the same way.
  const Case cases[] = {
      {3, 3, {50, 30, 150, 90}},    // both axes scale with the parent
      {1, 3, {50, 30, 150, 150}},   // width only
      {2, 3, {50, 30, 250, 90}},    // height only
      {4, 3, {50, 30, 150, 90}},    // width from the aspect: 60 x 1.6666666f rounds to 100 in float
      {5, 3, {50, 30, 150, 90}},    // height from the aspect
      {6, 3, {50, 30, 250, 150}},   // size unchanged
      {10, 0, {100, 60, 102, 62}},  // margins wider than the parent: the minimum size
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Layout(c.sizeKind, c.posKind, src), c.expected) << "size kind " << c.sizeKind;
  }
}

TEST_F(CtrlLayout, MarginKindsKeepTheDistanceToTheFarEdges) {
  Parent(500, 400);
  // Designed 800 wide with the right edge 20 from the border: right margin 20.
  const RECT src{100, 100, 780, 150};
  EXPECT_EQ(Layout(7, 0, src), (RECT{100, 100, 480, 150}));  // w = 500 - 20 - 100 = 380
  const RECT low{10, 100, 50, 590};                           // bottom margin 10
  EXPECT_EQ(Layout(8, 0, low), (RECT{10, 100, 50, 390}));
  EXPECT_EQ(Layout(10, 0, RECT{100, 100, 780, 590}), (RECT{100, 100, 480, 390}));
}

// The right margin is 800 - 300 = 500, so the width is 800 - 500 - 100 = 200. Kind 9 then puts the
// right edge at 100 + 100 + 200 = 400 instead of 300.
TEST_F(CtrlLayout, KindNineCountsXTwice) {
  Parent(800, 600);
  const RECT src{100, 0, 300, 590};
  const RECT rc = Layout(9, 0, src);
  EXPECT_EQ(rc.right, 2 * 100 + 200);
}

TEST_F(CtrlLayout, SizesAreHeldBetweenTheirLimits) {
  Parent(400, 300);
  EXPECT_EQ(Layout(3, 0, RECT{0, 0, 1, 1}), (RECT{0, 0, 2, 2}));
  // The scale is now 400000 / 800 = 500, so both sides would come out far above 10000 and are held
  // there.
  Parent(400000, 300000);
  const RECT big = Layout(3, 0, RECT{0, 0, 800, 600});
  EXPECT_EQ(big.right - big.left, 10000);
  EXPECT_EQ(big.bottom - big.top, 10000);
}

// Kind 6 keeps the designed width of 49900, which the upper limit alone would cut to 10000, giving
// a right edge of 10100. The reference ends at 300, and that edge wins.
TEST_F(CtrlLayout, AReferenceSetsTheRightEdge) {
  Parent(800, 600);
  RECT refRect = Layout(6, 0, RECT{0, 0, 300, 20});
  TCtrlLayout* reference = m_layouts.back().get();
  m_layouts.push_back(std::make_unique<TCtrlLayout>(&m_parent));
  TCtrlLayout& l = *m_layouts.back();
  l.SetKinds(6, 0);
  l.SetDesignRect(RECT{0, 0, 800, 600}, RECT{100, 0, 50000, 20});
  l.SetReference(reference);
  RECT rc{100, 0, 50000, 20};
  l.ComputeRect(rc);
  EXPECT_EQ(rc.right, refRect.right);  // beyond the maximum width, yet cut to the reference
}

TEST_F(CtrlLayout, AttachModesPlaceAgainstThePreviousSibling) {
  // The parent has the design size, so nothing scales and the numbers below come from the attach
  // modes alone.
  Parent(800, 600);
  Layout(6, 0, RECT{100, 100, 200, 150});  // L 100, T 100, R 200, B 150
  TCtrlLayout* prev = m_layouts.back().get();
  const RECT child{0, 0, 20, 10};  // w 20, h 10
  const POINT off{3, 4};
  struct Case {
    int attach;
    RECT expected;
  };
  // The previous record is 100 wide and 50 high. Mode 0 goes to its right, 200 + 3 = 203, and mode
  // 5 to its left, 100 - 20 - 3 = 77. Mode 2 centres vertically without the y offset, 100 + (50 -
  // 10) / 2 = 120. Mode 3 centres below with the y offset doubled, 150 + 2 * 4 = 158. Modes 9 and
  // 14 take over the previous width, mode 4 subtracts the y offset where mode 16 adds it, and mode
  // 13 leaves the rectangle as designed.
  const Case cases[] = {
      {0, {203, 104, 223, 114}},  {1, {103, 154, 123, 164}},  {12, {103, 154, 123, 164}},
      {2, {203, 120, 223, 130}},  {3, {140, 158, 160, 168}},  {4, {103, 86, 123, 96}},
      {5, {77, 100, 97, 110}},    {6, {140, 86, 160, 96}},    {7, {77, 140, 97, 150}},
      {8, {77, 120, 97, 130}},    {9, {103, 154, 203, 164}},  {10, {177, 154, 197, 164}},
      {11, {203, 140, 223, 150}}, {14, {100, 86, 200, 96}},   {15, {203, 154, 223, 164}},
      {16, {203, 94, 223, 104}},  {13, {0, 0, 20, 10}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Layout(6, 4, child, prev, c.attach, off), c.expected) << "attach " << c.attach;
  }
}

TEST_F(CtrlLayout, ChainLengthCountsThePrecedingSiblings) {
  TCtrlLayout a(nullptr), b(nullptr), c(nullptr);
  b.SetPrevious(&a);
  c.SetPrevious(&b);
  EXPECT_EQ(a.GetChainLength(), 0);
  EXPECT_EQ(b.GetChainLength(), 1);
  EXPECT_EQ(c.GetChainLength(), 2);
  a.SetPrevious(&c);  // a loop is cut off, not followed for ever
  EXPECT_GT(a.GetChainLength(), 2);
}

TEST_F(CtrlLayout, AnEmptyParentGivesTheMinimumNotAFault) {
  Parent(0, 0);
  m_layouts.push_back(std::make_unique<TCtrlLayout>(&m_parent));
  TCtrlLayout& l = *m_layouts.back();
  // Both the design size and the source are empty, so neither a scale nor an aspect ratio can be
  // formed from them. The result must still be a usable rectangle at the origin.
  l.SetDesignRect(RECT{0, 0, 0, 0}, RECT{0, 0, 0, 0});
  l.SetKinds(5, 3);
  RECT rc{10, 10, 10, 10};
  l.ComputeRect(rc);
  EXPECT_EQ(rc, (RECT{0, 0, 2, 2}));
}

TEST(ToyListOrder, RecordsComeInChainLengthOrderNewBeforeEqual) {
  // Declared before the list, so it is destroyed after the records that point to it.
  TCtrlLayout anchor(nullptr);
  auto record = [&](bool placedAgainstAnchor) {
    auto l = std::make_unique<TCtrlLayout>(nullptr);
    if (placedAgainstAnchor) l->SetPrevious(&anchor);
    return l;
  };
  ToyList list;
  TCtrlLayout* a = list.Add(record(false))->Layout();
  TCtrlLayout* b = list.Add(record(true))->Layout();
  TCtrlLayout* c = list.Add(record(false))->Layout();
  std::vector<TCtrlLayout*> order;
  for (auto* n = list.First(); n; n = n->Next()) order.push_back(n->Layout());
  // a has chain length 0 and starts the list, b has length 1 and goes behind it, and c, again 0,
  // is put before its equal a.
  EXPECT_EQ(order, (std::vector<TCtrlLayout*>{c, a, b}));
  EXPECT_EQ(list.Find(nullptr), list.First());
  EXPECT_EQ(list.Remove(list.First()), 2);
  list.RemoveAll();
  EXPECT_EQ(list.First(), nullptr);
  EXPECT_EQ(list.Count(), 0);
}

}  // namespace
