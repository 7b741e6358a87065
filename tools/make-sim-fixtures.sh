#!/usr/bin/env bash
# Makes the simulation tests' movies below <folder>: two short silent test pictures (mpeg4),
# long enough for a few stretches of a few tenths of a second each.
set -euo pipefail
out=${1:?usage: make-sim-fixtures.sh <folder>}
rm -rf "$out"
mkdir -p "$out"
ffmpeg -loglevel error -y -f lavfi -i "testsrc=s=64x48:r=30:d=4" -c:v mpeg4 -q:v 5 "$out/talk.mov"
ffmpeg -loglevel error -y -f lavfi -i "testsrc2=s=80x60:r=30:d=4" -c:v mpeg4 -q:v 5 "$out/other.mov"
touch "$out/complete"
