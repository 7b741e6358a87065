#!/usr/bin/env bash
# Makes the small picture fixtures of the animation tests (tests/data/animation/) with
# ImageMagick: 8-bit BMP frames (one run-length encoded), a 24-bit BMP frame, JPEG frames and
# the shared "palette.bmp". Run it again only when a fixture must change; the results are committed.
set -euo pipefail
out="${1:-$(dirname "$0")/../tests/data/animation}"
mkdir -p "$out"
# More than 16 colours, so the BMP writer keeps 8 bits per pixel.
convert -size 6x20 gradient:red-blue -type Palette -compress None BMP3:"$out/frame8-a.bmp"
convert -size 7x24 gradient:navy-yellow -type Palette -compress None BMP3:"$out/frame8-b.bmp"
convert -size 9x20 gradient:white-black -type Palette -compress RLE BMP3:"$out/frame8-rle.bmp"
convert -size 5x3 gradient:red-blue -type TrueColor BMP3:"$out/frame24.bmp"
convert -size 8x6 gradient:orange-purple -quality 95 "$out/frame-a.jpg"
convert -size 8x6 gradient:green-white -quality 95 "$out/frame-b.jpg"
convert -size 16x16 plasma:fractal -seed 7 -colors 256 -type Palette -compress None BMP3:"$out/palette.bmp"
