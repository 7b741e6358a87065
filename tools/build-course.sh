#!/usr/bin/env bash
# Lays out the runtime folders of the sample course below <build dir>/runtime:
# the program folder (orv) with its Data folder and the variables files.
# course/*.orv are made from course/variables/*.orv.txt by tools/make-variables.sh;
# a source newer than its file is made again first.
set -euo pipefail
build=${1:?usage: build-course.sh <build dir>}
top=$(cd "$(dirname "$0")/.." && pwd)
runtime="$build/runtime"
mkdir -p "$runtime/Data"
for source in "$top"/course/variables/*.orv.txt; do
  target="$top/course/$(basename "$source" .txt)"
  if [ ! -e "$target" ] || [ "$source" -nt "$target" ]; then
    bash "$top/tools/make-variables.sh" "$source" "$target"
  fi
done
cp "$top"/course/*.orv "$runtime/Data/"
# The recogniser database of the course (the scripted twin stays with the tests).
mkdir -p "$runtime/Data/Speech"
rm -rf "$runtime/Data/Speech/orvalis"
cp -r "$top/course/speech/orvalis" "$runtime/Data/Speech/"
for l in interface global globalex; do "$build/tools/trlbuild" --compound "$runtime/Data/TRL/$l.trl" "$top/course/libraries/$l"; done
mkdir -p "$runtime/Data/HTML"
cp "$top"/course/html/* "$runtime/Data/HTML/"
# The course data files, from their text sources.
"$build/tools/databuild" global "$top/course/data/global" "$runtime/Data/global.orv"
for source in "$top"/course/data/chapter[0-9][0-9]; do
  "$build/tools/databuild" chapter "$source" "$runtime/Data/Chapter${source##*chapter}.orv"
done
# The movies, the MP3 and the course disk folder (placed below ORV_HOME's media folder by `make run`).
bash "$top/tools/make-course-movies.sh" "$runtime"
# The companion utilities beside the programs: the address register opens (our own page, by its
# absolute file address) and tallo's help pages (TALLO.chm's topics are TALLO\*.html).
printf '[General]\r\nURL=file://%s/Data/HTML/register.html\r\n' "$(cd "$runtime" && pwd)" > "$runtime/Register.ini"
mkdir -p "$runtime/TALLO"
cp "$top"/course/tallo/*.html "$runtime/TALLO/"
