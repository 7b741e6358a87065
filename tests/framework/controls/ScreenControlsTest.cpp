// Controls on the program's display path: a main frame with a current canvas on the sample
// course's gradient backdrop, on the 32-bit display and on the palette display.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "framework/ScreenFixture.h"
#include "framework/controls/CORVListBox.h"
#include "framework/drawing/FramePalette.h"
#include "framework/controls/TButtonFlex.h"
#include "framework/controls/TOwnerDrawListBox.h"
#include "framework/controls/TPicture.h"
#include "framework/controls/TToy.h"
#include "platform/window/PaintApi.h"

namespace {

using namespace screentest;

// A pixel of a surface, top-down: the colour at 24 bits, the index at 8 bits.
DWORD SurfacePixel(TBackDrop& surface, int x, int y) {
  const BYTE* row = surface.GetBits() + static_cast<std::size_t>(surface.m_iHeight - 1 - y) * surface.m_iRowBytes;
  if (surface.m_iDepth == 8) return row[x];
  const BYTE* p = row + 3 * x;
  return RGB(p[2], p[1], p[0]);
}

// The palette index and the colour of a pixel of an 8-bit BMP file of the course, read from the
// file itself (top-down coordinates).
struct BmpPixel {
  int index;
  COLORREF colour;
};
BmpPixel CoursePicturePixel(const std::string& file, int x, int y) {
  std::ifstream in(std::string(ORV_SOURCE_DIR) + "/course/libraries/interface/" + file, std::ios::binary);
  const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto u32 = [&b](std::size_t at) { return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<unsigned>(b[at + 3]) << 24; };
  const int width = static_cast<int>(u32(18)), height = static_cast<int>(u32(22));
  const std::size_t stride = static_cast<std::size_t>((width + 3) & ~3);
  const int index = b[u32(10) + static_cast<std::size_t>(height - 1 - y) * stride + static_cast<std::size_t>(x)];
  const std::size_t entry = 14 + u32(14) + 4 * static_cast<std::size_t>(index);
  return BmpPixel{index, RGB(b[entry + 2], b[entry + 1], b[entry])};
}

using ScreenControls = ScreenFixture;

TEST_P(ScreenControls, TheFramePaletteIsTheCurrentCanvasPalette) {
  ASSERT_NE(m_pCanvas->GetPalette(), nullptr);
  EXPECT_EQ(GetFramePalette(), m_pCanvas->GetPalette());
  m_pApp->m_pMainWnd = nullptr;
  EXPECT_EQ(GetFramePalette(), nullptr);
}

TEST_P(ScreenControls, TheCanvasShowsTheCourseGradient) {
  TBackDrop* surface = CanvasSurface();
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->m_iDepth, GetParam() ? 8 : 24);
  // The backdrop is a vertical gradient: rows differ, columns of one row do not.
  EXPECT_NE(SurfacePixel(*surface, 5, 2), SurfacePixel(*surface, 5, 40));
  EXPECT_EQ(SurfacePixel(*surface, 5, 40), SurfacePixel(*surface, 50, 40));
}

// A toy copies the strip of its parent's surface that lies under it, also where it sticks out
// past the parent's edges.
TEST_P(ScreenControls, AToyCopiesTheStripUnderIt) {
  TBackDrop* surface = CanvasSurface();
  ASSERT_NE(surface, nullptr);
  const int W = surface->m_iWidth, H = surface->m_iHeight;
  struct Case {
    int x, y, w, h;
  };
  for (const Case& c : {Case{30, 20, 100, 24}, Case{40, 45, 60, 30}, Case{W - 20, 10, 60, 20}, Case{-15, H - 8, 50, 30},
                        Case{10, -6, 40, 20}}) {
    TToy toy;
    ASSERT_TRUE(toy.Create(c.x, c.y, c.w, c.h, m_pCanvas));
    toy.DrawBackground(nullptr);
    TBackDrop* own = toy.GetSurface();
    ASSERT_NE(own, nullptr);
    ASSERT_EQ(own->m_iDepth, surface->m_iDepth);
    for (int y = 0; y < c.h; ++y) {
      for (int x = 0; x < c.w; x += 7) {
        const int px = c.x + x, py = c.y + y;
        if (px < 0 || py < 0 || px >= W || py >= H) continue;
        ASSERT_EQ(SurfacePixel(*own, x, y), SurfacePixel(*surface, px, py))
            << "toy at " << c.x << "," << c.y << " pixel " << x << "," << y;
      }
    }
  }
}

// A phrase label draws its words in the canvas palette, and a phrase left by the pointer is not
// highlighted again by the next repaint.
TEST_P(ScreenControls, APhraseLabelShowsItsWordsAndForgetsTheLeftPhrase) {
  CORVListBox label(RGB(0, 0, 0), RGB(255, 255, 255), 1);
  label.SetPhraseMode(1);
  const RECT rc{20, 20, 320, 60};
  ASSERT_TRUE(label.Create(L"", WS_VISIBLE | WS_CHILD, rc, m_pCanvas, 5));
  label.SetText(L"good morning my friend");
  label.GetLayout().MarkPhrase(L"good morning", L"");
  label.Invalidate();
  Settle();
  auto before = Grab(rc);
  int dark = 0;
  for (int y = 0; y < before->Height(); ++y)
    for (int x = 0; x < before->Width(); ++x) dark += before->ColorAt(x, y) == RGB(0, 0, 0) ? 1 : 0;
  EXPECT_GT(dark, 20) << "the words are drawn";

  const auto& words = label.GetLayout().Words();
  ASSERT_FALSE(words.empty());
  const RECT& word = words.front()->m_rcWord;
  MoveTo(rc.left + (word.left + word.right) / 2, rc.top + (word.top + word.bottom) / 2);
  EXPECT_EQ(label.GetHoverText(), L"good morning");
  MoveTo(rc.right + 40, rc.bottom + 40);
  label.Invalidate();
  Settle();
  auto after = Grab(rc);
  int differing = 0;
  for (int y = 0; y < after->Height(); ++y)
    for (int x = 0; x < after->Width(); ++x) differing += after->ColorAt(x, y) != before->ColorAt(x, y) ? 1 : 0;
  EXPECT_EQ(differing, 0) << "the repaint shows no highlight";
}

// A stretchable button's face is the art's centre colour at every depth, and its label, drawn
// anti-aliased in a transparent style, shows on it.
TEST_P(ScreenControls, AFlexButtonShowsTheArtFillAndItsLabel) {
  TTextStyle* style = m_pText->GetStyle(13);
  ASSERT_NE(style, nullptr);
  ASSERT_TRUE(style->m_bTransparent);
  style->m_crText = RGB(255, 255, 255);
  TButtonFlex flex;
  flex.CreateButton(L"Options", 20, 20, 140, 56, m_pCanvas, 13, 13, 4, L"DEFAULT", L"", 0);
  TBackDrop* face = flex.GetStateImage(0);
  ASSERT_NE(face, nullptr);
  const BmpPixel fill = CoursePicturePixel("ctl-flex-0.bmp", 10, 10);
  const DWORD expected = GetParam() ? static_cast<DWORD>(fill.index) : fill.colour;
  EXPECT_EQ(SurfacePixel(*face, 14, 18), expected) << "left of the label";
  EXPECT_EQ(SurfacePixel(*face, 105, 12), expected) << "right of the label";
  int text = 0;
  for (int y = 12; y < 26; ++y)
    for (int x = 30; x < 90; ++x) text += SurfacePixel(*face, x, y) != expected ? 1 : 0;
  EXPECT_GT(text, 30) << "the label is drawn on the face";
}

// A picture that copies its owner's background shows the canvas backdrop where its art is
// transparent, on both displays.
TEST_P(ScreenControls, APictureThatCopiesTheBackgroundShowsTheBackdropUnderItsKey) {
  TPicture picture(1);
  ASSERT_TRUE(picture.CreateFromResource(L"ANI_COMPONENTS_LIGHT", 60, 40, 80, 60, m_pCanvas, m_pCanvas, 0, 0, 0));
  TBackDrop* surface = picture.GetSurface();
  ASSERT_NE(surface, nullptr);
  const BmpPixel key = CoursePicturePixel("ctl-light-0.bmp", 0, 0);
  int backdrop = 0, keyed = 0;
  RECT rc;
  picture.GetWindowRect(&rc);
  m_pCanvas->ScreenToClient(&rc);
  for (int y = 0; y < surface->m_iHeight; ++y) {
    for (int x = 0; x < surface->m_iWidth; ++x) {
      const DWORD at = SurfacePixel(*surface, x, y);
      keyed += at == (GetParam() ? static_cast<DWORD>(key.index) : key.colour) ? 1 : 0;
      backdrop += at == SurfacePixel(*CanvasSurface(), rc.left + x, rc.top + y) ? 1 : 0;
    }
  }
  EXPECT_EQ(keyed, 0) << "no key colour is left";
  EXPECT_GT(backdrop, 0) << "the backdrop shows around the light";
}

// A wrapped row whose last word fits the later line only without its leading blank: the list
// measures and draws it in the course's font at the widths around that case (the row wrap
// once repeated the same break there without end).
TEST_P(ScreenControls, AWrappedRowAtTheWidthOfItsLastWordIsAddedAndDrawn) {
  TTextStyle* style = m_pText->GetStyle(1);
  ASSERT_NE(style, nullptr);
  const int word = static_cast<int>(m_pText->MeasureTextSize(style, L"Conjugations", 0).cx);
  const int blank = static_cast<int>(m_pText->MeasureTextSize(style, L" ", 0).cx);
  ASSERT_GT(word, 0);
  const int exact = word + 16 + 7 + blank;
  for (int width = exact - 3; width <= exact + 3; ++width) {
    TOwnerDrawListBox list(0, 0, 0);
    ASSERT_TRUE(list.Create(WS_VISIBLE, RECT{20, 20, 20 + width, 140}, m_pCanvas, 7, 1, 1, 1, 1));
    EXPECT_EQ(list.AddItem(L"Verb Conjugations", 0xFFFF, 0, 0), 0) << "width " << width;
    list.Invalidate();
    Settle();
    EXPECT_EQ(list.GetCount(), 1) << "width " << width;
  }
}

INSTANTIATE_TEST_SUITE_P(Displays, ScreenControls, ::testing::Values(false, true), DisplayName);

}  // namespace
