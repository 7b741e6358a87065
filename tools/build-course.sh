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
for l in interface globalex; do "$build/tools/trlbuild" --compound "$runtime/Data/TRL/$l.trl" "$top/course/libraries/$l"; done
mkdir -p "$runtime/Data/HTML"
cp "$top"/course/html/* "$runtime/Data/HTML/"
# The course data files, from their text sources. Each chapter's answers are filled from
# TXT/ (answer texts and word lists, one byte a character, CR LF) and its recogniser
# grammars written to Generated/. Chapters 40 and above are downloadable packs, not part
# of the shipped course.
"$build/tools/databuild" global "$top/course/data/global" "$runtime/Data/global.orv"
rm -rf "$runtime/Data/TXT" "$runtime/Data/Generated"
cp -r "$top/course/data/TXT" "$runtime/Data/TXT"
# chapter_library <NN> <data file> <library.trl> [<source>]: a resource library, from its source
# folder (course/libraries/chapNN unless given), whose media list must name what the data
# file's records name.
# A library newer than its sources and tools is kept.
chapter_library() {
  local nn=$1 data=$2 target=$3 source=${4:-"$top/course/libraries/chap$1"}
  if ! diff <(grep -v '^#' "$source/media.txt") <("$build/tools/databuild" --media "$data") >/dev/null; then
    echo "build-course.sh: $source/media.txt does not match the data of $nn;" \
      "run tools/make-media-lists.sh $build" >&2
    exit 1
  fi
  if [ -e "$target" ] && [ -z "$(find "$source" "$top/tools/make-chapter-library.sh" "$top/tools/make-sim-media.sh" \
    "$build/tools/trlbuild" -newer "$target" -print -quit)" ]; then
    return 0
  fi
  bash "$top/tools/make-chapter-library.sh" "$build/tools/trlbuild" "$source" "$target"
}
# The global library: its hand-written resources, the model sounds of the "BasicVocab" words
# and the screens' prompts (spoken by espeak-ng) and the sounds the global lists name.
global_source="$build/course-global-library"
if [ ! -e "$global_source/library.txt" ] || [ -n "$(find "$top/course/libraries/global" \
  "$top/course/speech/orvalis/BasicVocab.bnf" "$top/tools/make-global-library.sh" "$top/tools/make-screen-art.sh" \
  -newer "$global_source/library.txt" -print -quit)" ]; then
  bash "$top/tools/make-global-library.sh" "$build/tools/trlbuild" - "$global_source"
  # The screens' intro prompts, spoken by espeak-ng.
  bash "$top/tools/make-screen-art.sh" prompts "$global_source"
fi
chapter_library global "$runtime/Data/global.orv" "$runtime/Data/TRL/global.trl" "$global_source"
mkdir -p "$runtime/Data/Chapter Libraries" "$runtime/Data/Movie"
# The shipped chapters: 00 to 39 and the Basic simulation's chapter 51, each with its
# simulation movie (tools/make-sim-media.sh), made again when the chapter's data is newer.
for source in "$top"/course/data/chapter[0-3][0-9] "$top"/course/data/chapter51; do
  nn=${source##*chapter}
  # A chapter without lessons (the Basic simulation's) has no answers or grammars to make.
  text=(--text "$runtime/Data")
  [ -f "$source/ChapterActivitiesManager.txt" ] || text=()
  "$build/tools/databuild" chapter "$source" "$runtime/Data/Chapter$nn.orv" "${text[@]}"
  chapter_library "$nn" "$runtime/Data/Chapter$nn.orv" "$runtime/Data/Chapter Libraries/Chap$nn.trl"
  stamp="$runtime/Data/Movie/.sim$nn"
  if [ ! -e "$stamp" ] || [ -n "$(find "$source" "$top/tools/make-sim-media.sh" -newer "$stamp" -print -quit)" ]; then
    bash "$top/tools/make-sim-media.sh" movie "$source" "$runtime/Data/Movie"
    touch "$stamp"
  fi
done
# Every word the recogniser is to hear must be in PocketSphinx's dictionary (the course names no
# dictionary of its own, so the engine takes Debian's US English one).
sphinx_dict=/usr/share/pocketsphinx/model/en-us/cmudict-en-us.dict
bash "$top/tools/check-grammar-words.sh" "$sphinx_dict" "$runtime/Data/Speech/orvalis"/*.bnf \
  $(find "$runtime/Data/Generated" -name '*.bnf' 2>/dev/null | sort)
# The packs, below <build dir>/packs: the download form (import/: Chapter41.orv, chap41.trl,
# chap41_html/, chap41_movie/) and the lesson-pack form (orvchapter_41/ holding the same
# with the data file named chapter41.orv).
packs="$build/packs"
rm -rf "$packs"
for source in "$top"/course/data/chapter4[0-9]; do
  nn=${source##*chapter}
  scratch=$(mktemp -d)
  cp -r "$top/course/data/TXT" "$scratch/TXT"
  "$build/tools/databuild" chapter "$source" "$scratch/Chapter$nn.orv" --text "$scratch"
  bash "$top/tools/check-grammar-words.sh" "$sphinx_dict" $(find "$scratch/Generated" -name '*.bnf' 2>/dev/null | sort)
  chapter_library "$nn" "$scratch/Chapter$nn.orv" "$build/pack-libraries/chap$nn.trl"
  # The pack's movie: two seconds of one colour.
  ffmpeg -loglevel error -y -f lavfi -i "color=c=0x3060c0:s=160x120:r=15:d=2" -c:v mpeg4 -q:v 4 \
    -pix_fmt yuv420p "$scratch/CHAP$nn.MOV"
  for form in "import" "orvchapter_$nn"; do
    dir="$packs/$form"
    mkdir -p "$dir/chap${nn}_html" "$dir/chap${nn}_movie"
    name="Chapter$nn.orv"
    [ "$form" = "import" ] || name="chapter$nn.orv"
    cp "$scratch/Chapter$nn.orv" "$dir/$name"
    cp "$build/pack-libraries/chap$nn.trl" "$dir/chap$nn.trl"
    cp "$top/course/packs/chap$nn/html/"* "$dir/chap${nn}_html/"
    cp "$scratch/CHAP$nn.MOV" "$dir/chap${nn}_movie/"
  done
  rm -rf "$scratch"
done
# The downloadable lessons as the sample lesson server offers them, signed by the build's own key.
bash "$top/tools/publish-sample-lessons.sh" "$build"
# The sample learner (copied into the home by `make run` when missing there).
mkdir -p "$build/learners"
"$build/tools/databuild" learner "$top/course/data/learners/Sam.txt" "$build/learners/Sam.usr"
# The movies, the MP3 and the course disk folder (placed below ORV_HOME's media folder by `make run`).
bash "$top/tools/make-course-movies.sh" "$runtime"
# The card game's movie of Rusty.
bash "$top/tools/make-gofish-media.sh" movie "$runtime"
# The shell's help pages beside the help file and the main window's icon (ImageMagick).
mkdir -p "$runtime/ORVA"
cp "$top"/course/help/*.html "$runtime/ORVA/"
convert -size 32x32 xc:'#2a4d69' -fill '#f0d040' -draw 'circle 16,16 16,4' "$runtime/QZEN1.ICO"
# The companion utilities beside the programs: the address register opens (our own page, by its
# absolute file address) and tallo's help pages (TALLO.chm's topics are TALLO\*.html).
printf '[General]\r\nURL=file://%s/Data/HTML/register.html\r\n' "$(cd "$runtime" && pwd)" > "$runtime/Register.ini"
mkdir -p "$runtime/TALLO"
cp "$top"/course/tallo/*.html "$runtime/TALLO/"
