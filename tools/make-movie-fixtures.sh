#!/usr/bin/env bash
# Makes the movie fixtures of the tests and benchmarks below <folder>: the sample course's movies
# (tools/make-course-movies.sh), a picture red above and blue below, a picture too large to be accepted and a movie in a container the
# player refuses; WAVE sounds in each accepted codec (8- and 16-bit PCM, IMA ADPCM), and files whose
# codec the player refuses: MJPEG pictures, AC-3 sound beside accepted pictures, Layer II sound in
# an MPEG audio file, mu-law in a WAVE file.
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
sine="sine=frequency=440:sample_rate=22050:duration=0.5"
ffmpeg -loglevel error -y -f lavfi -i "$sine" -c:a pcm_u8 "$out/pcm8.wav"
ffmpeg -loglevel error -y -f lavfi -i "$sine" -c:a pcm_s16le "$out/pcm16.wav"
ffmpeg -loglevel error -y -f lavfi -i "$sine" -c:a adpcm_ima_wav "$out/ima.wav"
ffmpeg -loglevel error -y -f lavfi -i "color=c=red:s=64x48:r=30:d=0.5" -c:v mjpeg "$out/mjpeg.mov"
ffmpeg -loglevel error -y -f lavfi -i "color=c=red:s=64x48:r=30:d=0.5" -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=0.5" \
  -c:v mpeg4 -c:a ac3 "$out/ac3.mov"
ffmpeg -loglevel error -y -f lavfi -i "sine=frequency=440:sample_rate=44100:duration=0.5" -c:a mp2 -f mp2 "$out/layer2.mp3"
ffmpeg -loglevel error -y -f lavfi -i "$sine" -c:a pcm_mulaw "$out/mulaw.wav"
touch "$out/complete"
