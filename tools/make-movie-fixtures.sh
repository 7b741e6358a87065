#!/usr/bin/env bash
# Makes the movie fixtures of the tests and benchmarks below <folder>: the sample course's movies
# (tools/make-course-movies.sh), a picture red above and blue below, a picture too large to be accepted and a movie in a container the
# player refuses.
set -euo pipefail
out=${1:?usage: make-movie-fixtures.sh <folder>}
top=$(cd "$(dirname "$0")/.." && pwd)
rm -rf "$out"
mkdir -p "$out"
bash "$top/tools/make-course-movies.sh" "$out"
ffmpeg -loglevel error -y -f lavfi -i "color=c=red:s=4112x16:r=30:d=0.2" -c:v mpeg4 -q:v 5 "$out/huge.mov"
ffmpeg -loglevel error -y -f lavfi -i "color=c=red:s=64x48:r=30:d=0.5" -c:v mpeg4 -f matroska "$out/matroska.mov"
ffmpeg -loglevel error -y -f lavfi -i "color=c=blue:s=64x48:r=30:d=0.5" \
  -vf "drawbox=x=0:y=0:w=64:h=24:color=red:t=fill,format=yuv420p" -c:v mpeg4 -q:v 2 "$out/halves.mov"
touch "$out/complete"
