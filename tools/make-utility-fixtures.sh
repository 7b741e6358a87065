#!/usr/bin/env bash
# Writes the microphone test's recording fixtures to tests/data/utilities: raw unsigned 8-bit
# 11,025 Hz mono files, as SDL's disk driver reads them. Speech ("Testing the microphone", by
# espeak-ng), a 1 kHz tone at three levels (its blocks reach the meter's green, yellow and red:
# a sine of amplitude A gives block level 4A/pi, so A = 5, 30 and 100 give 6, 38 and 127), and
# exact silence (every byte 128). Two seconds each; past its end the disk driver records silence.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out="$top/tests/data/utilities"
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

raw=(-D -r 11025 -c 1 -b 8 -e unsigned-integer -t raw)

espeak-ng -v en-us -s 150 -w "$tmp/speech.wav" "Testing the microphone"
sox "$tmp/speech.wav" "${raw[@]}" "$out/speech.raw" pad 0.2 0.2

tone() {  # name, amplitude in 8-bit steps
  sox -D -n -r 11025 -c 1 -b 16 "$tmp/$1.wav" synth 2 sine 1000 vol "$(awk "BEGIN { print $2 / 128 }")"
  sox "$tmp/$1.wav" "${raw[@]}" "$out/$1.raw"
}
tone tone-green 5
tone tone-yellow 30
tone tone-red 100

head -c 22050 /dev/zero | tr '\0' '\200' > "$out/silence.raw"
