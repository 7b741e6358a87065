#!/usr/bin/env bash
# Builds the course's global library: the resources of course/libraries/global and the model
# sounds of the "BasicVocab" words, one sound resource per word of that grammar, named
# SND_BASICVOCAB_<WORDS> (upper case, blanks as "_"), spoken by espeak-ng's en-us voice as
# 16 kHz mono 16-bit WAVs. With a third argument the library's source folder is kept there; with
# "-" as the library only that folder is made (the course build adds the global lists' sounds).
#   make-global-library.sh <trlbuild> <global.trl> [<source folder to keep>]
set -euo pipefail
trlbuild=${1:?usage: make-global-library.sh <trlbuild> <global.trl> [<source folder>]}
target=${2:?usage: make-global-library.sh <trlbuild> <global.trl> [<source folder>]}
top=$(cd "$(dirname "$0")/.." && pwd)
if [ -n "${3:-}" ]; then
  folder=$3
  rm -rf "$folder"
else
  folder=$(mktemp -d)
  trap 'rm -rf "$folder"' EXIT
fi
mkdir -p "$folder"
cp -r "$top/course/libraries/global/." "$folder/"
mkdir -p "$folder/vocab"
echo "# The model sounds of the BasicVocab words (tools/make-global-library.sh)." >> "$folder/library.txt"
id=2100
# The grammar's alternatives (the lines that begin with ":" or "|"), one a line.
grep -E '^[[:space:]]*[:|]' "$top/course/speech/orvalis/BasicVocab.bnf" | grep -o '"[^"]*"' | tr -d '"' |
  while read -r words; do
  case "$words" in *[!a-z\ ]* | "") echo "make-global-library.sh: unexpected words '$words'" >&2; exit 1 ;; esac
  id=$((id + 1))
  slug=$(printf '%s' "$words" | tr 'a-z ' 'A-Z_')
  name="SND_BASICVOCAB_$slug"
  printf '%s' "$words" | espeak-ng --stdin -v en-us -s 150 -w "$folder/vocab/$name.speech.wav"
  sox -q "$folder/vocab/$name.speech.wav" -r 16000 -c 1 -b 16 "$folder/vocab/$name.wav"
  rm -f "$folder/vocab/$name.speech.wav"
  echo "Sound $name $id Vocab$slug vocab/$name.wav" >> "$folder/library.txt"
done
if [ "$target" = - ]; then
  [ -n "${3:-}" ] || { echo "make-global-library.sh: \"-\" needs a source folder to keep" >&2; exit 1; }
  exit 0
fi
mkdir -p "$(dirname "$target")"
"$trlbuild" --compound "$target" "$folder"
