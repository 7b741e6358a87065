#!/usr/bin/env bash
# Writes each chapter's media list, course/libraries/chapNN/media.txt, and the global one,
# course/libraries/global/media.txt, from their data sources:
# every sound and picture name the chapter's records derive, with its voice and words
# (`databuild --media`). Run it after a change to a chapter's data; the course build refuses
# a list that no longer matches.
#   make-media-lists.sh <build dir>
set -euo pipefail
build=${1:?usage: make-media-lists.sh <build dir>}
top=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp -r "$top/course/data/TXT" "$tmp/TXT"
"$build/tools/databuild" global "$top/course/data/global" "$tmp/global.orv"
{
  echo "# The global lists' sounds and pictures: kind, name, voice, words (tools/make-media-lists.sh)."
  "$build/tools/databuild" --media "$tmp/global.orv"
} > "$top/course/libraries/global/media.txt"
for source in "$top"/course/data/chapter[0-9][0-9]; do
  nn=${source##*chapter}
  # A chapter without lessons (the Basic simulation's) has no answers or grammars to make.
  text=(--text "$tmp")
  [ -f "$source/ChapterActivitiesManager.txt" ] || text=()
  "$build/tools/databuild" chapter "$source" "$tmp/Chapter$nn.orv" "${text[@]}"
  mkdir -p "$top/course/libraries/chap$nn"
  {
    echo "# Chapter $nn's sounds and pictures: kind, name, voice, words (tools/make-media-lists.sh)."
    "$build/tools/databuild" --media "$tmp/Chapter$nn.orv"
  } > "$top/course/libraries/chap$nn/media.txt"
done
