#!/usr/bin/env bash
# Makes the media of the sample course's simulations.
#   make-sim-media.sh movie <chapter source folder> <folder>
#     The chapter's simulation movies, named by their states' movie field (one per simulation;
#     160 x 120, 30 frames a second, mpeg4): a still card for each stretch (the line's text on a
#     colour of its own, kept through the gap after it; a dark card before the first), so that any
#     frame of a stretch looks the same, with the characters' lines as its sound (aac).
#     Each utterance's line (Utter.txt: start and duration in 1/600 s, the line) is spoken by
#     espeak-ng into its stretch, the takes of one utterance group in turn by two en-us voices;
#     a line longer than its stretch is an error. A Basic simulation (simulation id above 510)
#     names its movie with "E51" in front (the course's language prefix and the number 51).
#   make-sim-media.sh render <kind> <name> <voice> <words> <file base>
#     One library entry of a simulation: Sound a response spoken by espeak-ng (<base>.wav,
#     16 kHz mono); Animation a background ("_BCK_" names, 320 x 240, <base>.bmp; a Basic
#     situation's "_BSIM_BCK_" three frames), a Basic answer or hint panel (two frames), the
#     conversation's introduction picture ("_INTRO_BKGD", a still card of 632 x 370) or an
#     animated object (eight frames, <base>.frames listing <base>-n.bmp), drawn by
#     ImageMagick with 8 bits per pixel. Prints the file the library entry reads.
set -euo pipefail

usage() {
  echo "usage: make-sim-media.sh movie <chapter source> <folder> | render <kind> <name> <voice> <words> <base>" >&2
  exit 2
}

# The tab-separated records of a source file, without comments.
records() { grep -v '^#' "$1" | grep -v '^@' | grep -v '^[[:space:]]*$' || true; }

# Every movie the chapter's states name: one per simulation (a Basic chapter holds one simulation
# per situation, each with its own movie).
make_movie() {
  local source=$1 out=$2 movies movie sims
  [ -f "$source/State.txt" ] && [ -f "$source/Utter.txt" ] || { echo "$source: no simulation" >&2; exit 1; }
  movies=$(records "$source/State.txt" | cut -f25 | sort -u)
  [ -n "$movies" ] || { echo "$source/State.txt: the states name no movie" >&2; exit 1; }
  for movie in $movies; do
    case "$movie" in *[!A-Za-z0-9_.]*) echo "$source/State.txt: bad movie name $movie" >&2; exit 1 ;; esac
    sims=$(records "$source/State.txt" | awk -F'\t' -v m="$movie" '$25 == m { print $1 }' | sort -u)
    [ "$(printf '%s\n' "$sims" | wc -l)" -eq 1 ] ||
      { echo "$source/State.txt: $movie is named by more than one simulation" >&2; exit 1; }
    make_one_movie "$source" "$out" "$movie" "$sims"
  done
}

# One simulation's movie from the utterances of that simulation.
make_one_movie() {
  local source=$1 out=$2 movie=$3 sim=$4 tmp prefix=""
  [ "$sim" -gt 510 ] && prefix="E51"
  tmp=$(mktemp -d)
  trap 'rm -rf "${tmp:-}"; trap - RETURN' RETURN
  local cursor=0 n=0 parts=() start duration group line voice seen
  declare -A takes=()
  # Stretches in the order of their starts; the gaps between them are silent.
  while IFS=$'\t' read -r start duration group line; do
    # A stretch of duration 0 is never played: it has no place in the movie.
    [ "$duration" -gt 0 ] || continue
    seen=${takes[$group]:-0}
    takes[$group]=$((seen + 1))
    voice=en-us
    [ $((seen % 2)) -eq 1 ] && voice=en-us+f3
    [ "$start" -ge "$cursor" ] || { echo "$source/Utter.txt: stretches overlap at $start" >&2; exit 1; }
    if [ "$start" -gt "$cursor" ]; then
      sox -q -n -r 22050 -c 1 -b 16 "$tmp/gap$n.wav" trim 0 "$(awk -v t=$((start - cursor)) 'BEGIN { printf "%.4f", t / 600 }')"
      parts+=("$tmp/gap$n.wav")
      # The gap after a line keeps that line's card (a movie stopped a frame late shows it still).
      local held=gap.png
      [ "$n" -gt 0 ] && held=card$((n - 1)).png
      printf "file '%s'\nduration %s\n" "$held" "$(awk -v t=$((start - cursor)) 'BEGIN { printf "%.4f", t / 600 }')" \
        >> "$tmp/cards.txt"
    fi
    convert -size 160x120 xc:"$(colour_of "$line")" '(' -size 150x110 -background none -fill '#f8f8f8' \
      -font Liberation-Sans-Bold -pointsize 13 -gravity center caption:"$line" ')' -gravity center \
      -compose over -composite -alpha off PNG24:"$tmp/card$n.png"
    printf "file 'card%d.png'\nduration %s\n" "$n" "$(awk -v t="$duration" 'BEGIN { printf "%.4f", t / 600 }')" \
      >> "$tmp/cards.txt"
    printf '%s' "$line" | espeak-ng --stdin -v "$voice" -s 170 -w "$tmp/raw$n.wav"
    # Without espeak-ng's trailing silence.
    sox -q -V1 "$tmp/raw$n.wav" -r 22050 -c 1 -b 16 "$tmp/line$n.wav" reverse silence 1 0.02 0.5% reverse
    local seconds length
    seconds=$(awk -v t="$duration" 'BEGIN { printf "%.4f", t / 600 }')
    length=$(soxi -D "$tmp/line$n.wav")
    if awk -v a="$length" -v b="$seconds" 'BEGIN { exit !(a > b) }'; then
      echo "$source/Utter.txt: \"$line\" takes ${length}s, longer than its stretch (${seconds}s)" >&2
      exit 1
    fi
    sox -q -V1 "$tmp/line$n.wav" "$tmp/slot$n.wav" pad 0 "$seconds" trim 0 "$seconds"
    parts+=("$tmp/slot$n.wav")
    cursor=$((start + duration))
    n=$((n + 1))
  done < <(records "$source/Utter.txt" | awk -F'\t' -v sim="$sim" '$1 == sim {print $5 "\t" $6 "\t" $3 "\t" $11}' |
    sort -n -k1,1)
  [ "$n" -gt 0 ] || { echo "$source/Utter.txt: no utterances of simulation $sim" >&2; exit 1; }
  # Half a second after the last stretch.
  sox -q -n -r 22050 -c 1 -b 16 "$tmp/tail.wav" trim 0 0.5
  sox -q "${parts[@]}" "$tmp/tail.wav" "$tmp/sound.wav"
  convert -size 160x120 xc:"#202830" -alpha off PNG24:"$tmp/gap.png"
  # The last card is named twice: the concat reader gives the last entry no duration.
  printf "file 'gap.png'\nduration 0.5\nfile 'gap.png'\n" >> "$tmp/cards.txt"
  mkdir -p "$out"
  ffmpeg -loglevel error -y -f concat -safe 0 -i "$tmp/cards.txt" -i "$tmp/sound.wav" -vf fps=30 \
    -c:v mpeg4 -q:v 6 -g 30 -pix_fmt yuv420p -c:a aac -b:a 48k -ac 1 -shortest "$tmp/movie.mov"
  mv "$tmp/movie.mov" "$out/$prefix$movie"
}

# A colour from a name's checksum.
colour_of() {
  local sum
  sum=$(printf '%s' "$1" | cksum | cut -d' ' -f1)
  printf '#%02x%02x%02x' $((64 + sum % 160)) $((64 + sum / 160 % 160)) $((64 + sum / 25600 % 160))
}

render() {
  local kind=$1 name=$2 voice=$3 words=$4 base=$5
  case "$kind" in
    Sound)
      printf '%s' "$words" | espeak-ng --stdin -v "$voice" -s 150 -w "$base.speech.wav"
      sox -q "$base.speech.wav" -r 16000 -c 1 -b 16 "$base.wav"
      rm -f "$base.speech.wav"
      echo "$base.wav"
      ;;
    Animation)
      local colour
      colour=$(colour_of "$name")
      case "$name" in
        *_BSIM_BCK_*)
          # A Basic situation's background: three frames, one per stage of the scene.
          local f list="$base.frames"
          printf 'frames\n' > "$list"
          for f in 1 2 3; do
            convert -size 320x240 gradient:"$colour"-'#202830' -fill '#f0f0f0' -font Liberation-Sans-Bold \
              -pointsize 16 -gravity south -annotate +0+8 "$words, frame $f" +dither -colors 200 -type Palette \
              -compress None BMP3:"$base-$f.bmp"
            echo "$(basename "$base")-$f.bmp" >> "$list"
          done
          echo "$list"
          ;;
        *_BSIMS_ANSWER_* | *_BSIMS_HELP_*)
          # A Basic situation's answer or hint panel: frame 1 for the left side, 2 for the right.
          local f list="$base.frames" height=163
          case "$name" in *_HELP_*) height=127 ;; esac
          printf 'frames\n' > "$list"
          for f in '#f4f0dc' '#dce8f4'; do
            convert -size "252x$height" gradient:'#ffffff'-"$f" -stroke '#30302a' -fill none \
              -draw "rectangle 0,0 251,$((height - 1))" -stroke none -fill "$colour" -draw 'rectangle 1,1 250,20' \
              +dither -colors 200 -type Palette \
              -compress None BMP3:"$base-${f#\#}.bmp"
            echo "$(basename "$base")-${f#\#}.bmp" >> "$list"
          done
          echo "$list"
          ;;
        *_BCK_*)
          convert -size 320x240 gradient:"$colour"-'#202830' -fill '#f0f0f0' -font Liberation-Sans-Bold \
            -pointsize 16 -gravity south -annotate +0+8 "$words" +dither -colors 200 -type Palette \
            -compress None BMP3:"$base.bmp"
          echo "$base.bmp"
          ;;
        *_INTRO_BKGD)
          convert -size 632x370 xc:"$colour" -fill '#f8f8f8' -font Liberation-Sans-Bold -pointsize 28 \
            -gravity center -annotate +0+0 "$words" +dither -colors 64 -type Palette -compress None \
            BMP3:"$base.bmp"
          echo "$base.bmp"
          ;;
        *)
          # Eight frames of a ball that grows and shrinks, the first the smallest, on the
          # key colour of the top-left pixel.
          local i radius list="$base.frames"
          printf 'frames\nkey 0 0\n' > "$list"
          for i in 1 2 3 4 5 6 7 8; do
            radius=$((6 + (i <= 4 ? i : 9 - i) * 4))
            convert -size 48x48 xc:'#ff00ff' -fill "$colour" -stroke '#202020' \
              -draw "circle 24,24 24,$((24 - radius))" +dither -colors 16 -type Palette -compress None \
              BMP3:"$base-$i.bmp"
            echo "$(basename "$base")-$i.bmp" >> "$list"
          done
          echo "$list"
          ;;
      esac
      ;;
    *) echo "make-sim-media.sh: unknown kind $kind" >&2; exit 1 ;;
  esac
}

case "${1:-}" in
  movie) [ $# -eq 3 ] || usage; make_movie "$2" "$3" ;;
  render) [ $# -eq 6 ] || usage; render "$2" "$3" "$4" "$5" "$6" ;;
  *) usage ;;
esac
