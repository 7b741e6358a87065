#!/usr/bin/env bash
# The card game's media of the sample course.
#   make-gofish-media.sh art [<top>]        draws the game's pictures with ImageMagick and makes its
#                                           three sounds with sox and espeak-ng in course/libraries/global/
#                                           (8-bit BMP, 16-bit mono WAV; committed, with their lines in
#                                           library.txt: run it again only when the art must change)
#   make-gofish-media.sh movie <runtime>    makes Data/Movie/GoFish.MOV: one second a segment in the
#                                           order of course/movies/gofish-segments.txt, a drawn
#                                           figure with the segment's name and its line spoken by
#                                           espeak-ng (mpeg4, AAC), kept when newer than the list
# The segments' time codes (GOFISH_SEG_* in course/variables/interface.orv.txt) are M:SS:00 to
# M:SS:24 of the segment's second.
set -euo pipefail
mode=${1:?usage: make-gofish-media.sh art [<top>] | movie <runtime>}
top=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# picture <convert arguments...> <output>: an 8-bit picture. The course's picture reader takes 8-bit
# frames only, and ImageMagick writes pictures of few colours with 1 or 4 bits: seventeen nearly
# black points in the bottom row keep it at 8.
picture() {
  local args=("$@")
  local out=${args[-1]}
  unset 'args[-1]'
  convert "${args[@]}" "$tmp/plain.png"
  local h
  h=$(identify -format %h "$tmp/plain.png")
  local draw=()
  for i in $(seq 0 16); do draw+=(-fill "rgb($i,$i,$((i + 1)))" -draw "point $i,$((h - 1))"); done
  convert "$tmp/plain.png" "${draw[@]}" -type Palette -compress None "$out"
}

# frames <stem> <file>...: the frame list of an animation.
frames() {
  local stem=$1
  shift
  { echo frames; echo "key 0 0"; for f in "$@"; do echo "$f"; done; } > "$out/$stem.frames"
}

# switch <stem> <width> <height> <label>: two frames, off (grey) and on (green).
switch() {
  local stem=$1 w=$2 h=$3 label=$4
  picture -size "${w}x${h}" xc:'#7a7a7a' -fill black -draw "rectangle 0,0 $((w - 1)),2" -fill white -font Liberation-Sans -pointsize 11 \
    -gravity center -annotate +0+0 "$label" BMP3:"$out/$stem-0.bmp"
  picture -size "${w}x${h}" xc:'#2f9a3a' -fill black -draw "rectangle 0,0 $((w - 1)),2" -fill white -font Liberation-Sans -pointsize 11 \
    -gravity center -annotate +0+0 "$label" BMP3:"$out/$stem-1.bmp"
  frames "$stem" "$stem-0.bmp" "$stem-1.bmp"
}

if [ "$mode" = art ]; then
  top=${2:-$top}
  out="$top/course/libraries/global"
  # The table: a saloon wall, a green table top, the deck's place and the score boards.
  picture -size 632x430 gradient:'#8a5a32'-'#5a3218' -fill '#2e6b3a' -draw 'rectangle 0,285 632,430' \
    -fill '#efdead' -draw 'rectangle 20,264 48,293' -draw 'rectangle 461,228 483,251' \
    -fill '#987b5a' -draw 'rectangle 8,300 50,428' -fill '#ffffff' -draw 'rectangle 78,212 174,285' \
    -draw 'rectangle 538,197 626,276' -fill '#3a2210' -draw 'rectangle 0,120 632,128' BMP3:"$out/gofish-table.bmp"
  # A card, normal and highlighted (92 x 132).
  picture -size 92x132 xc:'#fdf8ea' -stroke '#30302a' -fill none -draw 'rectangle 0,0 91,131' \
    -draw 'rectangle 3,3 88,128' BMP3:"$out/gofish-card-0.bmp"
  picture -size 92x132 xc:'#fff2a0' -stroke '#d02020' -strokewidth 3 -fill none -draw 'rectangle 1,1 90,130' \
    BMP3:"$out/gofish-card-1.bmp"
  frames gofish-card gofish-card-0.bmp gofish-card-1.bmp
  picture -size 60x30 xc:white -fill '#c03020' -draw 'polygon 0,8 40,8 40,0 59,15 40,29 40,22 0,22' \
    BMP3:"$out/gofish-arrowright.bmp"
  picture -size 60x30 xc:white -fill '#c03020' -draw 'polygon 59,8 19,8 19,0 0,15 19,29 19,22 59,22' \
    BMP3:"$out/gofish-arrowleft.bmp"
  picture -size 350x280 xc:white -stroke black -fill none -draw 'rectangle 0,0 349,279' -stroke none -fill black -font Liberation-Sans \
    -pointsize 14 -annotate +16+30 'Go Fish: the rules' -pointsize 12 \
    -annotate +16+60 'Click one of your cards and ask Rusty for it.' \
    -annotate +16+80 'If he has it, you make a pair and go again.' \
    -annotate +16+100 'If not, go fish: you draw a card.' \
    -annotate +16+120 'When Rusty asks, click the card he wants' \
    -annotate +16+140 'or the fish when you have none.' -annotate +16+180 'Click anywhere to go on.' \
    BMP3:"$out/gofish-rules.bmp"
  picture -size 70x110 xc:'#6a3a1a' -fill '#d0a040' -draw 'circle 58,60 62,60' BMP3:"$out/gofish-door-0.bmp"
  picture -size 70x110 xc:'#6a3a1a' -fill black -draw 'rectangle 10,0 70,110' BMP3:"$out/gofish-door-1.bmp"
  frames gofish-door gofish-door-0.bmp gofish-door-1.bmp
  picture -size 20x50 xc:white -fill '#2a7a2a' -draw 'rectangle 6,0 13,14' -draw 'rectangle 1,14 18,49' \
    BMP3:"$out/gofish-bottle.bmp"
  picture -size 20x50 xc:white -fill '#2a7a2a' -draw 'polygon 1,30 6,22 10,30 14,20 18,30 18,49 1,49' \
    BMP3:"$out/gofish-bottlebroken.bmp"
  for f in 0 1 2 3; do
    picture -size 40x16 xc:white -fill black -draw "ellipse 10,8 6,$((6 - f)) 0,360" \
      -draw "ellipse 30,8 6,$((6 - f)) 0,360" BMP3:"$out/gofish-eyes-$f.bmp"
  done
  frames gofish-eyes gofish-eyes-0.bmp gofish-eyes-1.bmp gofish-eyes-2.bmp gofish-eyes-3.bmp gofish-eyes-2.bmp \
    gofish-eyes-1.bmp gofish-eyes-0.bmp
  picture -size 70x60 xc:'#c8a060' -fill '#3a6ab0' -draw 'rectangle 6,6 63,53' BMP3:"$out/gofish-painting-0.bmp"
  picture -size 70x60 xc:'#c8a060' -fill '#e0b020' -draw 'rectangle 6,6 63,53' BMP3:"$out/gofish-painting-1.bmp"
  frames gofish-painting gofish-painting-0.bmp gofish-painting-1.bmp
  switch gofish-sound 60 40 Sound
  switch gofish-speak 60 40 Speak
  # The microphone: off, not understood (two), listening (two).
  colours=('#7a7a7a' '#d03030' '#802020' '#30b040' '#207028')
  for f in 0 1 2 3 4; do
    picture -size 40x60 xc:black -fill "${colours[$f]}" -draw 'roundrectangle 10,2 30,36 9,9' \
      -draw 'rectangle 18,36 22,52' -draw 'rectangle 10,52 30,57' BMP3:"$out/gofish-srmike-$f.bmp"
  done
  frames gofish-srmike gofish-srmike-0.bmp gofish-srmike-1.bmp gofish-srmike-2.bmp gofish-srmike-3.bmp \
    gofish-srmike-4.bmp
  sox -q -n -r 16000 -c 1 -b 16 "$out/gofish-gunshot.wav" synth 0.25 whitenoise fade 0 0.25 0.2 vol 0.6
  sox -q -n -r 16000 -c 1 -b 16 "$out/gofish-gunbell.wav" synth 0.4 sine 1200 fade 0 0.4 0.35 vol 0.5
  # The praise a pair drawn from the deck gets (SND_EX_PRAISE3), spoken.
  espeak-ng -v en-us -s 150 -w "$tmp/praise.wav" "Well done!"
  sox -q "$tmp/praise.wav" -r 16000 -c 1 -b 16 "$out/gofish-praise3.wav"
  exit 0
fi

if [ "$mode" = movie ]; then
  runtime=${2:?usage: make-gofish-media.sh movie <runtime>}
  list="$top/course/movies/gofish-segments.txt"
  file="$runtime/Data/Movie/GoFish.MOV"
  mkdir -p "$runtime/Data/Movie"
  [ -s "$file" ] && [ "$file" -nt "$list" ] && [ "$file" -nt "$0" ] && exit 0
  n=0
  : > "$tmp/names.txt"
  while IFS=$'\t' read -r id name line; do
    [ -z "$id" ] || [ "${id:0:1}" = "#" ] && continue
    printf '%s' "$line" | espeak-ng --stdin -v en-us -s 170 -w "$tmp/line.wav"
    # Each second: the line, cut or padded to one second.
    sox -q -V1 "$tmp/line.wav" -r 22050 -c 1 -b 16 "$tmp/cut.wav" trim 0 0.8
    sox -q -V1 "$tmp/cut.wav" "$tmp/s$n.wav" pad 0 1 trim 0 1
    echo "$name" >> "$tmp/names.txt"
    n=$((n + 1))
  done < "$list"
  sox -q $(for i in $(seq 0 $((n - 1))); do echo "$tmp/s$i.wav"; done) "$tmp/voice.wav"
  # The figure: a head and a hat; the segment's name written under it, one name a second.
  filter="drawbox=x=95:y=40:w=80:h=90:color=0xe0b080:t=fill,drawbox=x=80:y=30:w=110:h=14:color=0x3a2210:t=fill"
  filter+=",drawbox=x=100:y=0:w=70:h=32:color=0x3a2210:t=fill,drawbox=x=70:y=130:w=130:h=132:color=0x8a2a1a:t=fill"
  i=0
  while read -r name; do
    filter+=",drawtext=text='${name}':x=(w-text_w)/2:y=236:fontsize=14:fontcolor=white:enable='between(t,$i,$((i + 1)))'"
    i=$((i + 1))
  done < "$tmp/names.txt"
  ffmpeg -loglevel error -y -f lavfi -i "color=c=0x5a3218:s=272x264:r=30:d=$n" -i "$tmp/voice.wav" \
    -vf "$filter" -c:v mpeg4 -q:v 6 -g 30 -pix_fmt yuv420p -c:a aac -b:a 48k -ac 1 -shortest "$tmp/movie.mov"
  mv "$tmp/movie.mov" "$file"
  exit 0
fi
echo "make-gofish-media.sh: unknown mode $mode" >&2
exit 1
