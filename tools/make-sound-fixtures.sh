#!/usr/bin/env bash
# Makes the small sound fixtures of the resource tests (tests/data/sound/) from signals that
# sox synthesises: MP3 files by lame, a Layer II file by ffmpeg, PCM and IMA ADPCM WAVE files
# by sox and ffmpeg, and sox's decodes of the ADPCM files as reference PCM.
# Run it again only when a fixture must change; the results are committed.
set -euo pipefail
out="${1:-$(dirname "$0")/../tests/data/sound}"
mkdir -p "$out"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# A chord with a sweep and pink noise, then bursts of white noise whose attacks make the
# encoder switch to short blocks.
signal() { # rate channels seconds file
  local rate="$1" channels="$2" seconds="$3" file="$4"
  sox -n -r "$rate" -b 16 -c 2 "$tmp/tone.wav" synth "$seconds" sine 440 sine 660-2000 \
    synth "$seconds" pinknoise mix tremolo 4 60 gain -6
  sox -n -r "$rate" -b 16 -c 2 "$tmp/burst.wav" synth 0.02 whitenoise gain -3 pad 0 0.13 repeat 3
  sox "$tmp/tone.wav" "$tmp/burst.wav" -c "$channels" "$file"
}

signal 44100 2 1.0 "$tmp/s44.wav"
signal 48000 2 0.7 "$tmp/s48.wav"
signal 32000 1 0.7 "$tmp/s32.wav"
signal 22050 2 0.7 "$tmp/s22.wav"
signal 24000 1 0.7 "$tmp/s24.wav"
signal 16000 2 0.7 "$tmp/s16.wav"

lame --quiet --nores -b 128 -m s "$tmp/s44.wav" "$out/cbr128-44k-stereo-nores.mp3"
lame --quiet -b 128 -m s "$tmp/s44.wav" "$out/cbr128-44k-stereo.mp3"
lame --quiet -b 160 -m j "$tmp/s48.wav" "$out/cbr160-48k-joint.mp3"
lame --quiet -b 64 -m m "$tmp/s32.wav" "$out/cbr64-32k-mono.mp3"
lame --quiet -b 64 -m j "$tmp/s22.wav" "$out/cbr64-22k-joint.mp3"
lame --quiet -b 32 -m m "$tmp/s24.wav" "$out/cbr32-24k-mono.mp3"
lame --quiet -b 48 -m s "$tmp/s16.wav" "$out/cbr48-16k-stereo.mp3"
lame --quiet -V 2 -m j "$tmp/s44.wav" "$out/vbr-44k-joint.mp3"
lame --quiet -b 96 -m j --add-id3v2 --tt "Fixture" --ta "Orvalis" "$tmp/s44.wav" "$out/id3v2-44k.mp3"
lame --quiet -b 128 -m s -p "$tmp/s44.wav" "$out/crc-44k.mp3"
ffmpeg -loglevel error -y -i "$tmp/s44.wav" -c:a mp2 -b:a 128k -f mp2 "$out/layer2-44k.mp2"

# WAVE files: PCM 8 and 16 bits, IMA ADPCM mono and stereo, each with a LIST chunk.
signal 22050 1 0.5 "$tmp/p22.wav"
signal 11025 2 0.5 "$tmp/p11.wav"
sox "$tmp/p22.wav" -b 16 "$out/pcm16-22k-mono.wav"
sox "$tmp/p11.wav" -b 8 -e unsigned-integer "$out/pcm8-11k-stereo.wav"
ffmpeg -loglevel error -y -i "$tmp/p22.wav" -c:a adpcm_ima_wav -metadata title=Fixture "$out/ima-22k-mono.wav"
ffmpeg -loglevel error -y -i "$tmp/p11.wav" -c:a adpcm_ima_wav -metadata title=Fixture "$out/ima-11k-stereo.wav"
for f in ima-22k-mono ima-11k-stereo; do
  # sox decodes with the standard's shift-and-add steps, as our decoder does; ffmpeg's decoder
  # multiplies instead and differs in the last bits.
  sox "$out/$f.wav" -t raw -e signed-integer -b 16 "$out/$f.ref.raw"
done
