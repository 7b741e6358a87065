#!/usr/bin/env bash
# Makes the movie fixtures of the tests and benchmarks below <folder>: the sample course's movies
# (tools/make-course-movies.sh), a picture too large to be accepted, a movie in a container the
# player refuses, and the benchmark's 640 x 480, 30 frames per second, 10 s movie.
set -euo pipefail
out=${1:?usage: make-movie-fixtures.sh <folder>}
top=$(cd "$(dirname "$0")/.." && pwd)
rm -rf "$out"
mkdir -p "$out"
bash "$top/tools/make-course-movies.sh" "$out"
ffmpeg -loglevel error -y -f lavfi -i "color=c=red:s=4112x16:r=30:d=0.2" -c:v mpeg4 -q:v 5 "$out/huge.mov"
ffmpeg -loglevel error -y -f lavfi -i "color=c=red:s=64x48:r=30:d=0.5" -c:v mpeg4 -f matroska "$out/matroska.mov"
ffmpeg -loglevel error -y -f lavfi -i "testsrc=s=640x480:r=30:d=10" -f lavfi -i "sine=frequency=500:duration=10" \
  -c:v mpeg4 -q:v 3 -g 30 -c:a aac -b:a 128k -ac 2 -ar 44100 "$out/bench640.mov"
touch "$out/complete"
