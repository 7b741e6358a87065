// Outside pages that are malformed in the ways the web is: they lay out and draw, within bounds.
#include <gtest/gtest.h>

#include <string>

#include "BrowserTestSupport.h"
#include "platform/browser/PageCheck.h"

namespace {

using browsertest::BrowserTest;

// Rendering at 320 by 240 has to return zero or more for each string below, so a negative result
// is what fails a page.
TEST(BadPages, MalformedPagesStillLayOut) {
  std::string deepTable;
  // Nothing closes these, so the page ends with 200 tables still open inside one another.
  for (int i = 0; i < 200; ++i) deepTable += "<table><tr><td>";
  std::string cycle = "@import url(page.css); body { color: red }";
  // The NUL case passes its length, 10 (three NULs, six characters of tag, one NUL). Built from
  // the bare literal, the string would end at the first NUL and repeat the empty page that follows
  // it.
  const std::string cases[] = {
      "<html><body><b>bold</b></img><p>after</b></p></body></html>",
      "<p>caf\xC3\x28 \xFF\xFE invalid bytes</p>",
      "<table><col width=\"-5\"><col span=\"99999999\" width=\"1e9px\"><tr><td colspan=\"0\">x<td colspan=\"-3\">y"
      "</table>",
      "<div style=\"width: 99999999px; height: -1px; font-size: 100000px\">huge</div>",
      "<style>@import 'page.css'; @import url(\"page.css\"); a { color: }} }} {{ </style><a href=x>link</a>",
      "<img src=\"/pic.png\" width=\"40\" height=\"30\"><img src=\"/none\">",
      "<script>while (true) {}</script><noscript>text</noscript>",
      "<ul><li><ol><li><ul><li>lists</ul></ol></ul>",
      deepTable,
      cycle,
      std::string("\0\0\0<html>\0", 10),
      "",
  };
  for (const std::string& page : cases) {
    EXPECT_GE(plat::RenderOutsidePage(page, 320, 240), 0) << page.substr(0, 40);
  }
  EXPECT_GT(plat::RenderOutsidePage(cases[0], 320, 240), 0) << "misnested tags still give text";
}

class ImportedSheets : public BrowserTest {};

TEST_F(ImportedSheets, CyclesAndDepthBeyondEightAreCut) {
  // a0.css imports a1.css ... a11.css; sheet k sets the background of row k. Sheets below the
  // eighth are not read.
  std::string page = "<html><head><link rel=\"stylesheet\" href=\"a0.css\"></head><body style=\"margin:0\">";
  // Sheet k imports sheet k + 1 and colours only its own row, so the red rows show how far the
  // chain was read. The last one, a11.css, names a12.css, which is not written.
  for (int k = 0; k < 12; ++k) {
    Write("a" + std::to_string(k) + ".css", "@import url(a" + std::to_string(k + 1) + ".css); #r" + std::to_string(k) +
                                                " { background-color: #ff0000; }");
    page += "<div id=\"r" + std::to_string(k) + "\" style=\"height:10px\"></div>";
  }
  // These two import each other, so loading has to break the cycle before RunUntilIdle can return.
  // The rule sets the text colour, which leaves the backgrounds checked below alone.
  Write("c.css", "@import url(d.css); #r0 { color: red }");
  Write("d.css", "@import url(c.css);");
  page += "<link rel=\"stylesheet\" href=\"c.css\"></body></html>";
  const HWND browser = MakeBrowser(m_owner, 0, 0, 100, 200);
  plat::BrowserNavigate(browser, Write("page.html", page));
  plat::RunUntilIdle();
  const plat::Surface shot = Shot(browser);
  for (int k = 0; k < 12; ++k) {
    const bool read = k < 8;
    // With no body margin, row k covers y from 10k to 10k + 10 and is sampled in its middle. Row 7
    // (y = 75) is the last red one, and row 8 (y = 85) shows the white page.
    EXPECT_EQ(shot.ColorAt(50, 10 * k + 5), read ? RGB(255, 0, 0) : RGB(255, 255, 255)) << "sheet " << k;
  }
}

}  // namespace
