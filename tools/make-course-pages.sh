#!/usr/bin/env bash
# Makes the sample course's HTML folder in course/html/: the table pages' style sheet
# mystyle.css, the check mark checkmark.gif (transparent background) and a grammar page with a
# sound link and a picture, drawn with ImageMagick, and the grammar topics' pages named by the
# global "Grammar" list's "FILE:" links (tobe, plural, continuous) and the credits page. The course build copies the folder to
# Data/HTML. Run it again only when the pages must change; the results are committed.
set -euo pipefail
out="${1:-$(dirname "$0")/../course/html}"
mkdir -p "$out"

cat > "$out/mystyle.css" <<'CSS'
body { margin: 0px; padding: 0px; font-family: Arial; font-size: 13px; background-color: #ffffff; }
a:link, a:visited, a:active { color: #1b3f8f; text-decoration: none; }
a:hover { color: #d02020; text-decoration: underline; }
.header { background-color: #2d5f94; color: #ffffff; }
.data { background-color: #ffffff; }
.pad { width: 10px; background-color: #2d5f94; }
.padmiddle { background-color: #2d5f94; }
.padleft { width: 10px; }
.topleft, .topmiddle, .topboth { font-weight: bold; text-align: center; padding: 4px 2px;
  border-top: 1px solid #1b2a3a; border-left: 1px solid #1b2a3a; }
.topboth { border-right: 1px solid #1b2a3a; }
.ltitle { padding: 3px 4px; border-bottom: 1px solid #c8d2dc; }
.lheader { padding: 4px; font-weight: bold; background-color: #dde6f0; border-bottom: 1px solid #8fa5bd; }
.ltrack { padding: 5px 4px; font-weight: bold; color: #ffffff; background-color: #4f7fb4; }
.left, .middle, .both, .leftlower, .lower, .middlelower, .bothlower, .leftgray, .middlegray, .bothgray {
  text-align: center; padding: 3px 2px; border-left: 1px solid #c8d2dc; border-bottom: 1px solid #c8d2dc; }
.both, .bothlower, .bothgray { border-right: 1px solid #c8d2dc; }
.leftlower, .lower, .middlelower, .bothlower { color: #2d5f94; }
.leftgray, .middlegray, .bothgray { background-color: #c0c0c0; }
CSS

convert -size 16x16 xc:none -stroke '#1f8f2f' -strokewidth 3 -fill none \
  -draw 'polyline 3,8 7,12 13,3' "$out/checkmark.gif"

convert -size 160x90 gradient:'#f0e0a0'-'#d09040' -stroke '#5a3a10' -fill none \
  -draw 'rectangle 0,0 159,89' -fill '#5a3a10' -stroke none -pointsize 22 -font Liberation-Sans-Bold \
  -draw "text 18,55 'I am / you are'" -depth 8 PNG24:"$out/grammar01.png"

cat > "$out/grammar01.html" <<'HTML'
<html>
  <head>
    <link rel="stylesheet" type="text/css" href="mystyle.css" />
    <title>The verb to be</title>
  </head>
  <body>
    <div style="margin: 12px">
      <p style="font-size: 18px; font-weight: bold">The verb "to be"</p>
      <p><img src="grammar01.png" width="160" height="90" style="float: right; margin-left: 10px">
      In the present tense the verb "to be" has three forms: <b>am</b>, <b>is</b> and <b>are</b>.</p>
      <table cellspacing="0" cellpadding="0">
        <tr><td class="left">I</td><td class="both">am</td></tr>
        <tr><td class="left">you, we, they</td><td class="both">are</td></tr>
        <tr><td class="left">he, she, it</td><td class="both">is</td></tr>
      </table>
      <p><a href="sound=GRAM_0001_A">Listen: I am a student.</a>
      <img src="checkmark.gif" width="16" height="16"></p>
    </div>
  </body>
</html>
HTML

# topic_page <page name> <title> <rule> <rows: "left|right" ...>: a grammar topic's page.
topic_page() {
  local page=$1 title=$2 rule=$3 row
  shift 3
  {
    printf '<html>\n  <head>\n    <link rel="stylesheet" type="text/css" href="mystyle.css" />\n'
    printf '    <title>%s</title>\n  </head>\n  <body>\n    <div style="margin: 12px">\n' "$title"
    printf '      <p style="font-size: 18px; font-weight: bold">%s</p>\n      <p>%s</p>\n' "$title" "$rule"
    printf '      <table cellspacing="0" cellpadding="0">\n'
    for row in "$@"; do
      printf '        <tr><td class="left">%s</td><td class="both">%s</td></tr>\n' "${row%%|*}" "${row#*|}"
    done
    printf '      </table>\n    </div>\n  </body>\n</html>\n'
  } > "$out/$page.html"
}
topic_page tobe 'The verb "to be"' 'In the present tense "to be" has three forms: <b>am</b>, <b>is</b> and <b>are</b>.' \
  'I|am' 'you, we, they|are' 'he, she, it|is'
# The "to be" page says its first example: the link's "sound=" names SND_VS_03_TOBE_001 of chapter 03's library.
sed -i 's|^      </table>$|      </table>\n      <p><a href="sound=03_TOBE_001">Listen: I am a student.</a></p>|' "$out/tobe.html"
topic_page plural 'Plural nouns' 'Most nouns add <b>-s</b>; nouns ending in -s, -sh, -ch or -x add <b>-es</b>.' \
  'a book|two books' 'a bus|two buses' 'a child|two children'
topic_page continuous 'The present continuous' 'The present continuous is <b>to be</b> + the verb with <b>-ing</b>.' \
  'I|am walking' 'you, we, they|are walking' 'he, she, it|is walking'

# The credits page (the options screen's Credits): the sample course's own makers and tools.
cat > "$out/credits.html" <<'HTML'
<html>
  <head>
    <link rel="stylesheet" type="text/css" href="mystyle.css" />
    <title>Credits</title>
  </head>
  <body>
    <div style="margin: 12px">
      <p style="font-size: 18px; font-weight: bold">Orvalis sample course</p>
      <p>Written by the Orvalis team as the course the program is tried on.</p>
      <table cellspacing="0" cellpadding="0">
        <tr><td class="lheader">Part</td><td class="lheader">Made with</td></tr>
        <tr><td class="left">Voices of the lessons and prompts</td><td class="both">eSpeak NG (English and French voices)</td></tr>
        <tr><td class="left">Sounds</td><td class="both">SoX</td></tr>
        <tr><td class="left">Pictures and buttons</td><td class="both">ImageMagick</td></tr>
        <tr><td class="left">Movies</td><td class="both">FFmpeg</td></tr>
        <tr><td class="left">Typefaces</td><td class="both">Liberation fonts</td></tr>
      </table>
    </div>
  </body>
</html>
HTML
