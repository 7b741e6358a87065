#!/usr/bin/env bash
# Makes the sample course's screen media in course/libraries/interface/: the screens' backdrop
# (BCK_CANVAS, a tile), the palette picture (BCK_MEDIA, 256 colours) with ImageMagick, and a
# screen's intro sound with sox. Run it again only when one must change; the results are committed.
set -euo pipefail
out="${1:-$(dirname "$0")/../course/libraries/interface}"
mkdir -p "$out"
# More than 16 colours, so the BMP writer keeps 8 bits per pixel.
convert -size 64x64 gradient:'#2a4d69'-'#4b86b4' -type Palette -compress None BMP3:"$out/backdrop-canvas.bmp"
convert -size 16x16 plasma:fractal -seed 11 -colors 256 -type Palette -compress None BMP3:"$out/media-palette.bmp"
sox -n -r 22050 -c 1 -b 16 "$out/intro-sample.wav" synth 0.4 sine 660 fade 0.02 0.4 0.1 vol 0.3
