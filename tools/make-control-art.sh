#!/usr/bin/env bash
# Draws the sample course's control art with ImageMagick into course/libraries/interface/: the
# frames (8-bit BMP, more than 16 colours so they stay 8 bits) and one frame list per animation
# (read by trlbuild). The four corner pixels of every button frame are magenta, the transparent
# colour, so the key pixel (0, 0) names it whichever way up a control keeps the rows.
# Run it again only when the art must change; the results are committed.
set -euo pipefail
out="${1:-$(dirname "$0")/../course/libraries/interface}"
mkdir -p "$out"

# frame <file> <width> <height> <top colour> <bottom colour> [draw commands...]
frame() {
  local file=$1 w=$2 h=$3 top=$4 bottom=$5
  shift 5
  convert -size "${w}x${h}" gradient:"$top"-"$bottom" -stroke '#1b2a3a' -fill none \
    -draw "rectangle 0,0 $((w - 1)),$((h - 1))" "$@" -stroke none -fill magenta \
    -draw "point 0,0 point $((w - 1)),0 point 0,$((h - 1)) point $((w - 1)),$((h - 1))" \
    -type Palette -compress None BMP3:"$out/$file"
}

# list <list file> <frame files...>: the frame list, key pixel (0, 0)
list() {
  local file=$1
  shift
  { echo frames; echo "key 0 0"; for f in "$@"; do echo "$f"; done; } > "$out/$file"
}

# The push button: normal, pressed, disabled, focused.
frame ctl-push-0.bmp 24 24 '#6f9fd6' '#2d5f94'
frame ctl-push-1.bmp 24 24 '#2d5f94' '#6f9fd6'
frame ctl-push-2.bmp 24 24 '#b8b8b8' '#8a8a8a'
frame ctl-push-3.bmp 24 24 '#8fc0f0' '#3d6fa4' -stroke '#f0d040' -draw 'rectangle 1,1 22,22'
list ctl-push.frames ctl-push-0.bmp ctl-push-1.bmp ctl-push-2.bmp ctl-push-3.bmp

# The stretchable button: normal and pressed; the centre colour is the pixel at (10, 10).
frame ctl-flex-0.bmp 30 30 '#d9c27a' '#a58a3a'
frame ctl-flex-1.bmp 30 30 '#a58a3a' '#d9c27a'
list ctl-flex.frames ctl-flex-0.bmp ctl-flex-1.bmp

# The text button's art: a bullet in four states.
for i in 0 1 2 3; do
  colours=('#3a7a3a' '#5aaa5a' '#2a5a2a' '#909090')
  frame "ctl-textart-$i.bmp" 12 12 "${colours[$i]}" '#102010' -fill white -draw 'circle 6,6 6,3'
done
list ctl-textart.frames ctl-textart-0.bmp ctl-textart-1.bmp ctl-textart-2.bmp ctl-textart-3.bmp

# The toggle light: off, on, pressed, disabled.
light=('#402020' '#f04040' '#c03030' '#707070')
for i in 0 1 2 3; do frame "ctl-light-$i.bmp" 10 10 "${light[$i]}" '#200000'; done
list ctl-light.frames ctl-light-0.bmp ctl-light-1.bmp ctl-light-2.bmp ctl-light-3.bmp

# The art shown for a missing picture.
convert -size 32x32 gradient:'#ffffff'-'#d0d0d0' -stroke '#c00000' -strokewidth 3 \
  -draw 'line 4,4 27,27' -draw 'line 27,4 4,27' -type Palette -compress None BMP3:"$out/ctl-error.bmp"

# The movie transport bar: two backgrounds and five buttons of four states each.
for bar in half:92 full:180; do
  convert -size "${bar#*:}x36" gradient:'#404850'-'#202428' -type Palette -compress None \
    BMP3:"$out/ctl-video-${bar%%:*}.bmp"
done
declare -A glyph=(
  [play]="polygon 15,7 15,21 27,14"
  [pause]="rectangle 14,7 18,21 rectangle 22,7 26,21"
  [stop]="rectangle 14,8 26,20"
  [forward]="polygon 10,7 10,21 19,14 polygon 19,7 19,21 28,14"
  [rewind]="polygon 29,7 29,21 20,14 polygon 20,7 20,21 11,14"
)
state=('#5a6470:#2a3038' '#2a3038:#5a6470' '#707070:#505050' '#6a7890:#3a4858')
for name in play pause stop forward rewind; do
  files=()
  for i in 0 1 2 3; do
    frame "ctl-video-$name-$i.bmp" 40 28 "${state[$i]%%:*}" "${state[$i]#*:}" -fill '#e0e0e0' -stroke none \
      -draw "${glyph[$name]}"
    files+=("ctl-video-$name-$i.bmp")
  done
  list "ctl-video-$name.frames" "${files[@]}"
done

# The record control: backgrounds with and without the level meter, the meter's eleven levels
# (0 to 100 %) and four buttons of four states each, sized as the control places them.
convert -size 140x137 gradient:'#3c4a5c'-'#1e2630' -type Palette -compress None BMP3:"$out/ctl-rec-back.bmp"
convert -size 140x56 gradient:'#3c4a5c'-'#1e2630' -type Palette -compress None BMP3:"$out/ctl-rec-backnometer.bmp"
meter=()
for level in 0 1 2 3 4 5 6 7 8 9 10; do
  draw=()
  for i in $(seq 1 "$level"); do
    x=$((4 + (i - 1) * 12))
    colour='#40c040'
    [ "$i" -gt 6 ] && colour='#e0c030'
    [ "$i" -gt 8 ] && colour='#e04030'
    draw+=(-fill "$colour" -draw "rectangle $x,$((60 - i * 5)) $((x + 8)),62")
  done
  frame "ctl-rec-meter-$level.bmp" 126 66 '#101820' '#283848' "${draw[@]}"
  meter+=("ctl-rec-meter-$level.bmp")
done
list ctl-rec-meter.frames "${meter[@]}"
declare -A recglyph=(
  [record]="47:circle 23,14 23,7"
  [stop]="42:rectangle 15,8 27,20"
  [play]="44:polygon 17,7 17,21 29,14"
  [pause]="44:rectangle 16,7 20,21 rectangle 24,7 28,21"
)
for name in record stop play pause; do
  width=${recglyph[$name]%%:*}
  files=()
  for i in 0 1 2 3; do
    fill='#e0e0e0'
    [ "$name" = record ] && fill='#e04040'
    [ "$i" = 2 ] && fill='#909090'
    frame "ctl-rec-$name-$i.bmp" "$width" 28 "${state[$i]%%:*}" "${state[$i]#*:}" -fill "$fill" -stroke none \
      -draw "${recglyph[$name]#*:}"
    files+=("ctl-rec-$name-$i.bmp")
  done
  list "ctl-rec-$name.frames" "${files[@]}"
done

# The special-character bar: its background and one button per character of the course
# language's bar (normal, pressed, under the mouse, disabled), the letter in Liberation Sans.
frame charbar-back.bmp 72 34 '#ece8d6' '#c8c0a0'
charbar=(224 231 233)
for i in "${!charbar[@]}"; do
  letter=$(printf "\\u$(printf '%04x' "${charbar[$i]}")")
  files=()
  faces=("#6f9fd6 #2d5f94" "#2d5f94 #6f9fd6" "#8fc0f0 #3d6fa4" "#b8b8b8 #8a8a8a")
  for s in 0 1 2 3; do
    read -r top bottom <<< "${faces[$s]}"
    name=$(printf 'charbar-english-%02d-%d.bmp' "$i" "$s")
    frame "$name" 24 24 "$top" "$bottom" -stroke none -fill white -font Liberation-Sans -pointsize 16 \
      -gravity center -annotate +0+0 "$letter" -gravity northwest
    files+=("$name")
  done
  list "$(printf 'charbar-english-%02d.frames' "$i")" "${files[@]}"
done
