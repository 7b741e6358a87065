#!/usr/bin/env bash
# Makes the sample course's movies and MP3 below <runtime folder>:
#   Data/Movie/SAMPLE.MOV   320 x 240, 30 frames per second, 12 s: one colour per second and a tone
#                           whose pitch changes each second (mpeg4 pictures, AAC sound)
#   Data/Audio/sample.mp3   a 3 s tone (lame)
#   media/ORVALIS1/         a course disk folder labelled ORVALIS1 holding Movie/DISKONLY.MOV
#   Data/Movie/ENnnST.MOV, ENnnAC.MOV  each chapter's story and action movie (EN the course
#                           language): 160 x 120, 30 frames per second, 30 s, so that the
#                           chapters' time codes (mm-ss-ff at 30 frames a second) fall inside it.
#                           Chapter 03's are a still card with each story (kind 6) or action
#                           (kind 7) line spoken into its stretch; the others a moving test
#                           picture with its frame count and a tone
#   Workbook/workbook.pdf   the course's workbook, one page of text
#   Data/Audio/wordsN.mp3, wordsN.png  the media centre's three recordings (espeak-ng reads five
#                           sentences of course words, each in a stretch of 4 s: 20 s, lame) and
#                           their pictures (ImageMagick)
#   Data/Movie/ENCM02.MOV, ENCM03.MOV, Tour.MOV  the cultural movies 2 and 3 and the tour: a moving
#                           test picture and a narration with one stretch per note of
#                           course/data/global/CulturalMovieNotes.txt (4 s, 5 s and 3 s stretches)
# Files already made are kept. The colours and pitches are listed in course/movies/sample-colours.txt.
set -euo pipefail
out=${1:?usage: make-course-movies.sh <runtime folder>}
top=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# colour_movie <file> <width> <height> <colours and pitches file>
colour_movie() {
  local file=$1 width=$2 height=$3 table=$4 graph="" vs="" as="" n=0
  while read -r colour pitch; do
    [ -z "$colour" ] || [ "${colour:0:1}" = "#" ] && continue
    graph+="color=c=0x${colour}:s=${width}x${height}:r=30:d=1[v$n];"
    graph+="sine=frequency=${pitch}:sample_rate=44100:duration=1[a$n];"
    vs+="[v$n]"
    as+="[a$n]"
    n=$((n + 1))
  done < "$table"
  graph+="${vs}concat=n=$n:v=1:a=0,format=yuv420p[v];${as}concat=n=$n:v=0:a=1,volume=0.5[a]"
  ffmpeg -loglevel error -y -filter_complex "$graph" -map '[v]' -map '[a]' \
    -c:v mpeg4 -q:v 2 -g 15 -c:a aac -b:a 128k -ac 2 -ar 44100 "$tmp/movie.mov"
  mv "$tmp/movie.mov" "$file"
}

mkdir -p "$out/Data/Movie" "$out/Data/Audio" "$out/media/ORVALIS1/Movie"
[ -s "$out/Data/Movie/SAMPLE.MOV" ] || colour_movie "$out/Data/Movie/SAMPLE.MOV" 320 240 "$top/course/movies/sample-colours.txt"
[ -s "$out/media/ORVALIS1/Movie/DISKONLY.MOV" ] ||
  colour_movie "$out/media/ORVALIS1/Movie/DISKONLY.MOV" 320 240 "$top/course/movies/disk-colours.txt"
if [ ! -s "$out/Data/Audio/sample.mp3" ]; then
  ffmpeg -loglevel error -y -f lavfi -i "sine=frequency=440:sample_rate=44100:duration=3" -ac 2 "$tmp/tone.wav"
  lame --quiet -b 128 "$tmp/tone.wav" "$out/Data/Audio/sample.mp3"
fi
# seconds <mm-ss-ff>: a time code (30 frames a second) in seconds.
seconds() { awk -F- '{ printf "%.4f", $1 * 60 + $2 + $3 / 30 }' <<< "$1"; }

# spoken_movie <file> <StoryAndAction.txt> <kind> <card colour>: 30 s of a still card whose sound
# speaks each line of that kind (espeak-ng, en-us) inside its time-code stretch, faster when it
# would not fit; a line of two parts ("A::B") has no sound, nor has the time between the lines.
spoken_movie() {
  local file=$1 records=$2 kind=$3 colour=$4 cursor=0 n=0 parts=() start end text from to length slot
  while IFS=$'\t' read -r start end text; do
    from=$(seconds "$start")
    to=$(seconds "$end")
    slot=$(awk -v a="$from" -v b="$to" 'BEGIN { printf "%.4f", b - a }')
    if awk -v a="$from" -v c="$cursor" 'BEGIN { exit !(a > c) }'; then
      sox -q -n -r 22050 -c 1 -b 16 "$tmp/gap$n.wav" trim 0 "$(awk -v a="$from" -v c="$cursor" 'BEGIN { printf "%.4f", a - c }')"
      parts+=("$tmp/gap$n.wav")
    fi
    if [[ "$text" == *::* ]]; then
      sox -q -n -r 22050 -c 1 -b 16 "$tmp/slot$n.wav" trim 0 "$slot"
    else
      printf '%s' "$text" | espeak-ng --stdin -v en-us -s 170 -w "$tmp/raw$n.wav"
      sox -q -V1 "$tmp/raw$n.wav" -r 22050 -c 1 -b 16 "$tmp/line$n.wav" reverse silence 1 0.02 0.5% reverse
      length=$(soxi -D "$tmp/line$n.wav")
      if awk -v a="$length" -v b="$slot" 'BEGIN { exit !(a > b * 0.95) }'; then
        sox -q -V1 "$tmp/line$n.wav" "$tmp/fit$n.wav" tempo -s "$(awk -v a="$length" -v b="$slot" 'BEGIN { printf "%.4f", a / (b * 0.95) }')"
        mv "$tmp/fit$n.wav" "$tmp/line$n.wav"
      fi
      sox -q -V1 "$tmp/line$n.wav" "$tmp/slot$n.wav" pad 0 "$slot" trim 0 "$slot"
    fi
    parts+=("$tmp/slot$n.wav")
    cursor=$to
    n=$((n + 1))
  done < <(grep -v '^[#@]' "$records" | awk -F'\t' -v k="$kind" '$2 == k { print $5 "\t" $6 "\t" $3 }' | sort -k1,1)
  sox -q -n -r 22050 -c 1 -b 16 "$tmp/tail.wav" trim 0 "$(awk -v c="$cursor" 'BEGIN { printf "%.4f", 30 - c }')"
  sox -q "${parts[@]}" "$tmp/tail.wav" "$tmp/sound.wav"
  ffmpeg -loglevel error -y -f lavfi -i "color=c=0x$colour:s=160x120:r=30:d=30" -i "$tmp/sound.wav" \
    -c:v mpeg4 -q:v 8 -g 30 -pix_fmt yuv420p -c:a aac -b:a 32k -ac 1 -t 30 "$tmp/movie.mov"
  mv "$tmp/movie.mov" "$file"
}

# The chapter whose story and action movies speak their lines; the others keep the test picture.
spoken_chapter=03
for source in "$top"/course/data/chapter[0-3][0-9]; do
  nn=${source##*chapter}
  for part in ST:330:6:305070 AC:440:7:507030; do
    IFS=: read -r suffix pitch kind colour <<< "$part"
    file="$out/Data/Movie/EN$nn$suffix.MOV"
    [ -s "$file" ] && continue
    if [ "$nn" = "$spoken_chapter" ] && [ -f "$source/StoryAndAction.txt" ] &&
       grep -v '^[#@]' "$source/StoryAndAction.txt" | awk -F'\t' -v k="$kind" '$2 == k { found = 1 } END { exit !found }'; then
      spoken_movie "$file" "$source/StoryAndAction.txt" "$kind" "$colour"
      continue
    fi
    ffmpeg -loglevel error -y -f lavfi -i "testsrc2=s=160x120:r=30:d=30" \
      -f lavfi -i "sine=frequency=$pitch:sample_rate=22050:duration=30" \
      -c:v mpeg4 -q:v 8 -g 30 -pix_fmt yuv420p -c:a aac -b:a 32k -ac 1 -shortest "$tmp/movie.mov"
    mv "$tmp/movie.mov" "$file"
  done
done
# The workbook the media centre opens: one A4 page of text (a PDF written by hand, no converter).
mkdir -p "$out/Workbook"
if [ ! -s "$out/Workbook/workbook.pdf" ]; then
  python3 - "$out/Workbook/workbook.pdf" <<'PY'
import sys
lines = ["Orvalis English workbook", "Lesson 01: Hello!", "Write the greeting you would use in the morning.",
         "Lesson 02: Cafe & croissants", "Order a coffee and a croissant."]
text = "BT /F1 14 Tf 72 770 Td 20 TL " + " ".join("(%s) '" % line for line in lines) + " ET"
objects = [
    "<< /Type /Catalog /Pages 2 0 R >>",
    "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
    "<< /Length %d >>\nstream\n%s\nendstream" % (len(text), text),
    "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
]
out = b"%PDF-1.4\n"
offsets = []
for number, body in enumerate(objects, 1):
    offsets.append(len(out))
    out += ("%d 0 obj\n%s\nendobj\n" % (number, body)).encode("latin-1")
xref = len(out)
out += ("xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)).encode()
out += b"".join(b"%010d 00000 n \n" % offset for offset in offsets)
out += ("trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)).encode()
open(sys.argv[1], "wb").write(out)
PY
fi
# narration <wav file> <seconds a stretch> <texts...>: each text spoken by espeak-ng in its own
# stretch, padded with silence or cut to its length; 44100 Hz stereo.
narration() {
  local file=$1 seconds=$2 n=0 parts=()
  shift 2
  for text in "$@"; do
    printf '%s' "$text" | espeak-ng --stdin -v en-us -s 160 -w "$tmp/said$n.wav"
    sox -V1 -q "$tmp/said$n.wav" -r 44100 -c 2 -b 16 "$tmp/part$n.wav" pad 0 "$seconds" trim 0 "$seconds"
    parts+=("$tmp/part$n.wav")
    n=$((n + 1))
  done
  sox -q "${parts[@]}" "$file"
}
# narrated_movie <file> <seconds a stretch> <texts...>: a 320 x 240 moving test picture over the narration.
narrated_movie() {
  local file=$1 seconds=$2
  shift 2
  [ -s "$file" ] && return 0
  narration "$tmp/narration.wav" "$seconds" "$@"
  local length=$((seconds * $#))
  ffmpeg -loglevel error -y -f lavfi -i "testsrc2=s=320x240:r=30:d=$length" -i "$tmp/narration.wav" \
    -c:v mpeg4 -q:v 4 -g 30 -pix_fmt yuv420p -c:a aac -b:a 64k -ac 2 -ar 44100 -shortest "$tmp/movie.mov"
  mv "$tmp/movie.mov" "$file"
}
narrated_movie "$out/Data/Movie/ENCM02.MOV" 4 "The turkey." "Pumpkin pie." "Family games."
narrated_movie "$out/Data/Movie/ENCM03.MOV" 5 "The parade." "Fireworks."
narrated_movie "$out/Data/Movie/Tour.MOV" 3 "The home screen." "The lessons." "The media center."
# recording <number> <picture colour> <title> <sentences...>
recording() {
  local number=$1 colour=$2 title=$3
  shift 3
  if [ ! -s "$out/Data/Audio/words$number.mp3" ]; then
    narration "$tmp/words.wav" 4 "$@"
    lame --quiet -b 64 "$tmp/words.wav" "$out/Data/Audio/words$number.mp3"
  fi
  [ -s "$out/Data/Audio/words$number.png" ] ||
    convert -size 240x180 gradient:'#fdfbf3'-"$colour" -stroke '#30302a' -fill none -draw 'rectangle 0,0 239,179' \
      -stroke none -fill '#202020' -font Liberation-Sans-Bold -pointsize 22 -gravity center -annotate +0+0 "$title" \
      "$out/Data/Audio/words$number.png"
}
recording 1 '#7fb06a' "Greetings" "Hello!" "Good morning." "Goodbye." "See you tomorrow." "Good night."
recording 2 '#c09a5a' "At the cafe" "A coffee, please." "A croissant." "The bill, please." "Thank you." \
  "Have a nice day."
recording 3 '#6a8fc0' "In the city" "The river." "The old station." "The bridge." "Turn left." "Walk quickly."
printf 'ORVALIS1' > "$out/media/ORVALIS1/.volume-label"
