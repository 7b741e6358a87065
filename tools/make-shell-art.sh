#!/usr/bin/env bash
# Draws the application shell's art of the sample course with ImageMagick into
# course/libraries/interface/: the language header of the main frame and the disk-change
# dialog's background and buttons. Run it again only when the art must change; the results
# are committed.
set -euo pipefail
out="${1:-$(dirname "$0")/../course/libraries/interface}"
mkdir -p "$out"
font=DejaVu-Sans
# The header: the course's name and language on the band, left of the screens' title.
convert -size 260x20 gradient:'#2a4d69'-'#636b8d' -font "$font" -pointsize 13 -fill '#f0d040' \
  -annotate +8+15 'Orvalis' -fill white -annotate +80+15 'English' -type TrueColor BMP3:"$out/header-english.bmp"
# The disk-change dialog: its background and its two buttons.
convert -size 320x160 gradient:'#ece8d6'-'#c8c0a0' -font "$font" -pointsize 14 -fill '#1b2a3a' \
  -annotate +20+40 'Please insert the course disk.' -type TrueColor BMP3:"$out/cdchange-back.bmp"
for b in ok cancel; do
  label=$([ "$b" = ok ] && echo OK || echo Cancel)
  convert -size 80x28 gradient:'#6f9fd6'-'#2d5f94' -font "$font" -pointsize 13 -fill white -gravity center \
    -annotate +0+0 "$label" -type TrueColor BMP3:"$out/cdchange-$b.bmp"
done
# The menu bar's button: normal, under the mouse, selected (8-bit; the bar tiles the first frame
# as its background). Its indices are those of the course palette (media-palette.bmp), in which
# the bar's surfaces and the text on them are drawn; the four corner pixels take the palette's
# last index, the transparent colour.
menubutton() {
  local file=$1 top=$2 bottom=$3 tmp
  tmp=$(mktemp --suffix=.bmp)
  convert -size 96x24 gradient:"$top"-"$bottom" -type TrueColor BMP3:"$tmp"
  python3 "$(dirname "$0")/palette-remap.py" "$tmp" "$out/media-palette.bmp" "$out/$file" 0,0 95,0 0,23 95,23
  rm -f "$tmp"
}
menubutton menubutton-0.bmp '#4a5a82' '#2a3456'
menubutton menubutton-1.bmp '#6f86bf' '#3d4f80'
menubutton menubutton-2.bmp '#8a6a2a' '#5a4010'
{ echo frames; echo "key 0 0"; for f in menubutton-0.bmp menubutton-1.bmp menubutton-2.bmp; do echo "$f"; done; } \
  > "$out/menubutton.frames"
# The lesson download dialog's busy animation: eight frames of a dot running round a ring, on the
# dialogs' face colour (24-bit).
for i in 0 1 2 3 4 5 6 7; do
  angle=$(( i * 45 ))
  x=$(awk -v a="$angle" 'BEGIN { printf "%d", 20 + 11 * sin(a * 3.14159265 / 180) }')
  y=$(awk -v a="$angle" 'BEGIN { printf "%d", 16 - 11 * cos(a * 3.14159265 / 180) }')
  convert -size 40x32 xc:'rgb(212,208,200)' -fill none -stroke '#8a9ab8' -strokewidth 3 -draw 'circle 20,16 20,5' \
    -stroke none -fill '#2a4d69' -draw "circle $x,$y $((x + 4)),$y" -type TrueColor BMP3:"$out/download-busy-$i.bmp"
done
{ echo frames; for i in 0 1 2 3 4 5 6 7; do echo "download-busy-$i.bmp"; done; } > "$out/download-busy.frames"
