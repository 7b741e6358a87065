// Picture files loaded whole and drawn upright: each format with its pixel size (sizes as
// ImageMagick's identify gives them), the own size at (0, 0) for an empty rectangle, stretching,
// the transparent colour of a GIF left undrawn, and the answers for missing and non-picture files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/controls/TOlePicture.h"
#include "platform/core/PathMap.h"
#include "platform/draw/Gdi.h"
#include "platform/draw/GdiObject.h"

namespace {

// Builds the path from the source directory set at compile time, so the tests do not depend on the
// working directory, and turns it into the Windows form that Load is given.
std::wstring Fixture(const std::string& relative) {
  return plat::ToWindowsPath(std::string(ORV_SOURCE_DIR) + "/" + relative);
}

// A white 32-bit surface of 20 x 20 under a memory DC.
class Canvas20 {
 public:
  Canvas20() {
    plat::BITMAPINFO info{};
    info.bmiHeader.biWidth = 20;
    // A negative height puts the first row at the top, so y counts downwards as in the tests.
    info.bmiHeader.biHeight = -20;
    info.bmiHeader.biBitCount = 32;
    m_bitmap = plat::CreateDIBSection(nullptr, &info, plat::DIB_RGB_COLORS, &m_bits, nullptr, 0);
    m_dc.CreateCompatibleDC(nullptr);
    // The bitmap that was in the DC is kept, because the destructor has to put it back before it
    // can delete this one.
    m_old = plat::SelectObject(m_dc, m_bitmap);
    const RECT all{0, 0, 20, 20};
    plat::FillSolidRect(m_dc, &all, RGB(255, 255, 255));
  }
  // Runs before the members are destroyed, so the DC is still there to take the old bitmap back.
  ~Canvas20() {
    plat::SelectObject(m_dc, m_old);
    plat::DeleteObject(m_bitmap);
  }
  plat::CDC* Dc() { return &m_dc; }
  COLORREF At(int x, int y) { return plat::GetPixel(m_dc, x, y); }

 private:
  plat::CDC m_dc;
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_old = nullptr;
  // Filled in by CreateDIBSection. The memory belongs to the bitmap and goes with it, so it is not
  // freed separately.
  void* m_bits = nullptr;
};

// blue-6x4.gif is blue with one yellow pixel at its top left corner.
bool IsBlue(COLORREF c) { return GetRValue(c) < 40 && GetGValue(c) < 40 && GetBValue(c) > 200; }
// Like the check for blue, this leaves a margin in each channel, so small differences from
// decoding do not matter.
bool IsYellow(COLORREF c) { return GetRValue(c) > 200 && GetGValue(c) > 200 && GetBValue(c) < 40; }

TEST(OlePicture, EachFormatLoadsWithItsPixelSize) {
  struct Case {
    const char* file;
    LONG width;
    LONG height;
  } cases[] = {
      {"tests/data/animation/frame24.bmp", 5, 3},  {"tests/data/animation/frame8-a.bmp", 6, 20},
      {"tests/data/draw/red-8x6.jpg", 8, 6},       {"tests/data/draw/blue-6x4.gif", 6, 4},
      {"course/html/grammar01.png", 160, 90},      {"course/html/checkmark.gif", 16, 16},
  };
  // The checks do not end the loop, so one bad format does not hide the results of the others.
  for (const Case& c : cases) {
    TOlePicture picture;
    EXPECT_TRUE(picture.Load(Fixture(c.file))) << c.file;
    const SIZE size = picture.GetSize(nullptr);
    EXPECT_EQ(size.cx, c.width) << c.file;
    EXPECT_EQ(size.cy, c.height) << c.file;
  }
}

TEST(OlePicture, AnEmptyRectangleDrawsTheOwnSizeAtTheOrigin) {
  TOlePicture picture;
  ASSERT_TRUE(picture.Load(Fixture("tests/data/draw/blue-6x4.gif")));
  Canvas20 canvas;
  // Width and height of 0 stand for the picture's own size, 6 x 4, so it covers x 0 to 5 and y 0
  // to 3.
  picture.Render(canvas.Dc(), RECT{0, 0, 0, 0}, nullptr);
  EXPECT_TRUE(IsYellow(canvas.At(0, 0))) << "upright: the top left corner at the top";
  EXPECT_TRUE(IsBlue(canvas.At(1, 0)));
  // Drawn upside down, the yellow pixel would be here at the bottom left and this check would
  // fail.
  EXPECT_TRUE(IsBlue(canvas.At(0, 3)));
  EXPECT_TRUE(IsBlue(canvas.At(5, 3)));
  // (6, 0) and (0, 4) are the first pixels past the right and bottom edges and must keep the white
  // of the canvas.
  EXPECT_EQ(canvas.At(6, 0), RGB(255, 255, 255));
  EXPECT_EQ(canvas.At(0, 4), RGB(255, 255, 255));
}

TEST(OlePicture, RenderStretchesToTheRectangle) {
  TOlePicture picture;
  ASSERT_TRUE(picture.Load(Fixture("tests/data/draw/blue-6x4.gif")));
  Canvas20 canvas;
  // 12 x 8 is twice the picture's size, so the yellow pixel becomes the block from (2, 2) to (3,
  // 3). Blue right beside it at (4, 2) asks for a hard edge without blending.
  picture.Render(canvas.Dc(), RECT{2, 2, 14, 10}, nullptr);
  EXPECT_EQ(canvas.At(1, 1), RGB(255, 255, 255));
  EXPECT_TRUE(IsYellow(canvas.At(2, 2)));
  EXPECT_TRUE(IsYellow(canvas.At(3, 3)));
  EXPECT_TRUE(IsBlue(canvas.At(4, 2)));
  EXPECT_TRUE(IsBlue(canvas.At(13, 9)));
  // Right and bottom are exclusive: (13, 9) is the last pixel drawn and (14, 10) is already
  // outside.
  EXPECT_EQ(canvas.At(14, 10), RGB(255, 255, 255));
}

TEST(OlePicture, TheTransparentColourOfAGifStaysUndrawn) {
  TOlePicture picture;
  ASSERT_TRUE(picture.Load(Fixture("course/html/checkmark.gif")));
  Canvas20 canvas;
  picture.Render(canvas.Dc(), RECT{0, 0, 16, 16}, nullptr);
  EXPECT_EQ(canvas.At(0, 0), RGB(255, 255, 255)) << "transparent corner";
  EXPECT_EQ(canvas.At(15, 15), RGB(255, 255, 255));
  const COLORREF stroke = canvas.At(7, 12);
  // Compares channels instead of fixing a shade. A white pixel left undrawn has 255 in both and
  // would fail.
  EXPECT_GT(GetGValue(stroke), GetRValue(stroke) + 50) << "the green stroke of the mark";
}

// The two failures differ: a file that cannot be found leaves the picture as it was, while one
// that is found but cannot be read as a picture empties it.
TEST(OlePicture, AMissingFileKeepsThePictureAndANonPictureEmptiesIt) {
  TOlePicture picture;
  ASSERT_TRUE(picture.Load(Fixture("tests/data/draw/red-8x6.jpg")));
  EXPECT_FALSE(picture.Load(Fixture("tests/data/draw/no-such-picture.jpg")));
  EXPECT_EQ(picture.GetSize(nullptr).cx, 8) << "the old picture stays";
  // The name ends in .jpg, so the refusal has to come from the content and not from the extension.
  const auto text = std::filesystem::temp_directory_path() / "orv-olepicture-not-a-picture.jpg";
  // The temporary stream is closed at the end of this statement, so the text is on disk before
  // Load reads it.
  std::ofstream(text) << "This is a text file, not a picture.\n";
  EXPECT_FALSE(picture.Load(plat::ToWindowsPath(text.string())));
  const SIZE size = picture.GetSize(nullptr);
  EXPECT_EQ(size.cx, 0);
  EXPECT_EQ(size.cy, 0);
  Canvas20 canvas;
  // Drawing an empty picture is allowed and does nothing.
  picture.Render(canvas.Dc(), RECT{0, 0, 0, 0}, nullptr);
  EXPECT_EQ(canvas.At(0, 0), RGB(255, 255, 255)) << "nothing drawn";
  // Only non-fatal checks stand between the writing and this line, so the file is removed even
  // when one of them fails.
  std::filesystem::remove(text);
}

}  // namespace
