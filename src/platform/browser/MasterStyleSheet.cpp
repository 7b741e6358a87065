/*
 * Supplies the default style rules as one CSS text, which BrowserContext loads into the engine
 * context of each thread that uses it. Some elements get their look from more than one rule:
 * blockquote becomes a block in the shared list and has its margin set apart, and th is bold in
 * one rule and centred in another. Changing one rule therefore leaves the rest of such an
 * element's look in force.
 */
#include "platform/browser/MasterStyleSheet.h"

namespace plat {

// The text is a string literal, so the pointer stays valid for the whole run and the caller must
// not free it.
const char* BrowserMasterStyleSheet() {
  // The css delimiter lets the rules hold quotes and brackets freely. In a plain 16 px body, h2 is
  // 1.5 times 16, or 24 px, and its margins are 0.83 times that 24, about 20 px. Cells inherit
  // their vertical alignment from tr, which takes middle from tbody.
  return R"css(
html { display: block; position: relative; }
head, script, style, title, meta, link, base, noscript, template { display: none; }
body { display: block; margin: 8px; font-family: "Times New Roman"; font-size: 16px; color: black;
       line-height: normal; }
p { display: block; margin-top: 1em; margin-bottom: 1em; }
div, address, blockquote, center, dl, dd, dt, fieldset, form, frameset, noframes, ol, ul, section, article,
header, footer, nav, aside, figure, figcaption, main { display: block; }
blockquote { margin: 1em 40px; }
center { text-align: center; }
dd { margin-left: 40px; }
h1 { display: block; font-size: 2em; font-weight: bold; margin: 0.67em 0; }
h2 { display: block; font-size: 1.5em; font-weight: bold; margin: 0.83em 0; }
h3 { display: block; font-size: 1.17em; font-weight: bold; margin: 1em 0; }
h4 { display: block; font-weight: bold; margin: 1.33em 0; }
h5 { display: block; font-size: 0.83em; font-weight: bold; margin: 1.67em 0; }
h6 { display: block; font-size: 0.67em; font-weight: bold; margin: 2.33em 0; }
b, strong, th { font-weight: bold; }
i, em, cite, var, dfn, address { font-style: italic; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
big { font-size: larger; }
small, sub, sup { font-size: smaller; }
sub { vertical-align: sub; }
sup { vertical-align: super; }
pre, code, kbd, samp, tt, xmp, plaintext, listing { font-family: "Courier New"; }
pre, xmp, plaintext, listing { display: block; white-space: pre; margin: 1em 0; }
a:link, a:visited, a { color: #0000ee; text-decoration: underline; cursor: pointer; }
a[href] { cursor: pointer; }
ul, ol, menu, dir { margin-top: 1em; margin-bottom: 1em; padding-left: 40px; }
ul { list-style-type: disc; }
ol { list-style-type: decimal; }
ul ul, ol ul { list-style-type: circle; margin-top: 0; margin-bottom: 0; }
li { display: list-item; }
hr { display: block; margin: 0.5em auto; border-style: inset; border-width: 1px; border-color: gray; }
img { display: inline-block; }
table { display: table; border-collapse: separate; border-spacing: 2px; border-color: gray; }
caption { display: table-caption; text-align: center; }
thead { display: table-header-group; vertical-align: middle; }
tbody { display: table-row-group; vertical-align: middle; }
tfoot { display: table-footer-group; vertical-align: middle; }
col { display: table-column; }
colgroup { display: table-column-group; }
tr { display: table-row; vertical-align: inherit; }
td, th { display: table-cell; vertical-align: inherit; padding: 1px; }
th { text-align: center; }
input, select, textarea, button { display: inline-block; border: 2px inset gray; padding: 1px;
       font-family: Arial; font-size: 13px; }
button { border-style: outset; background-color: #dddddd; }
)css";
}

}  // namespace plat
