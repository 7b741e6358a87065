#!/usr/bin/env bash
# Makes the simulation tests' fixtures below <folder>: two short silent test pictures (mpeg4),
# long enough for a few stretches of a few tenths of a second each, and the learner's command
# "repeat" and two answers of chapter 51's Basic simulation ("i'm fine", "coffee please"), said
# by espeak-ng's en-us voice (16 kHz mono, 0.3 s of silence around each).
set -euo pipefail
out=${1:?usage: make-sim-fixtures.sh <folder>}
rm -rf "$out"
mkdir -p "$out"
ffmpeg -loglevel error -y -f lavfi -i "testsrc=s=64x48:r=30:d=4" -c:v mpeg4 -q:v 5 "$out/talk.mov"
ffmpeg -loglevel error -y -f lavfi -i "testsrc2=s=80x60:r=30:d=4" -c:v mpeg4 -q:v 5 "$out/other.mov"
say() {
  espeak-ng -v en-us -s 150 -w "$out/raw.wav" "$2"
  sox -D "$out/raw.wav" -r 16000 -c 1 -b 16 "$out/$1" pad 0.3 0.3
  rm "$out/raw.wav"
}
say en-us-repeat.wav "repeat"
say en-us-im-fine.wav "i'm fine"
say en-us-coffee-please.wav "coffee please"
touch "$out/complete"
