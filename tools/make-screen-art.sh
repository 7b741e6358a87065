#!/usr/bin/env bash
# The screens' art and spoken prompts of the sample course.
#   make-screen-art.sh art [<top>]      draws the pictures with ImageMagick into
#                                      course/libraries/interface/ and course/libraries/global/
#                                      (8-bit BMP; the results are committed, run it again only
#                                      when the art must change)
#   make-screen-art.sh prompts <folder> speaks the screens' intro prompts with espeak-ng into a
#                                      library source folder and lists them in its library.txt
#                                      (the course build does this for the global library)
# Interface art: the help, Next and Previous buttons (normal, pressed, disabled, focused; the
# four corner pixels magenta, the transparent colour), the information pane's bevel box (24 x 24,
# nine 8 x 8 parts in nine distinct colours, so that a test can tell which part went where), the
# lessons' and the lesson plan's section icons, the home's six section icons, the options
# screen's radio toggle (six states) and the lesson lists' row icons. Global art: the overview's
# and the options screen's palette pictures and the chapter pictures of chapters 01 to 03.
set -euo pipefail
mode=${1:?usage: make-screen-art.sh art [<top>] | prompts <folder>}
top=$(cd "$(dirname "$0")/.." && pwd)

# picture <convert arguments...> <output>: an 8-bit picture.
picture() {
  local args=("$@")
  local out=${args[-1]}
  unset 'args[-1]'
  convert "${args[@]}" -type Palette -compress None "$out"
}

# button <folder> <file stem> <width> <height> [draw commands...]: four states and the frame list.
button() {
  local out=$1 stem=$2 w=$3 h=$4
  shift 4
  local faces=("#6f9fd6 #2d5f94" "#2d5f94 #6f9fd6" "#b8b8b8 #8a8a8a" "#8fc0f0 #3d6fa4")
  local files=()
  for s in 0 1 2 3; do
    read -r high low <<< "${faces[$s]}"
    picture -size "${w}x${h}" gradient:"$high"-"$low" -stroke '#1b2a3a' -fill none \
      -draw "rectangle 0,0 $((w - 1)),$((h - 1))" -stroke none "$@" -fill magenta \
      -draw "point 0,0 point $((w - 1)),0 point 0,$((h - 1)) point $((w - 1)),$((h - 1))" \
      BMP3:"$out/$stem-$s.bmp"
    files+=("$stem-$s.bmp")
  done
  { echo frames; echo "key 0 0"; for f in "${files[@]}"; do echo "$f"; done; } > "$out/$stem.frames"
}

# icon <folder> <file stem> <colour> <draw commands...>: a 64 x 64 section picture in the four
# frames of a push button (normal, pressed, disabled, focused; the corner pixels magenta) and the
# frame list.
icon() {
  local out=$1 stem=$2 colour=$3
  shift 3
  local faces=("#fdfbf3 $colour #30302a" "$colour #fdfbf3 #30302a" "#f0f0f0 #a0a0a0 #8a8a8a" "#fdfbf3 $colour #f0d040")
  local files=()
  for s in 0 1 2 3; do
    read -r high low edge <<< "${faces[$s]}"
    picture -size 64x64 gradient:"$high"-"$low" -stroke "$edge" -fill none -draw 'rectangle 0,0 63,63' \
      -draw 'rectangle 1,1 62,62' -stroke none "$@" -fill magenta -draw 'point 0,0 point 63,0 point 0,63 point 63,63' \
      BMP3:"$out/$stem-$s.bmp"
    files+=("$stem-$s.bmp")
  done
  { echo frames; echo "key 0 0"; for f in "${files[@]}"; do echo "$f"; done; } > "$out/$stem.frames"
}

# exercise_art <top>: the exercise screens' art. Interface: the action buttons under the exercise
# area (four push-button states). Global: the feedback picture (11 frames of 44 x 46: a right mark,
# a wrong mark and three groups of three praise pictures) and the drag-and-match bars and boxes
# (long 323 x 25 targets and items, the sound target with its solved frame, the 65 x 65 box and
# the 125 x 65 item).
exercise_art() {
  local ui="$1/course/libraries/interface" global="$1/course/libraries/global"
  button "$ui" scr-contentlevel 96 26
  local frames=()
  picture -size 44x46 xc:'#f4f4ec' -fill '#2f9a3a' -stroke '#1f6a2a' -strokewidth 5 -draw 'polyline 8,24 18,36 36,10' \
    BMP3:"$global/ex-score-0.bmp"
  picture -size 44x46 xc:'#f4f4ec' -stroke '#c02020' -strokewidth 5 -draw 'line 10,10 34,36' -draw 'line 34,10 10,36' \
    BMP3:"$global/ex-score-1.bmp"
  frames+=(ex-score-0.bmp ex-score-1.bmp)
  local colours=('#e0b020' '#20a0c0' '#c040a0') k=2 group n
  for group in 0 1 2; do
    for n in 1 2 3; do
      picture -size 44x46 xc:"${colours[$group]}" -fill white -font Liberation-Sans-Bold -pointsize 22 -gravity center \
        -annotate +0+0 "$n" BMP3:"$global/ex-score-$k.bmp"
      frames+=("ex-score-$k.bmp")
      k=$((k + 1))
    done
  done
  { echo frames; for f in "${frames[@]}"; do echo "$f"; done; } > "$global/ex-score.frames"
  picture -size 323x25 xc:'#fdf6d8' -stroke '#8a7a40' -fill none -draw 'rectangle 0,0 322,24' BMP3:"$global/ex-dm-statlong.bmp"
  picture -size 323x25 xc:'#d8ecfd' -stroke '#40608a' -fill none -draw 'rectangle 0,0 322,24' BMP3:"$global/ex-dm-draglong.bmp"
  picture -size 323x25 xc:'#e8e0f8' -stroke '#5a408a' -fill '#5a408a' -draw 'polygon 150,6 150,18 162,12' \
    -fill none -draw 'rectangle 0,0 322,24' BMP3:"$global/ex-dm-sndlong-0.bmp"
  picture -size 323x25 xc:'#d8f8dc' -stroke '#2f7a3a' -fill none -draw 'rectangle 0,0 322,24' BMP3:"$global/ex-dm-sndlong-1.bmp"
  { echo frames; echo ex-dm-sndlong-0.bmp; echo ex-dm-sndlong-1.bmp; } > "$global/ex-dm-sndlong.frames"
  picture -size 65x65 xc:'#fdf6d8' -stroke '#8a7a40' -fill none -draw 'rectangle 0,0 64,64' BMP3:"$global/ex-dm-statshort.bmp"
  picture -size 125x65 xc:'#d8ecfd' -stroke '#40608a' -fill none -draw 'rectangle 0,0 124,64' BMP3:"$global/ex-dm-dragshort.bmp"
  # The bars and boxes have so few colours that ImageMagick writes them as 4-bit pictures: they
  # are written again as 8-bit pictures with a full colour table.
  python3 - "$global"/ex-dm-*.bmp <<'PY'
import struct, sys
for path in sys.argv[1:]:
    data = open(path, "rb").read()
    offset = struct.unpack_from("<I", data, 10)[0]
    size, width, height, planes, bits = struct.unpack_from("<IiiHH", data, 14)
    if bits != 4:
        continue
    used = struct.unpack_from("<I", data, 46)[0] or 16
    table = data[14 + size:14 + size + 4 * used]
    table += b"\0" * (1024 - len(table))
    stride4 = ((width * 4 + 31) // 32) * 4
    stride8 = ((width * 8 + 31) // 32) * 4
    rows = b""
    for y in range(abs(height)):
        row = data[offset + y * stride4:offset + (y + 1) * stride4]
        pixels = bytes((row[x // 2] >> (0 if x % 2 else 4)) & 0x0F for x in range(width))
        rows += pixels + b"\0" * (stride8 - width)
    start = 14 + 40 + 1024
    header = struct.pack("<2sIHHI", b"BM", start + len(rows), 0, 0, start)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(rows), 2835, 2835, 256, 0)
    open(path, "wb").write(header + info + table + rows)
PY
}

case "$mode" in
  art)
    top=${2:-$top}
    ui="$top/course/libraries/interface"
    global="$top/course/libraries/global"
    button "$ui" scr-help 22 22 -fill white -font Liberation-Sans-Bold -pointsize 16 -gravity center \
      -annotate +0+0 '?' -gravity northwest
    button "$ui" scr-next 96 26 -fill '#f0f0f0' -draw 'polygon 80,7 80,19 90,13'
    button "$ui" scr-previous 96 26 -fill '#f0f0f0' -draw 'polygon 16,7 16,19 6,13'
    # The bevel box: top-left, top, top-right / left, centre, right / bottom-left, bottom,
    # bottom-right, as an 8-bit picture with a full colour table (ImageMagick would write so few
    # colours as a 4-bit picture).
    python3 - "$ui/scr-bevelbox.bmp" <<'PY'
import struct, sys
colours = [0xc00000, 0x00a000, 0x0000c0, 0xc0c000, 0xece8d6, 0xc000c0, 0x00c0c0, 0xe07000, 0x6000a0]
size, part = 24, 8
table = b"".join(struct.pack("<BBBB", c & 0xFF, (c >> 8) & 0xFF, c >> 16, 0) for c in colours)
table += b"\0" * (1024 - len(table))
rows = b""
for y in reversed(range(size)):  # bottom row first
    rows += bytes((y // part) * 3 + x // part for x in range(size))
offset = 14 + 40 + 1024
header = struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
info = struct.pack("<IiiHHIIiiII", 40, size, size, 1, 8, 0, len(rows), 2835, 2835, 256, 0)
open(sys.argv[1], "wb").write(header + info + table + rows)
PY
    picture -size 32x32 gradient:'#f6e7b0'-'#c08a20' -stroke '#5a3a08' -fill '#fdf6e0' \
      -draw 'rectangle 7,6 24,26' -draw 'line 10,11 21,11' -draw 'line 10,16 21,16' -draw 'line 10,21 18,21' \
      BMP3:"$ui/scr-section-lessons.bmp"
    icon "$ui" scr-home-lessons '#d9b45a' -fill '#8a5a10' -draw 'rectangle 16,14 48,50' \
      -fill '#fdf6e0' -draw 'rectangle 20,18 44,46'
    icon "$ui" scr-home-workshops '#7fb06a' -fill '#2f5a20' -draw 'circle 32,32 32,14' \
      -fill '#e8f4e0' -draw 'circle 32,32 32,24'
    icon "$ui" scr-home-media '#6a8fc0' -fill '#1f3a6a' -draw 'rectangle 12,18 52,46' \
      -fill '#e0ecfa' -draw 'polygon 26,24 26,40 40,32'
    icon "$ui" scr-home-progress '#c07a6a' -fill '#6a2a1f' -draw 'rectangle 14,40 22,52' \
      -draw 'rectangle 28,28 36,52' -draw 'rectangle 42,16 50,52'
    icon "$ui" scr-home-lessonplan '#a07ac0' -fill '#3a1f6a' -draw 'rectangle 14,12 50,52' \
      -fill '#f0e8fa' -draw 'rectangle 18,20 46,48' -fill '#3a1f6a' -draw 'line 22,28 42,28' -draw 'line 22,36 42,36'
    icon "$ui" scr-home-games '#6ab0b0' -fill '#1f5a5a' -draw 'roundrectangle 10,20 54,46 8,8' \
      -fill '#e0f4f4' -draw 'circle 22,33 22,28' -draw 'circle 42,33 42,28'
    # The options screen's radio toggle: unchecked normal, hover, pressed, then checked normal,
    # hover, pressed (a filled centre); outside the ring magenta, the transparent colour (index 0,
    # the corner pixel). Written as 8-bit pictures directly: ImageMagick would make them 4-bit. The
    # lesson-plan section icon and the options screen's palette picture.
    python3 - "$ui" <<'PY'
import struct, sys
states = [(0xffffff, 0x1b2a3a, None), (0xdde6f0, 0x2d5f94, None), (0xb8c8dc, 0x1b2a3a, None),
          (0xffffff, 0x1b2a3a, 0x1b2a3a), (0xdde6f0, 0x2d5f94, 0x2d5f94), (0xb8c8dc, 0x1b2a3a, 0x1b2a3a)]
size = 12
names = []
for n, (face, ring, dot) in enumerate(states):
    colours = [0xff00ff, face, ring, dot if dot is not None else face]
    table = b"".join(struct.pack("<BBBB", c & 0xFF, (c >> 8) & 0xFF, c >> 16, 0) for c in colours)
    table += b"\0" * (1024 - len(table))
    rows = b""
    for y in reversed(range(size)):  # bottom row first
        row = []
        for x in range(size):
            d = ((x - 5.5) ** 2 + (y - 5.5) ** 2) ** 0.5
            row.append(3 if d <= 2.6 else 1 if d <= 4.4 else 2 if d <= 5.6 else 0)
        rows += bytes(row)
    offset = 14 + 40 + 1024
    header = struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, size, size, 1, 8, 0, len(rows), 2835, 2835, 256, 0)
    open(f"{sys.argv[1]}/scr-radio-{n}.bmp", "wb").write(header + info + table + rows)
    names.append(f"scr-radio-{n}.bmp")
open(f"{sys.argv[1]}/scr-radio.frames", "w").write("frames\nkey 0 0\n" + "".join(f + "\n" for f in names))
PY
    picture -size 32x32 gradient:'#e8dcf4'-'#7a5aa0' -stroke '#3a1f6a' -fill '#f8f4fc' \
      -draw 'rectangle 7,5 24,27' -fill '#3a1f6a' -draw 'line 10,11 21,11' -draw 'line 10,16 21,16' \
      -draw 'line 10,21 21,21' BMP3:"$ui/scr-section-lessonplan.bmp"
    picture -size 64x64 gradient:'#f4f0e0'-'#4a6a8a' BMP3:"$global/scr-travel.bmp"
    # The overview's palette picture and one picture per chapter (a sky, a ground and the
    # chapter's number).
    picture -size 64x64 gradient:'#fdfbf3'-'#30506a' BMP3:"$global/scr-goals.bmp"
    chapter=('01:#f0c040:#5a8a3a' '02:#c06040:#8a6a4a' '03:#4080c0:#6a6a6a')
    for entry in "${chapter[@]}"; do
      IFS=: read -r nn sky ground <<< "$entry"
      picture -size 200x161 gradient:'#ffffff'-"$sky" -fill "$ground" -draw 'rectangle 0,110 199,160' \
        -fill '#202020' -font Liberation-Sans-Bold -pointsize 48 -gravity center -annotate +0-20 "$nn" \
        BMP3:"$global/scr-chapmenu-$nn.bmp"
    done
    # The language-essentials home's row pictures (240 x 240: a colour and the row's word).
    essentials=('langoverview:#5a8ac0:Overview' 'pretest:#c0905a:Pretest' 'abc:#6ab06a:ABC' \
      'vow:#b06a9a:Vowels' 'vowcomb:#9a6ab0:Vowel pairs' 'cons:#6a9ab0:Consonants' \
      'conscomb:#6ab0a0:Clusters' 'basicwords:#b0a06a:Words')
    for entry in "${essentials[@]}"; do
      IFS=: read -r stem colour word <<< "$entry"
      picture -size 240x240 gradient:'#fdfbf3'-"$colour" -stroke '#30302a' -fill none \
        -draw 'rectangle 0,0 239,239' -stroke none -fill '#202020' -font Liberation-Sans-Bold -pointsize 28 \
        -gravity center -annotate +0+0 "$word" BMP3:"$global/scr-essentials-$stem.bmp"
    done
    # The workshops home's row pictures (200 x 200: a colour and the workshop's word).
    workshops=('grammar:#5a9ac0:Grammar' 'pronun:#c07a5a:Sounds' 'conjugations:#7ab05a:Verbs' \
      'vocab:#b09a5a:Words' 'conversation:#9a6ab0:Talk')
    for entry in "${workshops[@]}"; do
      IFS=: read -r stem colour word <<< "$entry"
      picture -size 200x200 gradient:'#fdfbf3'-"$colour" -stroke '#30302a' -fill none \
        -draw 'rectangle 0,0 199,199' -stroke none -fill '#202020' -font Liberation-Sans-Bold -pointsize 30 \
        -gravity center -annotate +0+0 "$word" BMP3:"$global/scr-workshops-$stem.bmp"
    done
    # The workshops' section icon (a hammer).
    picture -size 32x32 gradient:'#e4f2dc'-'#4a8a3a' -stroke '#2a4a1a' -fill '#fdf6e0' \
      -draw 'rectangle 7,7 24,13' -fill '#8a5a2a' -draw 'rectangle 14,13 17,27' BMP3:"$global/scr-section-workshops.bmp"
    # The language overview's palette picture: a gradient over stripes of the screens' own
    # colours (pane, page, text, backdrop, list rows), so that its palette holds them exactly.
    picture -size 64x64 gradient:'#fdfbf3'-'#5a8ac0' -fill '#ece8d6' -draw 'rectangle 0,48 63,50' \
      -fill '#ffffff' -draw 'rectangle 0,51 63,53' -fill '#000000' -draw 'rectangle 0,54 63,56' \
      -fill '#3a698e' -draw 'rectangle 0,57 63,59' -fill '#dec8a0' -draw 'rectangle 0,60 63,63' \
      BMP3:"$global/scr-basicmain-orient.bmp"
    # The Basic Simulation menu's situation pictures (a scene colour, the situation's number
    # and its place).
    situations=('1:#c07a4a:Restaurant' '2:#4a7ac0:Station' '3:#5aa05a:Street')
    for entry in "${situations[@]}"; do
      IFS=: read -r n colour place <<< "$entry"
      picture -size 160x160 gradient:'#fdfbf3'-"$colour" -stroke '#30302a' -fill none \
        -draw 'rectangle 0,0 159,159' -stroke none -fill '#202020' -font Liberation-Sans-Bold -pointsize 56 \
        -gravity center -annotate +0-12 "$n" -pointsize 18 -annotate +0+40 "$place" \
        BMP3:"$global/scr-basicsims-$n.bmp"
    done
    # The media centre's and the games menu's icons and their section icons.
    icon "$global" scr-media-movies '#c09a5a' -fill '#5a3a10' -draw 'rectangle 10,16 54,48' \
      -fill '#fdf6e0' -draw 'rectangle 16,22 48,42' -fill '#5a3a10' -draw 'polygon 28,26 28,38 38,32'
    icon "$global" scr-media-mp3 '#6a8fc0' -fill '#1f3a6a' -draw 'circle 22,44 22,37' -draw 'rectangle 27,14 31,44' \
      -draw 'polygon 31,14 46,20 46,26 31,20'
    icon "$global" scr-media-workbook '#7fb06a' -fill '#2f5a20' -draw 'rectangle 16,10 48,54' \
      -fill '#e8f4e0' -draw 'rectangle 20,14 44,50' -fill '#2f5a20' -draw 'line 24,22 40,22' -draw 'line 24,30 40,30'
    icon "$global" scr-media-online '#a07ac0' -fill '#3a1f6a' -draw 'circle 32,32 32,12' \
      -fill '#f0e8fa' -draw 'ellipse 32,32 8,20 0,360' -fill '#3a1f6a' -draw 'line 12,32 52,32'
    icon "$global" scr-game-crossword '#d9b45a' -fill '#8a5a10' -draw 'rectangle 14,14 50,50' \
      -fill '#fdf6e0' -draw 'rectangle 16,16 31,31' -draw 'rectangle 33,33 48,48' -draw 'rectangle 33,16 48,31'
    icon "$global" scr-game-online '#6ab0b0' -fill '#1f5a5a' -draw 'circle 32,32 32,12' \
      -fill '#e0f4f4' -draw 'roundrectangle 18,26 46,40 4,4'
    icon "$global" scr-game-gofish '#c07a6a' -fill '#6a2a1f' -draw 'ellipse 30,32 16,9 0,360' \
      -draw 'polygon 44,32 54,24 54,40' -fill '#fdf6e0' -draw 'circle 22,30 22,28'
    picture -size 32x32 gradient:'#e0ecfa'-'#3a5f94' -stroke '#1f3a6a' -fill '#fdf6e0' \
      -draw 'rectangle 6,9 25,23' -fill '#1f3a6a' -draw 'polygon 13,12 13,20 20,16' BMP3:"$global/scr-section-media.bmp"
    picture -size 32x32 gradient:'#e0f4f4'-'#3a8a8a' -stroke '#1f5a5a' -fill '#fdf6e0' \
      -draw 'roundrectangle 5,10 27,23 4,4' -fill '#1f5a5a' -draw 'circle 11,16 11,14' -draw 'circle 21,16 21,14' \
      BMP3:"$global/scr-section-games.bmp"
    # The progress screens' section icon (three bars) and the lesson pages' 1 x 1 spacer image.
    picture -size 32x32 gradient:'#f6d0c0'-'#c07a6a' -fill '#6a2a1f' -draw 'rectangle 7,20 11,26' \
      -draw 'rectangle 14,13 18,26' -draw 'rectangle 21,6 25,26' BMP3:"$ui/scr-section-progress.bmp"
    # The lesson lists' row icons (13 x 13 on the rows' white): the check mark of a lesson with
    # results, the globe of a lesson offered but not on this computer, and the unticked and
    # ticked boxes of a lesson that may join a track. Written as 8-bit pictures directly.
    python3 - "$ui" <<'PY'
import struct, sys
size = 13
colours = [0xffffff, 0x1b2a3a, 0x2a8a2a, 0x3a6ab0, 0xcfe0f4]
white, dark, green, blue, sky = range(5)

def tick(grid, colour, x0, y0, down, up):
    # Down `down` pixels from (x0, y0), then up to `up` pixels to the right; two pixels thick.
    points = [(x0 + i, y0 + i) for i in range(down + 1)]
    rise = down + 3
    points += [(x0 + down + i, y0 + down - round(i * rise / up)) for i in range(1, up + 1)]
    for x, y in points:
        for dy in (0, 1):
            grid[y + dy][x] = colour

def complete():
    grid = [[white] * size for _ in range(size)]
    tick(grid, green, 1, 5, 3, 5)
    return grid

def globe():
    grid = [[white] * size for _ in range(size)]
    for y in range(size):
        for x in range(size):
            d = ((x - 6) ** 2 + (y - 6) ** 2) ** 0.5
            if d <= 5.6:
                inner = d <= 4.6
                meridian = abs(abs(x - 6) - 3.2 * max(0.0, 1 - ((y - 6) / 5.6) ** 2) ** 0.5) < 0.5
                grid[y][x] = sky if inner and not (x == 6 or y == 6 or meridian) else blue
    return grid

def box(ticked):
    grid = [[white] * size for _ in range(size)]
    for i in range(1, 12):
        grid[1][i] = grid[11][i] = grid[i][1] = grid[i][11] = dark
    if ticked:
        tick(grid, dark, 3, 5, 2, 4)
    return grid

table = b"".join(struct.pack("<BBBB", c & 0xFF, (c >> 8) & 0xFF, c >> 16, 0) for c in colours)
table += b"\0" * (1024 - len(table))
stride = (size + 3) // 4 * 4
for stem, grid in (("complete", complete()), ("globe", globe()), ("unchecked", box(False)), ("checked", box(True))):
    rows = b"".join(bytes(grid[y]) + b"\0" * (stride - size) for y in reversed(range(size)))  # bottom row first
    offset = 14 + 40 + 1024
    header = struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, size, size, 1, 8, 0, len(rows), 2835, 2835, 256, 0)
    open(f"{sys.argv[1]}/list-{stem}.bmp", "wb").write(header + info + table + rows)
PY
    picture -size 1x1 xc:none "$top/course/html/transparent.gif"
    # The cultural movies' and the tour's palette picture (one picture under four names).
    picture -size 64x64 gradient:'#fdfbf3'-'#6a5a3a' -fill '#ffffff' -draw 'rectangle 0,54 63,57' \
      -fill '#000000' -draw 'rectangle 0,58 63,63' BMP3:"$global/scr-movie-palette.bmp"
    # The lesson download screen's panel strip under its browser: a stretchable face (30 x 30,
    # its centre colour the pixel at (10, 10)) shaded top to bottom (enough colours to stay 8-bit)
    # in a thin dark frame.
    picture -size 30x30 gradient:'#e2dcc6'-'#aea58a' -stroke '#5c5540' -fill none \
      -draw 'rectangle 0,0 29,29' BMP3:"$ui/scr-download-panel.bmp"
    exercise_art "$top"
    ;;
  exercise-art)
    exercise_art "${2:-$top}"
    # The conversation's indicator faces: a plain plate and the lit plate with its triangle.
    button "$ui" scr-conv-normal 24 22
    button "$ui" scr-conv-triangle 24 22 -fill '#f0d040' -draw 'polygon 4,4 4,17 12,11'
    # The basic words screen's waveform panel: a frame around the model's and the learner's curves.
    picture -size 322x140 gradient:'#eef2f8'-'#9aaac0' -stroke '#30405a' -fill none \
      -draw 'rectangle 0,0 321,139' -draw 'rectangle 7,8 312,65' -draw 'rectangle 7,74 312,131' \
      BMP3:"$ui/ctl-wave-back.bmp"
    ;;
  prompts)
    folder=${2:?usage: make-screen-art.sh prompts <folder>}
    mkdir -p "$folder/prompts"
    echo "# The screens' intro prompts (tools/make-screen-art.sh)." >> "$folder/library.txt"
    id=2300
    while IFS='|' read -r name words; do
      id=$((id + 1))
      printf '%s' "$words" | espeak-ng --stdin -v en-us -s 150 -w "$folder/prompts/$name.speech.wav"
      sox -q "$folder/prompts/$name.speech.wav" -r 22050 -c 1 -b 16 "$folder/prompts/$name.wav"
      rm -f "$folder/prompts/$name.speech.wav"
      echo "Sound $name $id Prompt$id prompts/$name.wav" >> "$folder/library.txt"
    done <<'EOF'
SND_PROMPT_SCRINTROHOME|Welcome. Choose a lesson or a section.
SND_PROMPT_SCRINTROLESSONOVERVIEW|Here are the lesson's objectives. Choose an activity to begin.
SND_PROMPT_SCRINTROMEDIACENTER|Welcome to the media center. Choose a movie, a recording or the workbook.
SND_PROMPT_SCRINTROGAMEHOME|Choose a game to play with the words you learnt.
SND_PROMPT_SCRINTROOPTIONS|Choose how the course talks and listens to you.
SND_PROMPT_SCRINTROCREDITS|Here are the people and the tools behind this course.
SND_PROMPT_SCRINTROMP3|Choose a recording and press play.
SND_PROMPT_SCRINTROCULTURALMOVIE|Choose a movie and press play. The notes follow the pictures.
SND_PROMPT_SCRINTROORIENTATION|Welcome to the tour of your course.
SND_PROMPT_SCRINTROBASICSIMS|Listen to the characters, then answer them.
SND_PROMPT_SCRINTRODOWNLOADLESSON|Choose a new lesson to download and install.
EOF
    # The exercises' result and praise sounds: short words, trimmed of silence to under half a second.
    echo "# The exercises' result and praise sounds (tools/make-screen-art.sh)." >> "$folder/library.txt"
    id=2330
    while IFS='|' read -r name words; do
      id=$((id + 1))
      printf '%s' "$words" | espeak-ng --stdin -v en-us -s 260 -w "$folder/prompts/$name.speech.wav"
      sox -q "$folder/prompts/$name.speech.wav" -r 22050 -c 1 -b 16 "$folder/prompts/$name.wav" \
        silence 1 0.01 1% reverse silence 1 0.01 1% reverse trim 0 0.45
      rm -f "$folder/prompts/$name.speech.wav"
      echo "Sound $name $id Exercise$id prompts/$name.wav" >> "$folder/library.txt"
    done <<'EOF'
SND_EX_CORRECT|Yes
SND_EX_WRONG|No
SND_EX_PRAISE1|Good
SND_EX_PRAISE2|Great
SND_EX_PRAISE3|Super
SND_EX_PRAISE4|Fine
SND_EX_CORRECT|Well done!
SND_EX_WRONG|Try again.
EOF
    ;;
  *)
    echo "make-screen-art.sh: unknown mode '$mode'" >&2
    exit 1
    ;;
esac
