#!/usr/bin/env bash
# Builds one chapter's resource library: the hand-written resources of its source folder
# (library.txt) and the sounds and pictures of its media list (media.txt, written by
# `databuild --media`: kind, name, voice and words, tab-separated). Each sound is the words
# spoken by espeak-ng in the voice given (16 kHz, mono, 16 bits); each picture a small
# card showing the words, drawn by ImageMagick; a simulation's backgrounds, animated objects
# and response sounds are made by tools/make-sim-media.sh. Nothing is kept but the library.
#   make-chapter-library.sh <trlbuild> <source folder> <library.trl>
set -euo pipefail
trlbuild=${1:?usage: make-chapter-library.sh <trlbuild> <source folder> <library.trl>}
source=${2:?usage: make-chapter-library.sh <trlbuild> <source folder> <library.trl>}
target=${3:?usage: make-chapter-library.sh <trlbuild> <source folder> <library.trl>}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp -r "$source/." "$tmp/"
rm -f "$tmp/media.txt"
mkdir -p "$tmp/media"
sim_media="$(dirname "$0")/make-sim-media.sh"
# The file of an entry: a simulation's animated object, a Basic situation's background and
# its panels are frame lists.
media_file() {
  case "$1:$2" in
    Sound:*) echo "media/$2.wav" ;;
    Animation:ANI_CONV_AO_* | Animation:ANI_BSIM_AO_* | Animation:ANI_BSIM_BCK_* | Animation:ANI_BSIMS_*)
      echo "media/$2.frames" ;;
    Animation:*) echo "media/$2.bmp" ;;
    *) return 1 ;;
  esac
}
# render <kind> <name> <voice> <text>: the media file of one entry.
render() {
  case "$2" in
    ANI_CONV_* | ANI_BSIM_* | ANI_BSIMS_* | SND_BSIM_*)
      bash "$sim_media" render "$1" "$2" "$3" "$4" "$tmp/media/$2" >/dev/null
      return
      ;;
  esac
  case "$1" in
    Sound)
      printf '%s' "$4" | espeak-ng --stdin -v "$3" -s 150 -w "$tmp/media/$2.speech.wav"
      sox -q "$tmp/media/$2.speech.wav" -r 16000 -c 1 -b 16 "$tmp/media/$2.wav"
      rm -f "$tmp/media/$2.speech.wav"
      ;;
    Animation)
      # One colour per name, from its checksum, fading to white; 8 bits per pixel.
      local sum colour
      sum=$(printf '%s' "$2" | cksum | cut -d' ' -f1)
      colour=$(printf '#%02x%02x%02x' $((96 + sum % 128)) $((96 + sum / 128 % 128)) $((96 + sum / 16384 % 128)))
      convert -size 96x72 gradient:"$colour"-'#ffffff' -stroke '#303030' -fill none -draw 'rectangle 0,0 95,71' \
        '(' -size 88x64 -background none -stroke none -fill '#202020' -font Liberation-Sans-Bold -pointsize 13 \
        -gravity center caption:"$4" ')' -gravity center -compose over -composite \
        +dither -colors 128 -type Palette -compress None BMP3:"$tmp/media/$2.bmp"
      ;;
  esac
}
id=10000
files=()
if [ -f "$source/media.txt" ]; then
  while IFS=$'\t' read -r kind name voice text; do
    [ -z "$kind" ] || [ "${kind:0:1}" = "#" ] && continue
    case "$name" in *[!A-Za-z0-9_]*) echo "$source/media.txt: bad name $name" >&2; exit 1 ;; esac
    file=$(media_file "$kind" "$name") || { echo "$source/media.txt: unknown kind $kind" >&2; exit 1; }
    id=$((id + 1))
    echo "$kind $name $id $name $file" >> "$tmp/library.txt"
    files+=("$file")
    # Three at a time.
    while [ "$(jobs -rp | wc -l)" -ge 3 ]; do wait -n || true; done
    render "$kind" "$name" "$voice" "$text" &
  done < "$source/media.txt"
fi
wait
for file in "${files[@]}"; do
  [ -s "$tmp/$file" ] || { echo "$source: $file could not be made" >&2; exit 1; }
done
mkdir -p "$(dirname "$target")"
"$trlbuild" --compound "$target" "$tmp"
