#!/usr/bin/env bash
# Writes the speech fixtures of tests/data/speech: every phrase of the sample course's speech
# grammars and a few phrases outside them, said by espeak-ng's en-us and en voices, as 16 kHz
# mono 16-bit WAVs with 0.3 s of silence around them, with 11,025 Hz copies; silence and quiet
# noise; the learner's answers to the sample simulations and on the lesson screens. Each WAV has a companion .txt with the
# words said (empty for silence and noise).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out="$top/tests/data/speech"
mkdir -p "$out"
rm -f "$out"/*.wav "$out"/*.txt
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

in_grammar=("hello" "goodbye" "thank you" "good morning" "yes" "no" "how are you" "i am fine" "see you later")
out_of_grammar=("the weather is cold today" "purple elephants dance slowly")

say() {  # voice, kind, words
  local voice=$1 kind=$2 words=$3
  local slug=${words// /-}
  local base="$out/$voice-$kind-$slug"
  espeak-ng -v "$voice" -s 150 -w "$tmp/raw.wav" "$words"
  sox -D "$tmp/raw.wav" -r 16000 -c 1 -b 16 "$base.wav" pad 0.3 0.3
  sox -D "$base.wav" -r 11025 "$base-11k.wav"
  printf '%s\n' "$words" > "$base.txt"
  printf '%s\n' "$words" > "$base-11k.txt"
}

for voice in en-us en; do
  for words in "${in_grammar[@]}"; do say "$voice" in "$words"; done
  for words in "${out_of_grammar[@]}"; do say "$voice" out "$words"; done
done

# The learner's answers to the sample course's simulations that the phrases above do not
# hold (each branch of a listening state and the command "repeat"), in en-us at 16 kHz:
# en-us-sim-<words>.wav.
sim_answers=("not bad" "coffee please" "tea please" "repeat" "i'm fine" "not so good" "water please"
             "orange juice please" "the museum" "the park" "by bus" "by train")
for words in "${sim_answers[@]}"; do
  slug=${words// /-}
  slug=${slug//\'/}
  espeak-ng -v en-us -s 150 -w "$tmp/raw.wav" "$words"
  sox -D "$tmp/raw.wav" -r 16000 -c 1 -b 16 "$out/en-us-sim-$slug.wav" pad 0.3 0.3
  printf '%s\n' "$words" > "$out/en-us-sim-$slug.txt"
done

# The learner's answers on the lesson screens, in en-us at 16 kHz: words of chapter 01's
# vocabulary (en-us-lesson-<words>.wav).
lesson_answers=("the name" "the boy")
for words in "${lesson_answers[@]}"; do
  slug=${words// /-}
  espeak-ng -v en-us -s 150 -w "$tmp/raw.wav" "$words"
  sox -D "$tmp/raw.wav" -r 16000 -c 1 -b 16 "$out/en-us-lesson-$slug.wav" pad 0.3 0.3
  printf '%s\n' "$words" > "$out/en-us-lesson-$slug.txt"
done

# Two seconds of silence and of quiet noise (about -50 dB), at both rates.
sox -D -n -r 16000 -c 1 -b 16 "$out/silence.wav" trim 0 2
sox -R -D -n -r 16000 -c 1 -b 16 "$out/noise.wav" synth 2 pinknoise vol 0.003
for f in silence noise; do
  sox -D "$out/$f.wav" -r 11025 "$out/$f-11k.wav"
  : > "$out/$f.txt"
  : > "$out/$f-11k.txt"
done

# The waveform display's files, in wave/: one phrase at the four rates, silence, a sound of
# under 100 ms, files it must refuse (stereo, 8-bit) and one whose data size runs past its end.
wave="$out/wave"
mkdir -p "$wave"
rm -f "$wave"/*.wav
espeak-ng -v en-us -s 150 -w "$tmp/phrase.wav" "good morning"
for rate in 11025 16000 22050 44100; do
  sox -D "$tmp/phrase.wav" -r "$rate" -c 1 -b 16 "$wave/phrase-$rate.wav" pad 0.5 0.5
done
sox -D -n -r 16000 -c 1 -b 16 "$wave/silence.wav" trim 0 1
sox -D -n -r 16000 -c 1 -b 16 "$wave/short.wav" synth 0.08 sine 300 vol 0.5
sox -D "$tmp/phrase.wav" -r 16000 -c 2 -b 16 "$wave/stereo.wav"
sox -D "$tmp/phrase.wav" -r 16000 -c 1 -b 8 "$wave/eight-bit.wav"
cp "$wave/phrase-16000.wav" "$wave/data-past-end.wav"
printf '\x00\x00\x10\x00' | dd of="$wave/data-past-end.wav" bs=1 seek=40 conv=notrunc status=none
